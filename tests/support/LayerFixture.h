// Test fixture that plays a real MatchGameLayer headless: the engine's headless driver, a level
// read from a fixture file, the layer placed in the running scene as the level scene places it,
// and a TestGamePlayScene. Moves are made as a finger makes them (touch at the cell centre, move
// by a cell, lift), then frames run until the layer waits for input again.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "board/Board.h"
#include "board/Cell.h"
#include "candy/CandySprite.h"
#include "engine/core/Scene.h"
#include "engine/headless/HeadlessDriver.h"
#include "level/Level.h"
#include "pro/GameState.h"
#include "play/MatchGameLayer.h"
#include "pro/Direction.h"
#include "support/BoardFixture.h"
#include "support/TestGamePlayScene.h"

namespace play_test {

using pro::IntVec2;

inline void clearGameState() {
    GameState::_isPaused = false;
    GameState::_isEnded = false;
    GameState::_isBonusTime = false;
}

class LayerFixture : public ::testing::Test {
protected:
    static constexpr double kMaxSecondsToSettle = 30.0;  // game time, never reached by a sound level
    static constexpr unsigned kSeed = 12345;

    void SetUp() override {
        clearGameState();
        scene = driver.runScene();
        playScene = std::make_unique<test_support::TestGamePlayScene>(scene);
    }

    void TearDown() override {
        dropLayer();
        playScene.reset();
        test_support::drainCandyPools();
        clearGameState();
    }

    // Reads the fixture level (level number `index`) and builds the layer on it, centred on the
    // screen as the level scene places it. False when the file or the layer could not be made.
    bool loadLevel(const std::string& fixture, int index = 1, bool challenge = false) {
        const std::string text = test_support::readFixture("play/" + fixture);
        if (text.empty() || !level.initWithLevelText(index, text, challenge)) return false;
        playScene->setLevel(&level);
        layer = MatchGameLayer::create(&level, playScene.get(), attemptSeed);
        if (!layer) return false;
        layer->setPosition(360.0f, 640.0f);
        scene->addChild(layer);
        return true;
    }

    void dropLayer() {
        if (!layer) return;
        layer->removeFromParent(true);
        layer.reset();
    }

    // The intro, then frames until the first move is taken. The start callback is the scene's
    // start of play: it clears the three game flags.
    bool startPlay() {
        layer->startLevel([] { clearGameState(); });
        return waitForInput();
    }

    bool waitForInput(double maxSeconds = kMaxSecondsToSettle) {
        return driver.runUntil([this] { return layer->isWaitingForInput(); }, maxSeconds);
    }

    bool runUntilState(MatchGameLayer::PlayState state, double maxSeconds = kMaxSecondsToSettle) {
        return driver.runUntil([this, state] { return layer->getPlayState() == state; }, maxSeconds);
    }

    Board* board() const { return layer->getCurrentBoard(); }
    CandySprite* candy(int row, int col) const { return board()->getCandy(row, col); }
    sugar::Vec2 cellWorld(const IntVec2& cell) const { return layer->getCellWorldPos(board(), cell); }

    // A finger on the cell's centre, dragged `cells` cell widths towards the direction, lifted;
    // the gesture is delivered in the frame this runs.
    void drag(const IntVec2& cell, pro::Direction direction, float cells = 1.0f) {
        const IntVec2 step = pro::getDirectionOffset(direction);
        const float width = layer->getCellSize().width * cells;
        // Rows grow downwards on the board, y grows upwards on the screen.
        const sugar::Vec2 offset(static_cast<float>(step.y) * width, -static_cast<float>(step.x) * width);
        const sugar::Vec2 start = cellWorld(cell);
        driver.touchBegan(0, start);
        driver.touchMoved(0, start + offset);
        driver.touchEnded(0, start + offset);
        driver.step(1);
    }

    void tap(const IntVec2& cell) {
        driver.tap(cellWorld(cell));
        driver.step(1);
    }

    // A move that scores, found as the player would see it: the first legal swap in row-major
    // order, trying right before down. False when the board has none.
    bool findLegalSwap(IntVec2& cell, pro::Direction& direction) const {
        for (int row = 0; row < pro::kBoardRows; ++row) {
            for (int col = 0; col < pro::kBoardCols; ++col) {
                for (pro::Direction d : {pro::DIR_RIGHT, pro::DIR_DOWN}) {
                    CandySprite* partner = nullptr;
                    if (board()->canSwapCandies(IntVec2(row, col), d, &partner, false, false, nullptr) > 0) {
                        cell = IntVec2(row, col);
                        direction = d;
                        return true;
                    }
                }
            }
        }
        return false;
    }

    // Every piece of the current board as text (type and colour per cell, covers and floors
    // counted), with the score and the moves left.
    std::string snapshot() const {
        std::ostringstream out;
        for (int row = 0; row < pro::kBoardRows; ++row) {
            for (int col = 0; col < pro::kBoardCols; ++col) {
                const CandySprite* c = candy(row, col);
                out << (c ? c->getTypeValue() : 0) << '/' << (c ? toInt(c->getColor()) : 0);
                if (const CandySprite* floor = board()->getBottomCandy(row, col)) out << 'b' << floor->getTypeValue();
                if (const auto* tops = board()->getTopCandies(row, col)) out << 't' << tops->count;
                out << ' ';
            }
            out << '\n';
        }
        out << "score " << level.score << " moves " << level.remaining;
        return out.str();
    }

    int countOfTypes(std::initializer_list<CandyType> types) const {
        int count = 0;
        for (int row = 0; row < pro::kBoardRows; ++row) {
            for (int col = 0; col < pro::kBoardCols; ++col) {
                const CandySprite* c = candy(row, col);
                if (!c || !c->isAlive()) continue;
                for (CandyType type : types) {
                    if (c->getType() == type) ++count;
                }
            }
        }
        return count;
    }

    // Every draw of the attempt comes from the layer's generator, started with this seed.
    unsigned attemptSeed = kSeed;
    sugar::HeadlessDriver driver;
    sugar::Scene* scene = nullptr;
    Level level;
    std::unique_ptr<test_support::TestGamePlayScene> playScene;
    sugar::RefPtr<MatchGameLayer> layer;
};

}  // namespace play_test
