// The desktop host: the stand-in video and the test purchase answer the game through the same
// callbacks a phone host uses, and every report lands in the player's analytics log.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <functional>
#include <utility>
#include <vector>
#include <fstream>
#include <sstream>

#include "engine/core/Director.h"
#include "engine/core/Settings.h"
#include "engine/headless/HeadlessDriver.h"
#include "engine/core/Scene.h"
#include "data/GameData.h"
#include "host/DesktopHost.h"
#include "host/FirebaseAnalyticsHelper.h"
#include "host/HostBridge.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Label.h"
#include "engine/core/TextTranslator.h"
#include "pro/GameLanguages.h"
#include "pro/Util.h"
#include "support/PlayerDataScope.h"

namespace {

class DesktopHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        host = DesktopHost::create((dir / "analytics.jsonl").string());
        // The bridge reaches its host through this process-wide setting, so it must be in place
        // before a test calls the bridge.
        sugar::setHostRuntime(host);
        scene = driver.runScene();
    }
    // The setting would otherwise outlive the test and keep this host registered for the next one.
    void TearDown() override { sugar::setHostRuntime(nullptr); }
    // The named node of the overlay on top, or null.
    sugar::Node* find(const std::string& name) const { return pro::Util::getChildByName(scene, name); }
    // Taps the middle of the node, converted to world coordinates because its parents may be
    // moved. A failed assertion returns from this helper alone, and the calling test goes on.
    void tapNode(const std::string& name) {
        sugar::Node* node = find(name);
        ASSERT_NE(node, nullptr) << name;
        const sugar::Size s = node->getContentSize();
        driver.tap(node->convertToWorldSpace(sugar::Vec2(s.width / 2.0f, s.height / 2.0f)));
        driver.step(30);  // the overlay's close slide, and the answer posted to the next frame
    }
    // Reads the whole file again on each call, so a test sees what has been reported up to that
    // moment. A file that does not exist gives an empty text.
    std::string log() const {
        std::ifstream in(dir / "analytics.jsonl");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // The store must stay declared before dir, which refers into it, and before the host and
    // driver, which are destroyed first because members go in reverse order.
    test_support::PlayerDataScope store{"desktop-host"};
    const std::filesystem::path& dir = store.dir();
    std::shared_ptr<DesktopHost> host;
    sugar::HeadlessDriver driver;
    sugar::Scene* scene = nullptr;
};

TEST_F(DesktopHostTest, TheVideoStandInRewardsOnlyAfterItsCountdownAndWatch) {
    int rewarded = 0;
    HostBridge::setRewardListener(REWARD_VIDEO_MOVES, [&rewarded] { ++rewarded; });
    EXPECT_TRUE(HostBridge::hasRewardVideoAds());
    HostBridge::showRewardVideoAds(REWARD_VIDEO_MOVES);
    driver.step(2);
    ASSERT_NE(find("btn_watch"), nullptr);
    tapNode("btn_watch");  // still counting down: the press does nothing
    EXPECT_NE(find("btn_watch"), nullptr);
    EXPECT_EQ(rewarded, 0);
    // The countdown is turned into frames at 60 a second, with 2 frames to spare. The frames
    // already stepped by the first tap only add to that margin.
    driver.step(static_cast<int>(DesktopHost::VIDEO_COUNTDOWN_SECONDS * 60) + 2);
    tapNode("btn_watch");
    driver.step(2);
    EXPECT_EQ(rewarded, 1);
    // The overlay closes together with the reward, so a second press cannot earn another one.
    EXPECT_EQ(find("btn_watch"), nullptr);
}

// Each overlay comes fully into sight, where a player's click can reach it, and its buttons'
// titles keep their own white rather than taking the button's colour.
TEST_F(DesktopHostTest, EveryOverlayShowsOnScreenWithReadableButtons) {
    // Each entry pairs the call that opens an overlay with the button that closes it. The calls
    // are stored as functions so that one overlay is open at a time.
    const std::vector<std::pair<std::function<void()>, std::string>> overlays = {
        {[] { HostBridge::showRewardVideoAds(REWARD_VIDEO_MOVES); }, "btn_skip"},
        {[] { HostBridge::buyProduct("pay_gems2800"); }, "btn_cancel"},
        {[] { HostBridge::rateApp(); }, "btn_ok"},
    };
    const sugar::Size screen = sugar::Director::getInstance()->getVisibleSize();
    for (const auto& [open, buttonName] : overlays) {
        open();
        driver.step(30);  // past the slide in
        sugar::Node* panel = find("panel");
        ASSERT_NE(panel, nullptr) << buttonName;
        // The panel's local origin and its far corner, both in world coordinates, must lie within
        // 0 and the screen size. That covers the whole panel, as long as it is not rotated.
        const sugar::Vec2 low = panel->convertToWorldSpace(sugar::Vec2(0.0f, 0.0f));
        const sugar::Vec2 high = panel->convertToWorldSpace(
            sugar::Vec2(panel->getContentSize().width, panel->getContentSize().height));
        EXPECT_GE(low.x, 0.0f) << buttonName;
        EXPECT_GE(low.y, 0.0f) << buttonName;
        EXPECT_LE(high.x, screen.width) << buttonName;
        EXPECT_LE(high.y, screen.height) << buttonName;
        sugar::Node* button = find(buttonName);
        ASSERT_NE(button, nullptr);
        sugar::Node* title = button->getChildByName("label");
        ASSERT_NE(title, nullptr);
        // The displayed colour includes what the parents pass down, so it would reveal a tint
        // taken from the button that the label's own colour would not.
        const sugar::Color3B shown = title->getDisplayedColor();
        // Widening the channels to int makes a failure print numbers instead of characters.
        EXPECT_EQ((std::array<int, 3>{shown.r, shown.g, shown.b}), (std::array<int, 3>{255, 255, 255}))
            << buttonName;
        // Closing the overlay before the next round matters because the panel is found by name,
        // and one left open could be found in place of the next.
        tapNode(buttonName);
        EXPECT_EQ(find(buttonName), nullptr) << buttonName;
    }
}

