// The end of a level on the real layer: a win on the last move, also by work that goes on after
// it (delayed lines, a surfacing ground), out of moves means failed, bonus time turning the moves
// left into line pieces, the skip's lump sum and purse, and bonus time on a board where nothing
// can take the moves left.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/FileUtils.h"
#include "engine/core/LayoutNode.h"
#include "support/LayerFixture.h"

namespace play_test {
namespace {

class LayerEndTest : public LayerFixture {};

// The last move lines up the three reds the level wants. The reds count for their target only
// when they reach the target bar, after the board has refilled: the turn stays open and the end
// check waits for them, so the level is won, not failed for want of moves.
TEST_F(LayerEndTest, WinOnTheLastMoveIsAWin) {
    ASSERT_TRUE(loadLevel("last_move_win.txt"));
    ASSERT_TRUE(startPlay());
    drag(IntVec2(2, 1), pro::DIR_DOWN);

    ASSERT_TRUE(runUntilState(MatchGameLayer::PLAY_WON));
    EXPECT_EQ(playScene->failures, 0);
    EXPECT_TRUE(level.isSuccess());
    EXPECT_EQ(level.remaining, 0);
    EXPECT_EQ(playScene->bonusStarts, 1);
    EXPECT_FALSE(playScene->bottomBarShown);
    EXPECT_TRUE(GameState::_isEnded);
    EXPECT_FALSE(GameState::_isBonusTime);
}

// Assets read from another root for the life of the object; the layouts read meanwhile are
// forgotten on both sides, so no other test sees them.
class AssetRootForTest {
public:
    explicit AssetRootForTest(const std::string& root) : saved_(sugar::FileUtils::getInstance().getAssetRoot()) {
        sugar::FileUtils::getInstance().setAssetRoot(root);
        sugar::LayoutNode::clearCache();
    }
    ~AssetRootForTest() {
        sugar::FileUtils::getInstance().setAssetRoot(saved_);
        sugar::LayoutNode::clearCache();
    }
    AssetRootForTest(const AssetRootForTest&) = delete;
    AssetRootForTest& operator=(const AssetRootForTest&) = delete;

private:
    std::string saved_;
};

// The last move's work may go on after its pieces have come to rest: a bomb swapped with a line
// piece sets off its rows and columns only after a pause, and a ground whose last ice cookie
// breaks surfaces and plays its "explode" (one second, from the fixtures' layout) while the board
// around it stands quiet, before it leaves for the target bar. The end check waits for both, for
// it is that delayed work that meets the level's target: a win, not a loss.
TEST_F(LayerEndTest, DelayedWorkOfTheLastMoveWinsTheLevel) {
    struct Case {
        const char* fixture;
        IntVec2 cell;
        pro::Direction direction;
    };
    const Case cases[] = {
        {"last_move_bomb_lines.txt", {1, 1}, pro::DIR_RIGHT},
        {"last_move_ground.txt", {2, 1}, pro::DIR_DOWN},
    };
    const AssetRootForTest assets(std::string(MATCH3_FIXTURES) + "/play/assets");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        ASSERT_TRUE(loadLevel(c.fixture));
        ASSERT_TRUE(startPlay());
        EXPECT_FALSE(level.isSuccess());
        drag(c.cell, c.direction);

        // The delayed work starts while the move is played out.
        ASSERT_TRUE(driver.runUntil([&] { return board()->_delayedCount > 0; }, 2.0));
        ASSERT_TRUE(runUntilState(MatchGameLayer::PLAY_WON));
        EXPECT_EQ(playScene->failures, 0);
        EXPECT_TRUE(level.isSuccess());
        EXPECT_EQ(level.remaining, 0);
        EXPECT_EQ(playScene->bonusStarts, 1);

        dropLayer();
        test_support::drainCandyPools();
        clearGameState();
        playScene->bonusStarts = 0;
    }
}

// The last move scores but leaves the target short: the scene hears of the failure once and
// pauses; the layer reports the attempt failed.
TEST_F(LayerEndTest, OutOfMovesMeansFailed) {
    ASSERT_TRUE(loadLevel("last_move_short.txt"));
    ASSERT_TRUE(startPlay());
    drag(IntVec2(2, 1), pro::DIR_DOWN);

    ASSERT_TRUE(runUntilState(MatchGameLayer::PLAY_FAILED));
    EXPECT_EQ(playScene->failures, 1);
    EXPECT_TRUE(GameState::_isPaused);
    EXPECT_FALSE(GameState::_isEnded);
    EXPECT_EQ(level.remaining, 0);

    // Bought moves let play go on.
    level.incRemainMove(5);
    GameState::_isPaused = false;
    ASSERT_TRUE(waitForInput());
    EXPECT_EQ(layer->getPlayState(), MatchGameLayer::PLAY_RUNNING);
    EXPECT_EQ(playScene->failures, 1);
}

// Won on a board that does not refill: each move left flies to a plain candy and turns it into
// a line piece (1200 points with a label, 1500 without); then the line pieces go off and bonus
// time ends. A move-limited level spends one move per flight (four moves: four pieces); a timed
// level five seconds (12 s left: (12 - 1) / 5 + 1 = 3 pieces; 10 s left, a multiple of five,
// exactly 2).
TEST_F(LayerEndTest, BonusTimeTurnsMovesLeftIntoLinePieces) {
    struct Case {
        const char* name;
        bool timed;
        int leftAtBonus;  // moves, or seconds for a timed level
        int linePieces;
    };
    for (const Case& c : {Case{"moves", false, 4, 4}, Case{"seconds", true, 12, 3},
                          Case{"seconds on a multiple of five", true, 10, 2}}) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(loadLevel("bonus_board.txt"));
        if (c.timed) {
            level.usesMoves = false;
            level.remaining = 100;
        }
        ASSERT_TRUE(startPlay());
        int leftAtStart = -1;
        int scoreAtStart = -1;
        playScene->onBonusStart = [&] {
            if (c.timed) level.remaining = c.leftAtBonus;
            leftAtStart = level.remaining;
            scoreAtStart = level.score;
        };
        drag(IntVec2(2, 1), pro::DIR_DOWN);
        ASSERT_TRUE(runUntilState(MatchGameLayer::PLAY_BONUS));
        EXPECT_EQ(countOfTypes({CandyType::HORIZONTAL, CandyType::VERTICAL}), 0);

        // The flights hold the board until the last one has landed.
        ASSERT_TRUE(driver.runUntil([&] { return level.remaining == 0; }, 10.0));
        EXPECT_GT(board()->_busyCount, 0);
        ASSERT_TRUE(driver.runUntil([&] { return board()->_busyCount == 0; }, 10.0));
        ASSERT_EQ(leftAtStart, c.leftAtBonus);
        EXPECT_EQ(countOfTypes({CandyType::HORIZONTAL, CandyType::VERTICAL}), c.linePieces);
        EXPECT_EQ(level.score, scoreAtStart + c.linePieces * (1200 + 1500));

        ASSERT_TRUE(runUntilState(MatchGameLayer::PLAY_WON));
        EXPECT_EQ(countOfTypes({CandyType::HORIZONTAL, CandyType::VERTICAL}), 0);
        EXPECT_FALSE(playScene->characterShown);
        EXPECT_GT(level.score, scoreAtStart + c.linePieces * (1200 + 1500));

        playScene->onBonusStart = nullptr;
        dropLayer();
        test_support::drainCandyPools();
        clearGameState();
    }
}

