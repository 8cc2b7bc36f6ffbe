// Two special pieces swapped together: every row of the combination table, seen on a real board
// right after the swap's group has exploded. The board's part is to set the functions and the
// rainbow's target colour, destroy the piece that carries the effect and take the absorbed one
// away at once; what the effects then do belongs to the pieces.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "board/Board.h"
#include "candy/CandyList.h"
#include "candy/CandySprite.h"
#include "candy/kinds/RainbowCandySprite.h"
#include "support/BoardFixture.h"

namespace {

using pro::IntVec2;

// What becomes of a piece of the pair.
enum Fate {
    kUntouched,  // left for the rainbow's sweep to take
    kDestroyed,  // destroyed: it carries the effect
    kRemoved,    // taken off its square at once, without an effect of its own
};

struct ComboCase {
    const char* name;
    IntVec2 a;  // the moved piece
    pro::Direction dir;
    int functionA, functionB;
    Fate fateA, fateB;
    CandyColor rainbowColor;  // the target colour set on the rainbow of the pair (NONE: no rainbow)
};

// In match/combos.txt the moved piece is red and its partner green.
const ComboCase kCases[] = {
    {"plain + rainbow", {6, 0}, pro::DIR_RIGHT, 0, 0, kUntouched, kDestroyed, CandyColor::RED},
    {"rainbow + plain", {6, 3}, pro::DIR_RIGHT, 0, 0, kDestroyed, kUntouched, CandyColor::GREEN},
    {"plane + plane", {0, 0}, pro::DIR_RIGHT, FUNCTION_BIG_PLANE, 0, kDestroyed, kRemoved, CandyColor::NONE},
    {"plane + horizontal", {0, 3}, pro::DIR_RIGHT, FUNCTION_CLEAR_ROW, FUNCTION_NONE, kDestroyed, kRemoved,
     CandyColor::NONE},
    {"plane + vertical", {1, 0}, pro::DIR_RIGHT, FUNCTION_CLEAR_COLUMN, FUNCTION_NONE, kDestroyed, kRemoved,
     CandyColor::NONE},
    {"horizontal + plane", {0, 6}, pro::DIR_RIGHT, FUNCTION_NONE, FUNCTION_CLEAR_ROW, kRemoved, kDestroyed,
     CandyColor::NONE},
    {"vertical + plane", {1, 3}, pro::DIR_RIGHT, FUNCTION_NONE, FUNCTION_CLEAR_COLUMN, kRemoved, kDestroyed,
     CandyColor::NONE},
    {"plane + bomb", {1, 6}, pro::DIR_RIGHT, FUNCTION_BOMB, FUNCTION_NONE, kDestroyed, kRemoved, CandyColor::NONE},
    {"bomb + plane", {2, 0}, pro::DIR_RIGHT, FUNCTION_NONE, FUNCTION_BOMB, kRemoved, kDestroyed, CandyColor::NONE},
    {"plane + rainbow", {2, 3}, pro::DIR_RIGHT, 0, FUNCTION_PLANE, kUntouched, kDestroyed, CandyColor::RED},
    {"horizontal + rainbow", {2, 6}, pro::DIR_RIGHT, 0, FUNCTION_CLEAR_ROW, kUntouched, kDestroyed, CandyColor::RED},
    {"bomb + rainbow", {3, 0}, pro::DIR_RIGHT, 0, FUNCTION_BOMB, kUntouched, kDestroyed, CandyColor::RED},
    {"rainbow + plane", {3, 3}, pro::DIR_RIGHT, FUNCTION_PLANE, 0, kDestroyed, kUntouched, CandyColor::GREEN},
    {"rainbow + horizontal", {3, 6}, pro::DIR_RIGHT, FUNCTION_CLEAR_ROW, 0, kDestroyed, kUntouched,
     CandyColor::GREEN},
    {"rainbow + bomb", {4, 0}, pro::DIR_RIGHT, FUNCTION_BOMB, 0, kDestroyed, kUntouched, CandyColor::GREEN},
    {"horizontal + vertical", {4, 3}, pro::DIR_RIGHT, FUNCTION_ROW_AND_COLUMN, 0, kDestroyed, kRemoved,
     CandyColor::NONE},
    {"line + bomb along a row", {4, 6}, pro::DIR_RIGHT, FUNCTION_BOMB_LINES_ROW, FUNCTION_NONE, kDestroyed, kRemoved,
     CandyColor::NONE},
    {"line + bomb along a column", {6, 6}, pro::DIR_DOWN, FUNCTION_BOMB_LINES_COLUMN, FUNCTION_NONE, kDestroyed,
     kRemoved, CandyColor::NONE},
    {"bomb + line along a row", {5, 0}, pro::DIR_RIGHT, FUNCTION_BOMB_LINES_ROW, FUNCTION_NONE, kDestroyed, kRemoved,
     CandyColor::NONE},
    {"bomb + bomb", {5, 3}, pro::DIR_RIGHT, FUNCTION_BIG_BOMB, FUNCTION_NONE, kDestroyed, kRemoved,
     CandyColor::NONE},
    {"rainbow + rainbow", {5, 6}, pro::DIR_RIGHT, FUNCTION_CLEAR_BOARD, FUNCTION_NONE, kDestroyed, kRemoved,
     CandyColor::NONE},
};

class ExplodeCombinationTest : public test_support::BoardFixture,
                               public ::testing::WithParamInterface<ComboCase> {};

void expectFate(const Board& board, const CandySprite* piece, const IntVec2& square, Fate fate) {
    switch (fate) {
    case kUntouched:
        EXPECT_FALSE(piece->isDestroyed());
        EXPECT_EQ(board.getCandy(square), piece);
        break;
    case kDestroyed:
        EXPECT_TRUE(piece->isDestroyed());
        EXPECT_EQ(piece->getState(), STATE_DYING);
        EXPECT_EQ(board.getCandy(square), piece);  // it goes when its effect has played
        break;
    case kRemoved:
        EXPECT_TRUE(piece->isDestroyed());
        EXPECT_NE(board.getCandy(square), piece);
        break;
    }
}

TEST_P(ExplodeCombinationTest, SetsTheFunctionsItNames) {
    const ComboCase& c = GetParam();
    ASSERT_TRUE(loadBoard("match/combos.txt"));
    IntVec2 other;
    ASSERT_TRUE(board->getNeighborPos(c.a, c.dir, &other));
    CandySprite* a = candy(c.a.x, c.a.y);
    CandySprite* b = candy(other.x, other.y);
    ASSERT_TRUE(a && b);

    ASSERT_EQ(board->canSwapCandies(c.a, c.dir, nullptr, true, true, nullptr), 10);
    ASSERT_EQ(board->_pendingLists.count, 1);
    ASSERT_TRUE(board->explodeCandies());
    EXPECT_EQ(board->_pendingLists.count, 0);

    EXPECT_EQ(a->getFunction(), c.functionA);
    EXPECT_EQ(b->getFunction(), c.functionB);
    expectFate(*board, a, c.a, c.fateA);
    expectFate(*board, b, other, c.fateB);
    for (CandySprite* piece : {a, b}) {
        if (piece->getType() != CandyType::RAINBOW || c.rainbowColor == CandyColor::NONE) continue;
        EXPECT_EQ(static_cast<RainbowCandySprite*>(piece)->getTargetColor(), c.rainbowColor);
    }
    // A merged pair is no match: no special piece is made and no price is added to the turn.
    EXPECT_EQ(host->turnScore, 0);
}

INSTANTIATE_TEST_SUITE_P(EveryPair, ExplodeCombinationTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ComboCase>& info) {
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p) {
                                 if (std::isalnum(static_cast<unsigned char>(*p))) {
                                     name += *p;
                                 } else if (*p == '+') {
                                     name += "with";
                                 } else if (!name.empty() && name.back() != '_') {
                                     name += '_';
                                 }
                             }
                             return name;
                         });

// A pair that is not in the table is no combination: the group explodes as an ordinary one.
TEST_F(ExplodeCombinationTest, PairOutsideTheTableIsNotMerged) {
    ASSERT_TRUE(loadBoard("match/combos.txt"));
    CandyList pair;
    pair.candies.add(candy(6, 0));  // plain red
    pair.candies.add(candy(7, 6));  // green bomb
    EXPECT_FALSE(board->explodeSpecialCandies(pair, 610));
    EXPECT_FALSE(candy(6, 0)->isDestroyed());
    EXPECT_EQ(candy(7, 6)->getFunction(), 0);

    CandyList single;
    single.candies.add(candy(0, 0));
    EXPECT_FALSE(board->explodeSpecialCandies(single, 610));
}

}  // namespace
