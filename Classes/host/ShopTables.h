// The products the game sells through its host: six coin packs and two one-time bundles, with
// their coins, list prices (US dollars, shown only when the host gives no localized price) and
// product ids, and what each bundle holds. Plain constant tables.
#pragma once

#include <array>
#include <string>

struct ShopProduct {
    unsigned coins;
    float price;           // list price in US dollars
    const char* productId;
};

// A bundle item: a booster type (4 hammer, 5 cross, 6 bomb) or code 8 for coins, and an amount.
struct BundleItem {
    int type;
    int amount;
};

constexpr int SHOP_COIN_PACK_COUNT = 6;
constexpr int SHOP_ONE_TIME_COUNT = 2;
constexpr int BUNDLE_COINS_TYPE = 8;

extern const std::array<ShopProduct, SHOP_COIN_PACK_COUNT> shopCoinList;
extern const std::array<ShopProduct, SHOP_ONE_TIME_COUNT> shopOneTimeCoinList;

struct OneTimeBundle {
    const char* name;                 // the name shown
    std::array<BundleItem, 4> items;  // coins first; their amount equals the bundle's coins
};
extern const std::array<OneTimeBundle, SHOP_ONE_TIME_COUNT> shopOneTimeBundles;

// The list price as the shop shows it without a host price: "$%.2f".
std::string formatListPrice(float price);
