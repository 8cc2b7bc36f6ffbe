// The one-time bundles: what each panel shows, bought bundles hidden with the others moved up,
// one purchase per opening, the items credited and the bundle marked by the confirmation
// whether or not the dialog is still open, and the flight and close after it.
#include "host/ShopTables.h"
#include "meta/BuyOnetimeDialog.h"
#include "ShopFixture.h"

namespace {

using sugar::RefPtr;

// Each test opens the bundle dialog with a test map, buys through the recorded host and answers
// with payResult. Coins, boosters and the bought mark must change at that answer and be stored,
// whether the dialog is open or gone; the item flight afterwards is only for show. Expected
// amounts start from a new player's 1000 coins and 3 of each booster. A dialog allows one
// purchase, so a second try needs a new dialog, opened after the old one has slid out.
class OnetimeDialogTest : public ShopFixture {
protected:
    RefPtr<BuyOnetimeDialog> openBundles() {
        RefPtr<BuyOnetimeDialog> dialog = BuyOnetimeDialog::create(&map);
        open(dialog.get());
        return dialog;
    }
    static const sugar::Node* panel(const BuyOnetimeDialog& d, int j) {
        return pro::Util::getChildByName(d.getLayout(), "pack" + std::to_string(j + 1));
    }
    // Where the panels stand in the layout file.
    static sugar::Vec2 laidOut(int j) {
        // A fresh copy of the layout is loaded because an open dialog may have moved its panels.
        RefPtr<sugar::Node> fresh = pro::Util::loadCsb(BuyOnetimeDialog::LAYOUT);
        return pro::Util::getChildByName(fresh.get(), "pack" + std::to_string(j + 1))->getPosition();
    }
    // Boosters 4-6 start at 3 each for a new player.
    void expectItems(int coins, int boosters) {
        EXPECT_EQ(data().coins, coins);
        // Both bundles give the same number of each booster, so one expected value covers all
        // three types.
        for (int type : {4, 5, 6}) EXPECT_EQ(data().getBoosterCount(type), boosters) << type;
    }

