// The coloured candy and the time bomb, and which firings of the special pieces the level counts
// in its statistics: a special piece counts when a match or a swap sets it off (and a combination
// once, for the piece that performs it), not when another piece's effect or a booster does.
#include <gtest/gtest.h>

#include <array>

#include "board/BoardHost.h"
#include "candy/SpawnManager.h"
#include "candy/FiredFixture.h"
#include "candy/kinds/TimebombCandySprite.h"
#include "level/Level.h"

namespace special_test {
namespace {

class SpecialPieceTest : public SpecialFixture {};

// A plain candy no target wants shrinks as it goes; its particles go back to their pool after
// 1 s; the piece itself leaves 0.1 s after the hit.
TEST_F(SpecialPieceTest, ColouredCandyBurstsAndGoes) {
    ASSERT_TRUE(load("open.txt"));
    CandySprite* piece = candy(2, 2);
    const float scale = piece->getScale();
    SpawnManager* pool = SpawnManager::getInstance();
    fire(piece, FUNCTION_DEFAULT);
    const int particles = pool->getPooledEffectCount(EFFECT_PIECE_DIE);  // one is out, playing
    EXPECT_EQ(count(1), 1);
    runSeconds(0.05f);
    EXPECT_LT(piece->getScale(), scale);
    EXPECT_EQ(candy(2, 2), piece);
    runSeconds(0.1f);
    EXPECT_EQ(candy(2, 2), nullptr);
    runSeconds(0.8f);
    EXPECT_EQ(pool->getPooledEffectCount(EFFECT_PIECE_DIE), particles);
    runSeconds(0.1f);
    EXPECT_EQ(pool->getPooledEffectCount(EFFECT_PIECE_DIE), particles + 1);
}

// A time bomb of three turns ticks down once per turn; the turn that takes its last one sets it
// off: the bang holds the board busy and, when it has played, the attempt is lost, even while
// other pieces are still moving.
TEST_F(SpecialPieceTest, TimeBombAtZeroLosesTheAttempt) {
    ASSERT_TRUE(load("open.txt"));
    CandyKind kind;
    kind.type = CandyType::TIMEBOMB;
    kind.color = CandyColor(2);
    kind.extra = 3;
    candy(4, 4)->destroyImmediately(true, true);
    auto* bomb = dynamic_cast<TimebombCandySprite*>(host->addNewCandy(4, 4, kind, board.get()));
    ASSERT_NE(bomb, nullptr);
    candy(0, 0)->setState(STATE_MOVING);  // the board is not at rest

    EXPECT_TRUE(bomb->updateTime());
    EXPECT_TRUE(bomb->updateTime());
    EXPECT_EQ(bomb->getExtra(), 1);
    EXPECT_EQ(count(22), 2);
    EXPECT_EQ(board->_busyCount, 0);
    EXPECT_FALSE(bomb->updateTime());
    EXPECT_EQ(board->_busyCount, 1);
    EXPECT_FALSE(level.isEnded);
    runSeconds(0.1f);
    EXPECT_EQ(board->_busyCount, 0);
    EXPECT_TRUE(level.isEnded);
    // Nothing is left to count down.
    EXPECT_FALSE(bomb->updateTime());
    EXPECT_EQ(bomb->getExtra(), 0);
    EXPECT_EQ(count(22), 3);
    candy(0, 0)->setState(STATE_IDLE);
}

// The board's new-turn step reaches every time bomb on it.
TEST_F(SpecialPieceTest, BoardCountsTimeBombsDownEveryTurn) {
    ASSERT_TRUE(load("open.txt"));
    CandyKind kind;
    kind.type = CandyType::TIMEBOMB;
    kind.color = CandyColor(2);
    kind.extra = 2;
    CandySprite* bomb = host->addNewCandy(3, 3, kind, board.get());
    ASSERT_NE(bomb, nullptr);
    board->onBeforeNewTurn();
    EXPECT_EQ(bomb->getExtra(), 1);
    board->onBeforeNewTurn();
    runSeconds(0.1f);
    EXPECT_TRUE(level.isEnded);
    // Hit, it goes like a plain candy with its own tick first.
    sounds.clear();
    fire(bomb, FUNCTION_DEFAULT);
    ASSERT_GE(sounds.size(), 2u);
    EXPECT_EQ(sounds[0], 22);
    EXPECT_EQ(sounds[1], 1);
}

using Counts = std::array<int, 5>;  // line, bomb, rainbow, (always 0), plane

TEST_F(SpecialPieceTest, FiredPiecesCountAsTheStatisticsSay) {
    struct Case {
        const char* name;
        ConvertType piece;
        int function;
        ExplosionReason reason;
        Counts counts;
    };
    const Case cases[] = {
        {"line by a match", CONVERT_HORIZONTAL, FUNCTION_DEFAULT, REASON_MATCH, {1, 0, 0, 0, 0}},
        {"line by a sweep", CONVERT_HORIZONTAL, FUNCTION_DEFAULT, REASON_LINE, {0, 0, 0, 0, 0}},
        {"line turned across", CONVERT_HORIZONTAL, FUNCTION_CLEAR_COLUMN, REASON_MATCH, {0, 0, 0, 0, 0}},
        {"vertical turned across", CONVERT_VERTICAL, FUNCTION_CLEAR_ROW, REASON_MATCH, {0, 0, 0, 0, 0}},
        {"vertical with a line", CONVERT_VERTICAL, FUNCTION_ROW_AND_COLUMN, REASON_EFFECT, {1, 0, 0, 0, 0}},
        {"line with a bomb", CONVERT_HORIZONTAL, FUNCTION_BOMB_LINES_COLUMN, REASON_LINE, {0, 1, 0, 0, 0}},
        {"absorbed line", CONVERT_HORIZONTAL, FUNCTION_NONE, REASON_MATCH, {0, 0, 0, 0, 0}},
        {"bomb by a match", CONVERT_BOMB, FUNCTION_DEFAULT, REASON_MATCH, {0, 1, 0, 0, 0}},
        {"bomb by a booster", CONVERT_BOMB, FUNCTION_DEFAULT, REASON_BOOSTER, {0, 0, 0, 0, 0}},
        {"two bombs", CONVERT_BOMB, FUNCTION_BIG_BOMB, REASON_LINE, {0, 1, 0, 0, 0}},
        {"bomb with a line", CONVERT_BOMB, FUNCTION_BOMB_LINES_ROW, REASON_MATCH, {0, 1, 0, 0, 0}},
        {"rainbow by a match", CONVERT_RAINBOW, FUNCTION_DEFAULT, REASON_MATCH, {0, 0, 1, 0, 0}},
        {"rainbow by a booster", CONVERT_RAINBOW, FUNCTION_DEFAULT, REASON_BOOSTER, {0, 0, 0, 0, 0}},
        {"two rainbows by a booster", CONVERT_RAINBOW, FUNCTION_CLEAR_BOARD, REASON_BOOSTER, {0, 0, 1, 0, 0}},
        {"rainbow by a sweep", CONVERT_RAINBOW, FUNCTION_DEFAULT, REASON_LINE, {0, 0, 0, 0, 0}},
        {"plane by a match", CONVERT_PLANE, FUNCTION_DEFAULT, REASON_MATCH, {0, 0, 0, 0, 1}},
        {"two planes", CONVERT_PLANE, FUNCTION_BIG_PLANE, REASON_MATCH, {0, 0, 0, 0, 1}},
        {"plane by a blast", CONVERT_PLANE, FUNCTION_DEFAULT, REASON_LINE, {0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(load("open.txt"));
        fire(place(c.piece, CandyColor(1), IntVec2(4, 4)), c.function, c.reason);
        Counts counts;
        for (int i = 0; i < 5; ++i) counts[i] = level.statistics.activeElems[i];
        EXPECT_EQ(counts, c.counts);
        runSeconds(4.0f);  // let the effect play out: it sets off no other special piece here
        for (int i = 0; i < 5; ++i) counts[i] = level.statistics.activeElems[i];
        EXPECT_EQ(counts, c.counts);
    }
}

}  // namespace
}  // namespace special_test
