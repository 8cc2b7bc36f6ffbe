// The coin shop: pack texts and prices (the host's where it has them), purchases through the
// host with the coins stored at the confirmation, the flight that splits a pack over its coins
// and only counts the label up to the stored balance, failures, late results, and closing.
#include <algorithm>

#include "host/ShopTables.h"
#include "meta/GetCoinDialog.h"
#include "pro/SoundTable.h"
#include "ShopFixture.h"

namespace {

using sugar::RefPtr;

// Each test opens the shop in the fixture's scene, presses buttons or feeds a host answer with
// payResult, steps frames, and then compares three things: the coin label, the balance in memory
// and the balance read through reopenStore. The balance moves at the confirmation, while the label
// follows only as coins land, so the two are checked apart. One shop is current at a time through
// GetCoinDialog::_instance, so a test that opens several must close each one and step kSlideFrames
// before the next.
class CoinShopTest : public ShopFixture {
protected:
    RefPtr<GetCoinDialog> openShop() {
        RefPtr<GetCoinDialog> shop = GetCoinDialog::create();
        open(shop.get());
        return shop;
    }
    // Packs are counted from 0 here and from 1 in the layout, so index 3 finds the node "pack4".
    static const sugar::Node* pack(const GetCoinDialog& shop, int i) {
        return pro::Util::getChildByName(shop.getLayout(), "pack" + std::to_string(i + 1));
    }
    struct Watched {
        std::vector<int> steps;  // what each change of the coin label added
        int coinsSeen = 0;       // coin nodes that were visible at some frame
    };
    // Runs the frames of a whole flight (at most 10 coins 0.1 s apart, 0.7 s each).
    Watched watchFlight(const GetCoinDialog& shop) {
        Watched w;
        // A coin is hidden again after it lands, so sightings are kept per node over the whole
        // flight; counting the visible ones at the end would give 0.
        std::vector<bool> seen(CoinFlight::COIN_NODE_COUNT, false);
        // Read before the first frame, so that the first landing is measured against the label as
        // it stood before the flight.
        int shownBefore = std::stoi(text(shop.getLayout(), "lbl_totalGold"));
        // The tenth coin starts at 0.9 s and lands at 1.6 s, which is frame 96 at 60 frames a
        // second; 120 frames leave room to spare.
        for (int frame = 0; frame < 120; ++frame) {
            driver.step(1);
            const int shownNow = std::stoi(text(shop.getLayout(), "lbl_totalGold"));
            // Frames without a change are left out, so there is one entry per landing. Starts 0.1
            // s apart put about 6 frames between landings, which keeps two shares from merging
            // into one entry.
            if (shownNow != shownBefore) w.steps.push_back(shownNow - shownBefore);
            shownBefore = shownNow;
            for (int k = 0; k < CoinFlight::COIN_NODE_COUNT; ++k) {
                if (shop.getFlight().coin(k)->isVisible()) seen[k] = true;
            }
        }
        w.coinsSeen = static_cast<int>(std::count(seen.begin(), seen.end(), true));
        return w;
    }
    int visibleCoins(const GetCoinDialog& shop) {
        int n = 0;
        for (int k = 0; k < CoinFlight::COIN_NODE_COUNT; ++k) n += shop.getFlight().coin(k)->isVisible() ? 1 : 0;
        return n;
    }
};

TEST_F(CoinShopTest, EveryPackShowsItsCoinsAndTheListPriceWithoutHostDetails) {
    RefPtr<GetCoinDialog> shop = openShop();
    for (int i = 0; i < SHOP_COIN_PACK_COUNT; ++i) {
        EXPECT_EQ(text(pack(*shop, i), "lbl_count"), std::to_string(shopCoinList[i].coins)) << i;
        EXPECT_EQ(text(pack(*shop, i), "txt"), formatListPrice(shopCoinList[i].price)) << i;
        // The tag counts from 1 like the node name, not from 0 like the table.
        EXPECT_EQ(pro::Util::getChildByName(pack(*shop, i), "button")->getTag(), i + 1);
    }
    // A written-out price pins the format itself, which the loop cannot do because it builds its
    // expected text with formatListPrice.
    EXPECT_EQ(text(pack(*shop, 3), "txt"), "$9.99");
    EXPECT_EQ(text(shop->getLayout(), "lbl_totalGold"), "1000");
}

TEST_F(CoinShopTest, HostPricesShowOnlyForTheProductsTheHostNamed) {
    // The answers must be set before the shop opens, since the test makes no fetch of its own.
    // Only the first pack's product is in the reply, so the other packs must keep their list
    // prices.
    host->setAnswer("isQuerySuccessInApp", true);
    host->setAnswer("getSkuDetailsForInApp",
                    std::string(R"([{"price":"109,99 €","sku":"pay_gems100000","code":"EUR"}])"));
    RefPtr<GetCoinDialog> shop = openShop();
    EXPECT_EQ(text(pack(*shop, 0), "txt"), "109,99 €");
    EXPECT_EQ(text(pack(*shop, 1), "txt"), "$49.99");
    EXPECT_EQ(text(pack(*shop, 5), "txt"), "$0.99");
}

TEST_F(CoinShopTest, APriceButtonAsksTheHostAndCreditsNothingByItself) {
    RefPtr<GetCoinDialog> shop = openShop();
    press(pack(*shop, 3), "button");
    const auto buys = host->callsTo("buyProduct");
    ASSERT_EQ(buys.size(), 1u);
    EXPECT_EQ(std::get<std::string>(buys[0].args[0]), "pay_gems6000");
    // Asking the host is not a sale: without a payResult the balance stays at its starting 1000.
    EXPECT_EQ(data().coins, 1000);
    EXPECT_EQ(std::count(effects.begin(), effects.end(), pro::kClickSound), 1);
}

// One purchase and the label steps it must cause. The length of shares is also the number of coins
// that must be seen flying.
struct FlightCase {
    int pack;                  // index 0-5
    std::vector<int> shares;   // what each landing coin adds to the label
};

TEST_F(CoinShopTest, APackFliesAsItsCoinsAndTheLabelCountsUpToTheStoredBalance) {
    const std::vector<FlightCase> cases = {
        {3, {857, 857, 857, 857, 857, 857, 858}},  // 6000 in 7 coins
        {5, {100, 100, 100, 100, 100}},           // 500 in 5
        {0, std::vector<int>(10, 10000)},          // 100000 in 10
    };
    // The cases share one store, so the expected balance runs on: 1000, then 7000, 7500 and
    // 107500.
    int balance = 1000;
    for (const FlightCase& c : cases) {
        SCOPED_TRACE(c.pack);
        RefPtr<GetCoinDialog> shop = openShop();
        payResult(shopCoinList[c.pack].productId, true);
        balance += static_cast<int>(shopCoinList[c.pack].coins);
        // Stored at the confirmation, before any coin lands.
        EXPECT_EQ(data().coins, balance);
        // Reopening the store shows that the balance was written out, not just held in memory.
        EXPECT_EQ(reopenStore().coins, balance);
        // The label must still show the balance before the purchase, for instance 7000 - 6000 =
        // 1000 in the first case.
        EXPECT_EQ(text(shop->getLayout(), "lbl_totalGold"), std::to_string(balance - shopCoinList[c.pack].coins));
        const Watched w = watchFlight(*shop);
        EXPECT_EQ(w.steps, c.shares);
        EXPECT_EQ(w.coinsSeen, static_cast<int>(c.shares.size()));
        EXPECT_EQ(text(shop->getLayout(), "lbl_totalGold"), std::to_string(balance));
        EXPECT_EQ(visibleCoins(*shop), 0);
        // Landing coins only move the label; if they credited anything, the balance would now
        // exceed the one stored at the confirmation.
        EXPECT_EQ(data().coins, balance);
        shop->close(nullptr);
        // The slide has to finish before the next case opens its own shop.
        driver.step(kSlideFrames);
    }
}

TEST_F(CoinShopTest, AFailedPurchaseChangesNothingAndLeavesTheShopOpen) {
    RefPtr<GetCoinDialog> shop = openShop();
    press(pack(*shop, 4), "button");
    payResult("pay_gems2800", false);
    // A full second of frames, long enough for a flight started by mistake to show its coins.
    driver.step(60);
    EXPECT_EQ(data().coins, 1000);
    EXPECT_TRUE(isOpen(shop.get()));
    EXPECT_EQ(visibleCoins(*shop), 0);
    EXPECT_EQ(text(shop->getLayout(), "lbl_totalGold"), "1000");
    // The player may try again, and this time the host confirms.
    press(pack(*shop, 4), "button");
    payResult("pay_gems2800", true);
    // 1000 + 2800: the failed try left nothing behind that the second one could add to.
    EXPECT_EQ(data().coins, 3800);
    EXPECT_EQ(host->callsTo("buyProduct").size(), 2u);
    // Reported once, by the bridge that credited it.
    EXPECT_EQ(host->callsTo("logEarnCoin").size(), 1u);
}

TEST_F(CoinShopTest, APurchaseConfirmedAfterTheShopClosedIsStillCredited) {
    RefPtr<GetCoinDialog> shop = openShop();
    press(pack(*shop, 2), "button");
    press(shop->getLayout(), "btn_close");
    driver.step(kSlideFrames);
    // The test's RefPtr keeps the closed shop alive, so its parent and its coins can still be
    // examined after it has left the scene.
    EXPECT_FALSE(shop->getParent());
    EXPECT_EQ(GetCoinDialog::_instance, nullptr);
    payResult("pay_gems20000", true);
    EXPECT_EQ(data().coins, 21000);
    EXPECT_EQ(visibleCoins(*shop), 0);  // no flight on a closed shop
    EXPECT_EQ(reopenStore().coins, 21000);
}

TEST_F(CoinShopTest, ClosingMidFlightKeepsEveryCoin) {
    RefPtr<GetCoinDialog> shop = openShop();
    payResult("pay_gems40000", true);
    driver.step(50);  // the first coins have landed, the rest are in the air
    // These two bounds prove that the close below really falls in the middle of the flight. The
    // amount is in coins of the currency, not in flying nodes, hence the comparison with 40000.
    ASSERT_GT(shop->getFlight().coinsInFlight(), 0);
    ASSERT_LT(shop->getFlight().coinsInFlight(), 40000);
    // Giving up the test's reference leaves nothing here to keep the shop alive past its slide, so
    // coins still in the air cannot count on it. From here on it is reached through _instance.
    shop.reset();
    GetCoinDialog::_instance->close(nullptr);
    driver.step(kSlideFrames);
    EXPECT_EQ(GetCoinDialog::_instance, nullptr);
    EXPECT_EQ(data().coins, 41000);
    EXPECT_EQ(reopenStore().coins, 41000);
}

TEST_F(CoinShopTest, TheCloseButtonClosesAtOnceWithItsClick) {
    RefPtr<GetCoinDialog> shop = openShop();
    tapNode(pro::Util::getChildByName(shop->getLayout(), "btn_close"));
    driver.step(1);
    EXPECT_TRUE(shop->isClosing());
    // Comparing the whole list checks that the click sounded once and that no other effect was
    // played.
    EXPECT_EQ(effects, std::vector<int>{pro::kClickSound});
}

TEST_F(CoinShopTest, CoinsLandOnTheCoinIconOrOnTheCallersCounterWithoutThePanel) {
    for (const bool panel : {true, false}) {
        SCOPED_TRACE(panel);
        RefPtr<GetCoinDialog> shop = openShop();
        sugar::Node* totals = pro::Util::getChildByName(shop->getLayout(), "nodeTotalGold");
        // The visibility of the panel decides the target: shown, its coin icon wins even though a
        // caller position is set; hidden, the caller's position is used.
        totals->setVisible(panel);
        const sugar::Vec2 caller(50.0f, 1230.0f);
        // Set before the purchase is confirmed, because the confirmation starts the flight.
        shop->setTargetCoinPos(caller);
        payResult("pay_gems500", true);
        driver.step(120);
        const sugar::Vec2 expected =
            panel ? pro::Util::getWorldPosition(pro::Util::getChildByName(totals, "img_coin")) : caller;
        // 500 coins fly as 5 nodes. They stay where they landed after being hidden, so their
        // positions can be read once the flight is over.
        for (int k = 0; k < 5; ++k) {
            const sugar::Vec2 landed = pro::Util::getWorldPosition(shop->getFlight().coin(k));
            EXPECT_NEAR(landed.x, expected.x, 0.01f) << k;
            EXPECT_NEAR(landed.y, expected.y, 0.01f) << k;
        }
        shop->close(nullptr);
        driver.step(kSlideFrames);
    }
}

}  // namespace