    TestMap map;
};

TEST_F(OnetimeDialogTest, EachBundleShowsItsNameItemsAndPrice) {
    RefPtr<BuyOnetimeDialog> dialog = openBundles();
    EXPECT_FALSE(shown(dialog->getLayout(), "coin_bar"));
    // One row per bundle, in the order of item1 to item4: first the coins, then the three
    // boosters.
    const char* counts[2][4] = {{"x500", "x1", "x1", "x1"}, {"x2800", "x5", "x5", "x5"}};
    for (int j = 0; j < SHOP_ONE_TIME_COUNT; ++j) {
        SCOPED_TRACE(j);
        const sugar::Node* p = panel(*dialog, j);
        EXPECT_TRUE(p->isVisible());
        EXPECT_EQ(text(p, "lbl_name"), shopOneTimeBundles[j].name);
        EXPECT_EQ(text(p, "label"), formatListPrice(shopOneTimeCoinList[j].price));
        for (int k = 0; k < 4; ++k) {
            const sugar::Node* item = pro::Util::getChildByName(p, "item" + std::to_string(k + 1));
            EXPECT_EQ(text(item, "count"), counts[j][k]) << k;
            EXPECT_EQ(shown(item, "coin"), k == 0) << k;
            EXPECT_EQ(shown(item, "booster"), k > 0) << k;
            EXPECT_FALSE(shown(item, "energy")) << k;
        }
    }
    // The written-out name checks the table itself, since the loop only compares the panel with
    // that same table.
    EXPECT_EQ(text(panel(*dialog, 0), "lbl_name"), "First Value Gift");
    const auto dialogs = host->callsTo("setCurrentDialog");
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(std::get<std::string>(dialogs[0].args[0]), "onebuy");
}

TEST_F(OnetimeDialogTest, TheHostsPriceShowsWhereItHasOne) {
    host->setAnswer("isQuerySuccessInApp", true);
    host->setAnswer("getSkuDetailsForInApp", std::string(R"([{"price":"1,09 €","sku":"pay_onetime_1"}])"));
    // The details are fetched before the dialog is created, so the price is at hand when the
    // panels are filled. Only the first product is in the reply, so the second panel falls back to
    // its list price.
    HostBridge::getSkuDetailsForInApp();
    RefPtr<BuyOnetimeDialog> dialog = openBundles();
    EXPECT_EQ(text(panel(*dialog, 0), "label"), "1,09 €");
    EXPECT_EQ(text(panel(*dialog, 1), "label"), "$4.99");
}

TEST_F(OnetimeDialogTest, ABoughtBundleIsHiddenAndTheNextTakesItsPlace) {
    data().setOneTimePurchased(0);
    RefPtr<BuyOnetimeDialog> dialog = openBundles();
    EXPECT_FALSE(panel(*dialog, 0)->isVisible());
    EXPECT_TRUE(panel(*dialog, 1)->isVisible());
    // The remaining bundle moves into the first place, so no gap is left above or beside it.
    EXPECT_EQ(panel(*dialog, 1)->getPosition(), laidOut(0));
    EXPECT_EQ(text(panel(*dialog, 1), "lbl_name"), "First Super Gift");
    // Bundle 1 alone bought leaves bundle 0 where it was.
    dialog->close(nullptr);
    driver.step(kSlideFrames);
    // A new settings file and a reset instance give a player who has bought nothing; without them
    // bundle 0 would still be marked and both panels would be hidden.
    sugar::Settings::getInstance().setFilePath((dir / "other.dat").string());
    GameData::resetInstance();
    data().setOneTimePurchased(1);
    RefPtr<BuyOnetimeDialog> other = openBundles();
    EXPECT_TRUE(panel(*other, 0)->isVisible());
    EXPECT_EQ(panel(*other, 0)->getPosition(), laidOut(0));
    EXPECT_FALSE(panel(*other, 1)->isVisible());
}

TEST_F(OnetimeDialogTest, AConfirmedBundleIsCreditedAtOnceThenItsItemsFlyAndTheDialogCloses) {
    RefPtr<BuyOnetimeDialog> dialog = openBundles();
    press(panel(*dialog, 1), "btn_buy");
    const auto buys = host->callsTo("buyProduct");
    ASSERT_EQ(buys.size(), 1u);
    EXPECT_EQ(std::get<std::string>(buys[0].args[0]), "pay_onetime_2");
    expectItems(1000, 3);  // nothing before the host confirms

    payResult("pay_onetime_2", true);
    // 1000 + 2800 coins and 3 + 5 of each booster, all there before a single item has flown.
    expectItems(3800, 8);
    EXPECT_TRUE(data().oneTimePurchased[1]);
    EXPECT_TRUE(reopenStore().oneTimePurchased[1]);
    EXPECT_TRUE(isOpen(dialog.get()));
    driver.step(30);  // the items are on their way
    const sugar::Node* item = pro::Util::getChildByName(panel(*dialog, 1), "item1");
    // Stops the test here if the item is already gone, since the next line reads through the
    // pointer.
    ASSERT_NE(item, nullptr);
    EXPECT_LT(item->getOpacity(), 255);
    // Together with the 30 frames above this is 61, just past one second, when the items have
    // landed and been removed from the panel.
    driver.step(31);
    EXPECT_EQ(pro::Util::getChildByName(panel(*dialog, 1), "item1"), nullptr);  // landed and gone
    // The map is told once, at the end of the flight, and that is also when the dialog starts to
    // close.
    EXPECT_EQ(map.onetimeRefreshes, 1);
    EXPECT_FALSE(isOpen(dialog.get()));
    expectItems(3800, 8);  // the flight added nothing more
}

TEST_F(OnetimeDialogTest, AfterAFailureTheBuyButtonsStayBlockedAndNothingChanges) {
    RefPtr<BuyOnetimeDialog> dialog = openBundles();
    press(panel(*dialog, 0), "btn_buy");
    payResult("pay_onetime_1", false);
    driver.step(90);
    EXPECT_TRUE(isOpen(dialog.get()));
    // A failure does not lift the block, so the presses on either bundle below must not reach the
    // host and the number of calls stays at 1.
    EXPECT_TRUE(dialog->isPurchasing());
    expectItems(1000, 3);
    EXPECT_FALSE(data().oneTimePurchased[0]);
    press(panel(*dialog, 0), "btn_buy");
    press(panel(*dialog, 1), "btn_buy");
    EXPECT_EQ(host->callsTo("buyProduct").size(), 1u);
    // Opened again, the player may try once more.
    dialog->close(nullptr);
    driver.step(kSlideFrames);
    RefPtr<BuyOnetimeDialog> again = openBundles();
    press(panel(*again, 0), "btn_buy");
    // The block belongs to the dialog and not to the stored data, so a new one can ask again; the
    // count covers both dialogs.
    EXPECT_EQ(host->callsTo("buyProduct").size(), 2u);
}

TEST_F(OnetimeDialogTest, ABundleConfirmedAfterItsDialogClosedGetsEveryItemAndIsMarked) {
    RefPtr<BuyOnetimeDialog> dialog = openBundles();
    press(panel(*dialog, 0), "btn_buy");
    press(dialog->getLayout(), "btn_close");
    driver.step(kSlideFrames);
    EXPECT_EQ(BuyOnetimeDialog::_instance, nullptr);
    payResult("pay_onetime_1", true);
    // 1000 + 500 coins and 3 + 1 of each booster, credited although no dialog was open to receive
    // the result.
    expectItems(1500, 4);
    EXPECT_TRUE(reopenStore().oneTimePurchased[0]);
    // The refresh comes from the flight of an open dialog, so a late confirmation does not cause
    // one.
    EXPECT_EQ(map.onetimeRefreshes, 0);
    // The next opening offers bundle 1 alone, in the first place.
    RefPtr<BuyOnetimeDialog> next = openBundles();
    EXPECT_FALSE(panel(*next, 0)->isVisible());
    EXPECT_EQ(panel(*next, 1)->getPosition(), laidOut(0));
}

TEST_F(OnetimeDialogTest, ClosingDuringTheItemFlightKeepsEveryItem) {
    RefPtr<BuyOnetimeDialog> dialog = openBundles();
    press(panel(*dialog, 0), "btn_buy");
    payResult("pay_onetime_1", true);
    // Ten frames are well short of the one-second flight, so the close below interrupts it.
    driver.step(10);
    dialog->close(nullptr);
    driver.step(120);
    // Closing early must neither lose the map's refresh nor cause a second one; 120 frames cover
    // the slide and what was left of the flight.
    EXPECT_EQ(map.onetimeRefreshes, 1);
    expectItems(1500, 4);
    GameData& stored = reopenStore();
    EXPECT_EQ(stored.coins, 1500);
    EXPECT_EQ(stored.getBoosterCount(6), 4);
    EXPECT_TRUE(stored.oneTimePurchased[0]);
}

}  // namespace