TEST_F(DesktopHostTest, SkippingTheVideoGivesNothing) {
    int rewarded = 0;
    HostBridge::setRewardListener(REWARD_VIDEO_COINS, [&rewarded] { ++rewarded; });
    HostBridge::showRewardVideoAds(REWARD_VIDEO_COINS);
    driver.step(2);
    tapNode("btn_skip");
    // These 300 frames, five seconds, give a reward that was wrongly left pending time to arrive.
    driver.step(300);
    EXPECT_EQ(rewarded, 0);
    EXPECT_EQ(GameData::getInstance()->coins, 1000);
    EXPECT_EQ(find("btn_skip"), nullptr);
}

TEST_F(DesktopHostTest, ATestPurchaseConfirmsOrCancelsThroughTheBridge) {
    HostBridge::buyProduct("pay_gems2800");
    driver.step(2);
    tapNode("btn_cancel");
    driver.step(2);
    // Cancelling must leave the starting 1000 coins, so the confirmation below can be checked as
    // 1000 + 2800 = 3800.
    EXPECT_EQ(GameData::getInstance()->coins, 1000);
    HostBridge::buyProduct("pay_gems2800");
    driver.step(2);
    tapNode("btn_confirm");
    driver.step(2);
    EXPECT_EQ(GameData::getInstance()->coins, 3800);
    // The list prices show: this host has no localized prices.
    HostBridge::getSkuDetailsForInApp();
    EXPECT_EQ(HostBridge::getPriceText("pay_gems2800", 4.99f), "$4.99");
    EXPECT_NE(log().find("\"method\": \"sendUmengPayInfo\""), std::string::npos);
}

TEST_F(DesktopHostTest, ReportsAreAppendedAsJsonLines) {
    FirebaseAnalyticsHelper::logLevelStart(7);
    FirebaseAnalyticsHelper::setCurrentDialog("level_start");
    // This event appears in the log under the host's method name, sendLevelLog, not under the name
    // of the bridge call.
    HostBridge::sendUMEvent(7, 0);
    std::istringstream lines(log());
    std::string line;
    std::vector<std::string> all;
    while (std::getline(lines, line)) all.push_back(line);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_NE(all[0].find("\"method\": \"logLevelStart\", \"args\": [7]}"), std::string::npos) << all[0];
    EXPECT_NE(all[1].find("\"args\": [\"level_start\"]"), std::string::npos) << all[1];
    EXPECT_NE(all[2].find("\"method\": \"sendLevelLog\", \"args\": [7,0]"), std::string::npos) << all[2];
    // Searching backwards from position 0 can match at the start of the line alone, so this tests
    // a prefix.
    EXPECT_EQ(all[0].rfind("{\"t\": ", 0), 0u);
}

TEST_F(DesktopHostTest, TheStandInSpeaksThePlayersLanguage) {
    // The asset root and the language index must be set before the localization starts, because it
    // picks and loads its texts from them.
    sugar::FileUtils::getInstance().setAssetRoot(MATCH3_ASSETS);
    sugar::Settings::getInstance().setInteger("cur_lang_index", 1);
    pro::initGameLocalization();
    HostBridge::showRewardVideoAds(REWARD_VIDEO_COINS);
    driver.step(2);
    const auto* title = dynamic_cast<const sugar::Label*>(find("title"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getString(), "Video-Platzhalter: kein Werbenetz in dieser Ausgabe");
    // Localization and translator are shared by the whole process. Resetting both keeps German
    // texts out of the tests that follow.
    pro::Localization::getInstance()->init({}, {}, pro::Localization::DataFormat::Text, "");
    sugar::setTextTranslator(nullptr);
}

TEST_F(DesktopHostTest, RatingSaysItOpensNothing) {
    HostBridge::rateApp();
    driver.step(2);
    ASSERT_NE(find("title"), nullptr);
    // Nothing is tapped during these 200 frames, a little over three seconds, so the notice can
    // disappear only on its own.
    driver.step(200);  // the notice closes by itself
    EXPECT_EQ(find("title"), nullptr);
}

}  // namespace
