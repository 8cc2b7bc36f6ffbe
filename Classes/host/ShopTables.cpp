/*
 * Holds the product tables as constant data and formats the fallback price. Position matters:
 * entry i of the one-time products and entry i of the bundles are the same offer, so both tables
 * must keep one order.
 */
#include "host/ShopTables.h"

#include <cstdio>

const std::array<ShopProduct, SHOP_COIN_PACK_COUNT> shopCoinList = {{
    {100000, 99.99f, "pay_gems100000"},
    {40000, 49.99f, "pay_gems40000"},
    {20000, 29.99f, "pay_gems20000"},
    {6000, 9.99f, "pay_gems6000"},
    {2800, 4.99f, "pay_gems2800"},
    {500, 0.99f, "pay_gems500"},
}};

const std::array<ShopProduct, SHOP_ONE_TIME_COUNT> shopOneTimeCoinList = {{
    {500, 0.99f, "pay_onetime_1"},
    {2800, 4.99f, "pay_onetime_2"},
}};

const std::array<OneTimeBundle, SHOP_ONE_TIME_COUNT> shopOneTimeBundles = {{
    {"First Value Gift", {{{BUNDLE_COINS_TYPE, 500}, {4, 1}, {5, 1}, {6, 1}}}},
    {"First Super Gift", {{{BUNDLE_COINS_TYPE, 2800}, {4, 5}, {5, 5}, {6, 5}}}},
}};

std::string formatListPrice(float price) {
    // `snprintf` never writes past the buffer; 4.99 becomes `$4.99`.
    char text[32];
    std::snprintf(text, sizeof text, "$%.2f", static_cast<double>(price));
    return text;
}