// Skipping at the start of bonus time, with two line pieces on the board and seven moves left,
// adds (2 + 7) x 10000 points and 1-4 coins per move to the starting purse: 20 coins for the
// player's newest level, none for an older one or a challenge level. The moves stay unused.
TEST_F(LayerEndTest, SkipPaysSpecialsAndMovesAtOnce) {
    struct Case {
        const char* name;
        int topLevel;
        bool challenge;
        int purse;
    };
    const Case cases[] = {
        {"newest level", 4, false, 20},
        {"older level", 9, false, 0},
        {"challenge level", 4, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(loadLevel("bonus_strong_pieces.txt", 4, c.challenge));
        playScene->topLevel = c.topLevel;
        ASSERT_TRUE(startPlay());
        int specials = -1;
        int moves = -1;
        int score = -1;
        int purse = -1;
        playScene->onBonusStart = [&] {
            specials = countOfTypes({CandyType::HORIZONTAL, CandyType::VERTICAL});
            moves = level.remaining;
            score = level.score;
            purse = level.bonusCoins;
            layer->endBonusTime(true);
        };
        drag(IntVec2(2, 1), pro::DIR_DOWN);
        ASSERT_TRUE(runUntilState(MatchGameLayer::PLAY_WON));

        EXPECT_EQ(specials, 2);
        EXPECT_EQ(moves, 7);
        EXPECT_EQ(purse, c.purse);
        EXPECT_EQ(level.score, score + (2 + 7) * 10000);
        EXPECT_GE(level.bonusCoins, c.purse + 7 * 1);
        EXPECT_LE(level.bonusCoins, c.purse + 7 * 4);
        EXPECT_FALSE(playScene->characterShown);
        // Nothing of bonus time runs after the skip.
        driver.step(120);
        EXPECT_EQ(level.remaining, 7);
        EXPECT_EQ(countOfTypes({CandyType::HORIZONTAL, CandyType::VERTICAL}), 2);

        playScene->onBonusStart = nullptr;
        dropLayer();
        test_support::drainCandyPools();
        clearGameState();
    }
}

// Won with moves left on a board where no plain candy can take a move and no special piece can
// go off (only stones; candies under frozen covers; a line piece held by a chain): bonus time
// ends by itself instead of holding the board for ever, and the moves stay.
TEST_F(LayerEndTest, BonusTimeWithNothingToDoEnds) {
    for (const char* fixture : {"bonus_stuck_stones.txt", "bonus_stuck_frozen.txt", "bonus_stuck_chained.txt"}) {
        SCOPED_TRACE(fixture);
        ASSERT_TRUE(loadLevel(fixture));
        ASSERT_TRUE(startPlay());
        drag(IntVec2(1, 1), pro::DIR_DOWN);

        ASSERT_TRUE(runUntilState(MatchGameLayer::PLAY_WON, 20.0));
        EXPECT_EQ(level.remaining, 4);
        EXPECT_EQ(playScene->bonusStarts, 1);

        dropLayer();
        test_support::drainCandyPools();
        clearGameState();
        playScene->bonusStarts = 0;
    }
}

}  // namespace
}  // namespace play_test
