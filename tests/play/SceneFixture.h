// Test fixture that plays a level through the real level scene headless: a fresh player store
// per test, a recording host, the game's own layouts, the level read from a fixture file and the
// scene run by the headless driver. Buttons are pressed as a finger presses them: a tap at the
// named node's place on screen.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/LayoutNode.h"
#include "engine/core/Scene.h"
#include "engine/core/Settings.h"
#include "engine/headless/HeadlessDriver.h"
#include "host/HostBridge.h"
#include "host/RecordingHost.h"
#include "level/Level.h"
#include "data/GameData.h"
#include "play/GamePlayScene.h"
#include "play/MatchGameLayer.h"
#include "play/ShopRoutes.h"
#include "pro/GameState.h"
#include "pro/ScaledLayer.h"
#include "pro/Util.h"
#include "support/BoardFixture.h"
#include "support/PlayerDataScope.h"

namespace scene_test {

class SceneFixture : public ::testing::Test {
protected:
    static constexpr double kMaxSeconds = 30.0;  // game time; a sound flow is far quicker

    void SetUp() override {
        std::srand(12345);
        host = RecordingHost::create();
        sugar::setHostRuntime(host);
        savedRoot = sugar::FileUtils::getInstance().getAssetRoot();
        sugar::FileUtils::getInstance().setAssetRoot(MATCH3_ASSETS);
        sugar::LayoutNode::clearCache();
        pro::ScaledLayer::resetValues();
        clearFlags();
        exits.clear();
        GamePlayScene::setExitHandler([this](bool won, bool next) { exits.push_back({won, next}); });
    }

    void TearDown() override {
        GamePlayScene::setExitHandler(nullptr);
        shop_routes::setOpener(shop_routes::COIN_SHOP, nullptr);
        shop_routes::setOpener(shop_routes::LIVES_SHOP, nullptr);
        driver.reset();
        test_support::drainCandyPools();
        sugar::setHostRuntime(nullptr);
        sugar::FileUtils::getInstance().setAssetRoot(savedRoot);
        sugar::LayoutNode::clearCache();
        clearFlags();
    }

    static void clearFlags() {
        GameState::_isPaused = false;
        GameState::_isEnded = false;
        GameState::_isBonusTime = false;
    }

    GameData& data() { return *GameData::getInstance(); }

    bool readLevel(const std::string& fixture, int index = 1) {
        const std::string text = test_support::readFixture("play/" + fixture);
        return !text.empty() && level.initWithLevelText(index, text, false);
    }

    // Reads the level and runs its scene; false when either could not be made.
    bool openScene(const std::string& fixture, int index = 1) {
        if (!readLevel(fixture, index)) return false;
        driver = std::make_unique<sugar::HeadlessDriver>();
        driver->runScene(GamePlayScene::createScene(&level));
        return scene() != nullptr;
    }

    // The level scene of the running scene, null when there is none.
    GamePlayScene* scene() const {
        sugar::Scene* running = sugar::Director::getInstance()->getRunningScene();
        if (!running) return nullptr;
        for (const auto& child : running->getChildren()) {
            if (auto* s = dynamic_cast<GamePlayScene*>(child)) return s;
        }
        return nullptr;
    }

    // The open popup of that class over the scene (or over the running scene), null if none.
    template <class T>
    T* popup() const {
        sugar::Node* parents[2] = {scene(), sugar::Director::getInstance()->getRunningScene()};
        for (sugar::Node* parent : parents) {
            if (!parent) continue;
            for (const auto& child : parent->getChildren()) {
                auto* p = dynamic_cast<T*>(child);
                if (p && !p->isClosing()) return p;
            }
        }
        return nullptr;
    }

    // A tap on the node's centre; false when there is no such node under root.
    bool tapNode(sugar::Node* root, const std::string& name) {
        sugar::Node* node = sugar::findChildByNameRecursive(root, name);
        if (!node) return false;
        driver->tap(pro::Util::getWorldPosition(node));
        driver->step(1);
        return true;
    }

    bool runUntil(const std::function<bool()>& condition, double seconds = kMaxSeconds) {
        return driver->runUntil(condition, seconds);
    }

    // The intro (level task dialog included) until the board takes its first move.
    bool waitForPlay() {
        return runUntil([this] { return scene() && scene()->getBoardLayer()->isWaitingForInput(); });
    }

    // A finger swap on the current board.
    void swap(const pro::IntVec2& cell, pro::Direction direction) {
        MatchGameLayer* layer = scene()->getBoardLayer();
        const pro::IntVec2 step = pro::getDirectionOffset(direction);
        const float width = layer->getCellSize().width;
        const sugar::Vec2 start = layer->getCellWorldPos(layer->getCurrentBoard(), cell);
        const sugar::Vec2 end = start + sugar::Vec2(static_cast<float>(step.y) * width, -static_cast<float>(step.x) * width);
        driver->touchBegan(0, start);
        driver->touchMoved(0, end);
        driver->touchEnded(0, end);
        driver->step(1);
    }

    void tapCell(const pro::IntVec2& cell) {
        MatchGameLayer* layer = scene()->getBoardLayer();
        driver->tap(layer->getCellWorldPos(layer->getCurrentBoard(), cell));
        driver->step(1);
    }

    struct Exit {
        bool won;
        bool toNextLevel;
    };
    std::vector<Exit> exits;
    test_support::PlayerDataScope store{"scene"};
    const std::filesystem::path& dir = store.dir();
    std::string savedRoot;
    std::shared_ptr<RecordingHost> host;
    Level level;
    std::unique_ptr<sugar::HeadlessDriver> driver;
};

}  // namespace scene_test
