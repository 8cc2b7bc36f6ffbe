// Test fixture that builds a real board headless: the engine's headless driver and a running
// scene, a Level read from a fixture level file (tests/fixtures/...), a TestBoardHost, and the
// Board of that level, initialised and enabled as the match game layer would. Tear-down deletes
// the board, the host and every pooled piece, so tests do not share pieces.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "board/Board.h"
#include "candy/CandySprite.h"
#include "candy/SpawnManager.h"
#include "engine/core/Scene.h"
#include "engine/headless/HeadlessDriver.h"
#include "level/Level.h"
#include "pro/Math.h"
#include "pro/SoundEffects.h"
#include "support/TestBoardHost.h"

namespace test_support {

// The text of a fixture file below MATCH3_FIXTURES; empty when it cannot be read.
inline std::string readFixture(const std::string& relativePath) {
    std::ifstream in(std::string(MATCH3_FIXTURES) + "/" + relativePath, std::ios::binary);
    if (!in) return std::string();
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Deletes every piece waiting in the SpawnManager pools.
inline void drainCandyPools() { SpawnManager::getInstance()->releasePooledCandies(); }

class BoardFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Without a layer the board draws from the thread's own generator: every run is the same.
        pro::Math::seed(12345);
        scene = driver.runScene();
        host = std::make_unique<TestBoardHost>(scene);
        pro::setEffectObserver([this](int number) { sounds.push_back(number); });
    }

    void TearDown() override {
        pro::setEffectObserver(nullptr);
        board.reset();
        host.reset();
        drainCandyPools();
    }

    // Reads the level file, builds board `boardIndex` of it and, with `enable`, brings it into
    // play (cells enter the board, spawn cells get their sources). False when the file or the
    // board is missing.
    bool loadBoard(const std::string& fixture, int boardIndex = 0, bool enable = true) {
        const std::string text = readFixture(fixture);
        if (text.empty() || !level.initWithLevelText(1, text, false)) return false;
        const BoardInfo* info = level.getBoardInfo(boardIndex);
        if (!info) return false;
        host->setLevel(&level);
        board = std::make_unique<Board>(*info);
        board->_layer = host.get();
        board->initWithLevel(&level);
        if (enable) host->enableBoard(board.get(), true);
        return true;
    }

    // Runs game time in whole frames of 1/60 s.
    void runSeconds(float seconds) { driver.step(static_cast<int>(std::lround(seconds * 60.0f))); }

    Cell* cell(int row, int col) const { return board->getCell(row, col); }
    CandySprite* candy(int row, int col) const { return board->getCandy(row, col); }

    sugar::HeadlessDriver driver;
    sugar::Scene* scene = nullptr;
    Level level;
    std::unique_ptr<TestBoardHost> host;
    std::unique_ptr<Board> board;
    std::vector<int> sounds;  // effect numbers asked for, in order
};

}  // namespace test_support
