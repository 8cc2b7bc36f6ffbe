// The shop dialogs on the real player data store (a fresh settings file per test), a recording
// host that answers only when the test says so, the game's own layouts, a fixed clock in UTC and
// the headless driver. Buttons are pressed by tapping them where they are on the screen.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/GameData.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Label.h"
#include "engine/core/LayoutNode.h"
#include "engine/core/Settings.h"
#include "engine/core/Widget.h"
#include "engine/headless/HeadlessDriver.h"
#include "host/HostBridge.h"
#include "host/RecordingHost.h"
#include "meta/MapHost.h"
#include "pro/Clock.h"
#include "pro/Popup.h"
#include "pro/ScaledLayer.h"
#include "pro/SoundEffects.h"
#include "pro/Util.h"
#include "support/PlayerDataScope.h"

// 2026-12-25 00:00:00 UTC, a Friday.
inline constexpr int64_t kShopMidnight = 1798156800;
inline constexpr int64_t kShopDay = 86400;

// The level map as the dialogs see it: a timer the test drives and a record of what was asked.
class TestMap : public MapHost {
public:
    int getLifeRemaining() const override { return lifeRemaining; }
    void setLifeTimerListener(std::function<void(int)> listener) override { timerListener = std::move(listener); }
    void refreshOnetime() override { ++onetimeRefreshes; }
    void refreshVideo() override { ++videoRefreshes; }
    sugar::Vec2 getCoinCounterWorldPosition() const override { return coinCounter; }

    // One second of the map's timer.
    void tickTimer(int seconds) {
        lifeRemaining = seconds;
        if (timerListener) timerListener(seconds);
    }

    int lifeRemaining = 0;
    std::function<void(int)> timerListener;
    int onetimeRefreshes = 0;
    int videoRefreshes = 0;
    sugar::Vec2 coinCounter{100.0f, 1200.0f};
};

class ShopFixture : public ::testing::Test {
protected:
    // Frames of the slide in (0.15 s) and one to spare; frames of a button's press animation.
    static constexpr int kSlideFrames = 10;
    static constexpr int kPressFrames = 9;

    void SetUp() override {
        setenv("TZ", "UTC", 1);
        tzset();
        sugar::FileUtils::getInstance().setAssetRoot(MATCH3_ASSETS);
        pro::Clock::setFixedTime(kShopMidnight + 10 * 3600);
        host = RecordingHost::create();
        sugar::setHostRuntime(host);
        pro::ScaledLayer::resetValues();
        scene = driver.runScene();
        pro::setEffectObserver([this](int number) { effects.push_back(number); });
    }
    void TearDown() override {
        // Dialogs still open go now, while the test's map they point to is alive (the real map
        // outlives every dialog it opens).
        if (scene) scene->removeAllChildren();
        pro::setEffectObserver(nullptr);
        sugar::setHostRuntime(nullptr);
        pro::Clock::useSystemTime();
    }

    GameData& data() { return *GameData::getInstance(); }
    // The store as the next start of the game reads it from its file.
    GameData& reopenStore() {
        GameData::resetInstance();
        sugar::Settings::getInstance().reload();
        return data();
    }

    // Shows the dialog over the scene and lets it slide in.
    void open(pro::Popup* dialog, sugar::Node* parent = nullptr) {
        ASSERT_NE(dialog, nullptr);
        dialog->show(parent ? parent : scene, 10);
        driver.step(kSlideFrames);
    }

    // A tap on the middle of the node as it is on the screen now.
    void tapNode(const sugar::Node* node) {
        ASSERT_NE(node, nullptr);
        const sugar::Size& size = node->getContentSize();
        driver.tap(node->convertToWorldSpace(sugar::Vec2(size.width * 0.5f, size.height * 0.5f)));
    }
    // Taps the button of that name below root and lets its press animation run out.
    void press(const sugar::Node* root, const std::string& name) {
        const sugar::Node* button = pro::Util::getChildByName(root, name);
        ASSERT_NE(button, nullptr) << name;
        tapNode(button);
        driver.step(1 + kPressFrames);
    }

    // Runs frames for the given seconds of game time, the clock moving along second by second.
    void runSeconds(int seconds) {
        for (int s = 0; s < seconds; ++s) {
            pro::Clock::advance(1);
            driver.step(60);
        }
    }

    static std::string text(const sugar::Node* root, const std::string& name) {
        auto* label = dynamic_cast<const sugar::Label*>(pro::Util::getChildByName(root, name));
        return label ? label->getString() : "<no label " + name + ">";
    }
    static bool shown(const sugar::Node* root, const std::string& name) {
        const sugar::Node* node = pro::Util::getChildByName(root, name);
        return node && node->isVisible();
    }
    // Whether the node and all its ancestors are visible.
    static bool visibleInTree(const sugar::Node* node) {
        for (; node; node = node->getParent()) {
            if (!node->isVisible()) return false;
        }
        return true;
    }
    // Whether the dialog is still on the screen (not closed or closing).
    static bool isOpen(const pro::Popup* dialog) { return dialog->getParent() && !dialog->isClosing(); }

    // The host's answers are posted to the main thread: they land in the next frame.
    void payResult(const std::string& productId, bool success) {
        RecordingHost::sendPayResult(productId, success);
        driver.step(1);
    }
    void videoReward(int kind) {
        RecordingHost::sendVideoReward(kind);
        driver.step(1);
    }

    test_support::PlayerDataScope store{"shop"};
    const std::filesystem::path& dir = store.dir();
    std::shared_ptr<RecordingHost> host;
    sugar::HeadlessDriver driver;
    sugar::Scene* scene = nullptr;
    std::vector<int> effects;
};
