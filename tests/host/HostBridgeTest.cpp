/*
 * Checks the bridge between the game and its host in both directions, with a recording host in
 * place of a real one. Calls from the game are recorded with their arguments, and prepared answers
 * stand for what the host returns. Payment results, video rewards and notices sent by the host are
 * queued and take effect when the driver runs the next frame, so the tests send, step one frame
 * and then look at the player data. Host registration and player data are shared by the process,
 * so each test sets up both anew.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <thread>

#include "engine/core/Settings.h"
#include "engine/headless/HeadlessDriver.h"
#include "host/FirebaseAnalyticsHelper.h"
#include "host/HostBridge.h"
#include "host/RecordingHost.h"
#include "host/ShopTables.h"
#include "support/PlayerDataScope.h"
#include "data/GameData.h"

namespace {

// The bridge works on the process-wide player data: give it a fresh store file per test, and a
// recording host that answers nothing until the test says so.
class HostBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        host = RecordingHost::create();
        sugar::setHostRuntime(host);
        driver.runScene();
    }
    // Unregisters the host so that later tests do not report to it. The recording object itself
    // lives until the fixture is destroyed.
    void TearDown() override { sugar::setHostRuntime(nullptr); }
    // Fetches the instance on each call and keeps no reference, because one test resets it in the
    // middle.
    GameData& data() { return *GameData::getInstance(); }
    // Host answers are posted to the main thread: they land on the next frame.
    void nextFrame() { driver.step(1); }

    // Declared first so that it is destroyed last, after the driver and the host.
    test_support::PlayerDataScope store{"host"};
    std::shared_ptr<RecordingHost> host;
    sugar::HeadlessDriver driver;
};

TEST_F(HostBridgeTest, APackConfirmedWithTheShopClosedIsCreditedAtOnceAndReported) {
    RecordingHost::sendPayResult("pay_gems2800", true);
    EXPECT_EQ(data().coins, 1000);  // not before the main thread runs it
    nextFrame();
    EXPECT_EQ(data().coins, 3800);
    const auto reports = host->callsTo("sendUmengPayInfo");
    ASSERT_EQ(reports.size(), 1u);
    // std::get throws when the argument holds another type, so these lines check the type as well
    // as the value.
    EXPECT_FLOAT_EQ(std::get<float>(reports[0].args[0]), 4.99f);
    EXPECT_FLOAT_EQ(std::get<float>(reports[0].args[1]), 2800.0f);
    const auto earned = host->callsTo("logEarnCoin");
    ASSERT_EQ(earned.size(), 1u);
    EXPECT_EQ(std::get<std::string>(earned[0].args[0]), "iab");
    EXPECT_EQ(std::get<int>(earned[0].args[1]), 2800);
}

TEST_F(HostBridgeTest, AnOpenShopIsToldAfterTheCoinsAreStored) {
    // The start value is neither a shop index nor the -1 that reports a failed payment, so an
    // untouched variable stands out.
    int told = -2;
    int coinsWhenTold = 0;
    HostBridge::setCoinShopListener([&](int index) {
        told = index;
        coinsWhenTold = data().coins;
    });
    RecordingHost::sendPayResult("pay_gems6000", true);
    nextFrame();
    // The listener gets the pack's index in the shop list, where pay_gems6000 comes fourth, at
    // index 3.
    EXPECT_EQ(told, 3);
    // The coins were read inside the listener: 1000 + 6000 are already there when the shop hears
    // of the purchase, so it can show the new total at once.
    EXPECT_EQ(coinsWhenTold, 7000);
    RecordingHost::sendPayResult("pay_gems6000", false);
    nextFrame();
    EXPECT_EQ(told, -1);
    EXPECT_EQ(data().coins, 7000);
}

TEST_F(HostBridgeTest, FailuresAndUnknownProductsChangeNothing) {
    for (const char* id : {"pay_gems500", "pay_onetime_1"}) {
        RecordingHost::sendPayResult(id, false);
    }
    RecordingHost::sendPayResult("pay_gems999", true);
    RecordingHost::sendPayResult("", true);
    // A null product id must be tolerated even when the host reports success.
    HostBridge::onNativePayFinish(nullptr, true);
    // A single frame handles all the answers queued above, so the checks below cover every one of
    // them.
    nextFrame();
    EXPECT_EQ(data().coins, 1000);
    EXPECT_FALSE(data().oneTimePurchased[0]);
    EXPECT_TRUE(host->callsTo("sendUmengPayInfo").empty());
}

TEST_F(HostBridgeTest, ABundleConfirmedWithItsDialogClosedCreditsEveryItemOnce) {
    RecordingHost::sendPayResult("pay_onetime_2", true);
    nextFrame();
    // The bundle adds 2800 coins and 5 of each of three boosters to a starting stock of 1000 and
    // 3. Its flag is at index 1 because product numbers start at 1.
    EXPECT_EQ(data().coins, 1000 + 2800);
    EXPECT_EQ(data().getBoosterCount(4), 3 + 5);
    EXPECT_EQ(data().getBoosterCount(5), 3 + 5);
    EXPECT_EQ(data().getBoosterCount(6), 3 + 5);
    EXPECT_TRUE(data().oneTimePurchased[1]);
    // The host repeating its confirmation sells nothing twice.
    RecordingHost::sendPayResult("pay_onetime_2", true);
    nextFrame();
    EXPECT_EQ(data().coins, 1000 + 2800);
    // The store has it after a restart.
    GameData::resetInstance();
    // With the instance dropped and the settings read again, the next data() call builds the
    // player from the stored file, as after a restart.
    sugar::Settings::getInstance().reload();
    EXPECT_TRUE(data().oneTimePurchased[1]);
    EXPECT_EQ(data().getBoosterCount(6), 8);
}

TEST_F(HostBridgeTest, PricesComeFromTheHostWhereItHasThem) {
    // No details have been loaded yet, so the list price is formatted as the fallback.
    EXPECT_EQ(HostBridge::getPriceText("pay_gems6000", shopCoinList[3].price), "$9.99");
    host->setAnswer("isQuerySuccessInApp", true);
    host->setAnswer("getSkuDetailsForInApp",
                    std::string(R"([{"price":"99,99 €","sku":"pay_gems100000","code":"EUR"},{"sku":"x"},7])"));
    HostBridge::getSkuDetailsForInApp();
    // Of the three array elements the number 7 is skipped, and the object without a price is kept
    // with an empty one, which leaves 2.
    ASSERT_EQ(HostBridge::InAPPSkuList.count, 2);
    EXPECT_EQ(HostBridge::InAPPSkuList.items[1].price, "");
    EXPECT_EQ(HostBridge::getPriceText("pay_gems100000", shopCoinList[0].price), "99,99 €");
    // This product is not in the host's answer, so its own list price is used even though other
    // details are loaded.
    EXPECT_EQ(HostBridge::getPriceText("pay_gems40000", shopCoinList[1].price), "$49.99");
    // A text that is not a JSON array leaves the list empty.
    for (const char* text : {"{\"price\":\"1\"}", "not json", ""}) {
        host->setAnswer("getSkuDetailsForInApp", std::string(text));
        HostBridge::getSkuDetailsForInApp();
        EXPECT_EQ(HostBridge::InAPPSkuList.count, 0) << text;
    }
    // Details not ready: the list stays as it was.
    host->setAnswer("getSkuDetailsForInApp", std::string(R"([{"price":"1","sku":"a"}])"));
    HostBridge::getSkuDetailsForInApp();
    host->setAnswer("isQuerySuccessInApp", false);
    // An empty array would bring the count to 0 if it were read. The count stays 1 because the
    // query is reported as not ready.
    host->setAnswer("getSkuDetailsForInApp", std::string("[]"));
    HostBridge::getSkuDetailsForInApp();
    EXPECT_EQ(HostBridge::InAPPSkuList.count, 1);
}

TEST_F(HostBridgeTest, VideoRewardsReachOnlyAnOpenDialog) {
    // A reward that arrives without a listener is dropped, not kept: after a listener is set, the
    // total below is 1100, not 1200.
    RecordingHost::sendVideoReward(REWARD_VIDEO_COINS);  // the video dialog is closed
    nextFrame();
    EXPECT_EQ(data().coins, 1000);
    int shown = 0;
    HostBridge::setRewardListener(REWARD_VIDEO_COINS, [&shown] { ++shown; });
    int moves = 0;
    HostBridge::setRewardListener(REWARD_VIDEO_MOVES, [&moves] { ++moves; });
    RecordingHost::sendVideoReward(REWARD_VIDEO_COINS);
    RecordingHost::sendVideoReward(REWARD_VIDEO_MOVES);
    RecordingHost::sendVideoReward(7);  // an unknown kind
    nextFrame();
    // The coin reward adds 100 through the bridge itself, while the reward for moves just calls
    // its listener.
    EXPECT_EQ(data().coins, 1100);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(moves, 1);
    EXPECT_GT(data().lastWatchVideoTime, 0);
    // Setting a null listener is how a dialog signs off, and rewards of that kind are then
    // ignored.
    HostBridge::setRewardListener(REWARD_VIDEO_MOVES, nullptr);
    RecordingHost::sendVideoReward(REWARD_VIDEO_MOVES);
    nextFrame();
    EXPECT_EQ(moves, 1);
}

TEST_F(HostBridgeTest, CallbacksFromHostThreadsRunOnTheMainThread) {
    const std::thread::id mainThread = std::this_thread::get_id();
    std::thread::id ranOn;
    // Set before the thread starts, so the host thread never races with this assignment.
    HostBridge::_onBillingSetupSuccess = [&ranOn] { ranOn = std::this_thread::get_id(); };
    std::thread hostThread([] {
        RecordingHost::sendBillingReady();
        HostBridge::onAppUpdateNotice();
        for (int i = 0; i < 100; ++i) RecordingHost::sendPayResult("pay_gems500", true);
        // Unlike the callbacks, this query is answered directly on the calling thread and does not
        // wait for a frame.
        EXPECT_GE(HostBridge::getTopLevel(), 1);
    });
    // Joining first means everything has been queued, yet nothing may have run: the flag must
    // still be false until the main thread steps.
    hostThread.join();
    EXPECT_FALSE(HostBridge::_hasNewVersion);
    nextFrame();
    EXPECT_EQ(ranOn, mainThread);
    EXPECT_TRUE(HostBridge::_hasNewVersion);
    // All 100 payments count: 1000 + 100 * 500 = 51000. A lost or doubled entry in the queue would
    // change the sum.
    EXPECT_EQ(data().coins, 1000 + 100 * 500);
}

TEST_F(HostBridgeTest, AHostWithoutMethodsGivesDefaults) {
    // The recording host still exists but is no longer registered, so the empty call list at the
    // end proves that nothing reached it.
    sugar::setHostRuntime(nullptr);
    HostBridge::init();
    EXPECT_FALSE(HostBridge::useIap);
    EXPECT_FALSE(HostBridge::hasRewardVideoAds());
    EXPECT_FLOAT_EQ(HostBridge::getBannerInScreenRate(), 0.0f);
    EXPECT_FALSE(HostBridge::isReadyForInAppSkuList());
    HostBridge::getSkuDetailsForInApp();
    EXPECT_EQ(HostBridge::InAPPSkuList.count, 0);
    HostBridge::showRewardVideoAds(2);
    HostBridge::buyProduct("pay_gems500");
    FirebaseAnalyticsHelper::logLevelStart(3);
    EXPECT_TRUE(host->calls().empty());
}

TEST_F(HostBridgeTest, ABannerAnswerThatIsNoFractionCountsAsNoBanner) {
    // Both the range and its upper limit are covered: 1.0 is kept, while 1.5 and -0.1 become 0.
    // NaN fails every ordered comparison, so a check that only looks for values too small or too
    // large would let it through.
    const std::pair<float, float> cases[] = {{0.08f, 0.08f}, {1.0f, 1.0f}, {1.5f, 0.0f}, {-0.1f, 0.0f},
                                             {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    for (const auto& [answer, rate] : cases) {
        host->setAnswer("getBannerInScreenRate", answer);
        EXPECT_FLOAT_EQ(HostBridge::getBannerInScreenRate(), rate) << answer;
    }
    host->setAnswer("getBannerInScreenRate", std::string("0.1"));  // an answer of the wrong type
    EXPECT_FLOAT_EQ(HostBridge::getBannerInScreenRate(), 0.0f);
}

TEST_F(HostBridgeTest, BillingReadyQueriesEveryProductOnceUnlessLoaded) {
    HostBridge::onBillingReady();
    // All products go out in one call, joined by "|": the coin packs in shop order, then the
    // bundles.
    const auto added = host->callsTo("addInAppSku");
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(std::get<std::string>(added[0].args[0]),
              "pay_gems100000|pay_gems40000|pay_gems20000|pay_gems6000|pay_gems2800|pay_gems500|"
              "pay_onetime_1|pay_onetime_2");
    EXPECT_EQ(host->callsTo("queryInventoryInApp").size(), 1u);
    host->setAnswer("isQuerySuccessInApp", true);
    HostBridge::onBillingReady();
    // Still one call in total: once the host reports its details as loaded, being ready again does
    // not repeat the query.
    EXPECT_EQ(host->callsTo("addInAppSku").size(), 1u);
}

TEST_F(HostBridgeTest, LevelEventsCarryTheirJsonText) {
    FirebaseAnalyticsHelper::logLevelUp(12, 65000, 54321, 5, 3, 17, "1,0,2", "4:1", "a", "b");
    FirebaseAnalyticsHelper::logLevelEnd(12, 7, 100, 0, "30:4", "", "", "", "");
    FirebaseAnalyticsHelper::logLevelQuit(12, 7, 100, 0, "30:4", "", "", "", "");
    const auto up = host->callsTo("logLevelUp");
    ASSERT_EQ(up.size(), 1u);
    // The event travels as a single JSON string, and the comparison is textual, so the order of
    // the keys is fixed too. The adjacent literals join into one text.
    EXPECT_EQ(std::get<std::string>(up[0].args[0]),
              R"({"levelId":12,"timeMillis":65000,"score":54321,"addMove":5,"remainMove":3,"useMove":17,)"
              R"("startBooster":"1,0,2","levelBooster":"4:1","generateElems":"a","activeElems":"b"})");
    const auto end = host->callsTo("logLevelEnd");
    const auto quit = host->callsTo("logLevelQuit");
    ASSERT_EQ(end.size(), 1u);
    ASSERT_EQ(quit.size(), 1u);
    // Ending and quitting a level send the same fields and differ in the method name. Both carry
    // remainTargets where a won level has remainMove and useMove.
    EXPECT_EQ(end[0].args, quit[0].args);
    EXPECT_EQ(std::get<std::string>(end[0].args[0]),
              R"({"levelId":12,"timeMillis":7,"score":100,"addMove":0,"remainTargets":"30:4",)"
              R"("startBooster":"","levelBooster":"","generateElems":"","activeElems":""})");
}

TEST_F(HostBridgeTest, TheRecordingHostListsCallsAsJsonLines) {
    HostBridge::sendUMEvent(4, 1);
    FirebaseAnalyticsHelper::spendCoin("addmove", 500, "");
    // Each call becomes one line ending in a newline, in the order made. The class shows which
    // host class the call was addressed to, and an empty text argument is still written.
    EXPECT_EQ(host->callsAsJsonLines(),
              "{\"class\":\"AppActivity\",\"method\":\"sendLevelLog\",\"args\":[4,1]}\n"
              "{\"class\":\"GAHelper\",\"method\":\"logSpendCoin\",\"args\":[\"addmove\",500,\"\"]}\n");
}

}  // namespace
