// Explosions on real boards: queued groups before cascades, cascades only on a still board,
// shared pieces claimed by the largest match, the price of each group within a turn, the making
// bonus, where the special piece is made, and the order in which a group's pieces go.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <vector>

#include "board/Board.h"
#include "board/BoardHost.h"
#include "candy/CandyList.h"
#include "candy/CandySprite.h"
#include "support/BoardFixture.h"
#include "pro/Math.h"

namespace {

using pro::IntVec2;

class ExplodeCascadeTest : public test_support::BoardFixture {
protected:
    // The pieces of the given type on the board, with their squares.
    std::vector<IntVec2> findType(CandyType type) const {
        std::vector<IntVec2> found;
        for (int row = 0; row < pro::kBoardRows; ++row) {
            for (int col = 0; col < pro::kBoardCols; ++col) {
                const CandySprite* c = candy(row, col);
                if (c && c->getType() == type && !c->isDestroyed()) found.push_back({row, col});
            }
        }
        return found;
    }

    std::vector<int> labelPoints(size_t from, size_t to) const {
        std::vector<int> points;
        for (size_t i = from; i < to && i < host->labels.size(); ++i) points.push_back(host->labels[i].points);
        std::sort(points.begin(), points.end());
        return points;
    }

    bool labelAt(size_t index, int row, int col) const {
        const sugar::Vec2 p = board->getCellPos(static_cast<float>(row), static_cast<float>(col));
        const sugar::Vec2 q = host->labels.at(index).point;
        return std::abs(p.x - q.x) < 0.5f && std::abs(p.y - q.y) < 0.5f;
    }
};

bool contains(const std::vector<IntVec2>& squares, const IntVec2& pos) {
    return std::find(squares.begin(), squares.end(), pos) != squares.end();
}

// A column of six and a square share two pieces. Taken in scan order the square would claim
// them first; largest first, the column takes them and the rest of the square cannot match.
TEST_F(ExplodeCascadeTest, LargestMatchClaimsSharedPieces) {
    ASSERT_TRUE(loadBoard("match/cascade_claims.txt"));
    CandySprite* squareLeft[2] = {candy(0, 0), candy(1, 0)};
    ASSERT_TRUE(board->explodeCandies());

    for (CandySprite* c : squareLeft) {
        EXPECT_FALSE(c->isDestroyed());
        EXPECT_TRUE(c->isStanding());
    }
    const std::vector<IntVec2> rainbows = findType(CandyType::RAINBOW);
    ASSERT_EQ(rainbows.size(), 1u);
    EXPECT_EQ(rainbows[0].y, 1);
    EXPECT_EQ(host->comboCount, 1);
    // One group of six: five at the first price, one with the rainbow's making bonus.
    EXPECT_EQ(labelPoints(0, host->labels.size()), (std::vector<int>{610, 610, 610, 610, 610, 1210}));
    EXPECT_TRUE(findType(CandyType::PLANE).empty());
}

// A 3 x 3 block: the first cross (a bomb) claims five pieces, and the four left over still form
// a square, which explodes as the second group of the step at the next price.
TEST_F(ExplodeCascadeTest, LeftoverPiecesExplodeWhenTheyStillMatch) {
    ASSERT_TRUE(loadBoard("match/block.txt"));
    ASSERT_TRUE(board->explodeCandies());

    const std::vector<IntVec2> bombs = findType(CandyType::BOMB);
    const std::vector<IntVec2> planes = findType(CandyType::PLANE);
    ASSERT_EQ(bombs.size(), 1u);
    ASSERT_EQ(planes.size(), 1u);
    EXPECT_TRUE(contains({{0, 0}, {1, 0}, {2, 0}, {0, 1}, {0, 2}}, bombs[0]));
    EXPECT_TRUE(contains({{1, 1}, {2, 1}, {1, 2}, {2, 2}}, planes[0]));

    ASSERT_EQ(host->labels.size(), 9u);
    EXPECT_EQ(labelPoints(0, 5), (std::vector<int>{610, 610, 610, 610, 910}));
    EXPECT_EQ(labelPoints(5, 9), (std::vector<int>{620, 620, 620, 920}));
    EXPECT_EQ(host->comboCount, 2);
    EXPECT_EQ(host->turnScore, 4 * 610 + 910 + 3 * 620 + 920);
    EXPECT_EQ(level.score, host->turnScore);

    // The fresh special pieces settle, then stand like any piece.
    CandySprite* bomb = candy(bombs[0].x, bombs[0].y);
    EXPECT_EQ(bomb->getState(), STATE_SETTLING);
    runSeconds(0.35f);
    EXPECT_EQ(bomb->getState(), STATE_IDLE);
}

// One step prices the five at 610 (plus 600 for the rainbow), the four at 620 (plus 300), the
// three at 630; within a group plain candies go before special pieces.
TEST_F(ExplodeCascadeTest, GroupsOfOneStepArePricedInTurn) {
    ASSERT_TRUE(loadBoard("match/cascade_four.txt"));
    ASSERT_TRUE(board->explodeCandies());
    ASSERT_EQ(host->labels.size(), 12u);
    EXPECT_EQ(labelPoints(0, 5), (std::vector<int>{610, 610, 610, 610, 1210}));
    EXPECT_EQ(labelPoints(5, 9), (std::vector<int>{620, 620, 620, 920}));
    EXPECT_EQ(labelPoints(9, 12), (std::vector<int>{630, 630, 630}));
    // The blue three holds a line piece in its middle: it goes last.
    EXPECT_TRUE(labelAt(9, 5, 0));
    EXPECT_TRUE(labelAt(10, 5, 2));
    EXPECT_TRUE(labelAt(11, 5, 1));
    EXPECT_EQ(findType(CandyType::RAINBOW).size(), 1u);
    EXPECT_EQ(findType(CandyType::VERTICAL).size(), 1u);
}

// After a cascade the special piece is made at a random member of the group.
TEST_F(ExplodeCascadeTest, CascadeMakesTheSpecialPieceAtARandomMember) {
    std::set<int> columns;
    for (unsigned seed = 1; seed <= 12; ++seed) {
        board.reset();
        host->labels.clear();
        pro::Math::seed(seed);
        ASSERT_TRUE(loadBoard("match/cascade_four.txt"));
        ASSERT_TRUE(board->explodeCandies());
        const std::vector<IntVec2> lines = findType(CandyType::VERTICAL);
        ASSERT_EQ(lines.size(), 1u) << "seed " << seed;
        EXPECT_EQ(lines[0].x, 1);
        EXPECT_EQ(candy(lines[0].x, lines[0].y)->getColor(), CandyColor::GREEN);
        columns.insert(lines[0].y);
    }
    EXPECT_GE(columns.size(), 2u);
    for (int col : columns) {
        EXPECT_GE(col, 0);
        EXPECT_LE(col, 3);
    }
}

// A group queued by a swap, tap or booster goes before any cascade, and also while pieces are
// moving; cascades wait until everything has landed.
TEST_F(ExplodeCascadeTest, QueuedGroupsFirstCascadesOnlyOnAStillBoard) {
    ASSERT_TRUE(loadBoard("match/cascade_four.txt"));
    CandySprite* falling = candy(5, 2);
    falling->setState(STATE_MOVING);
    EXPECT_FALSE(board->explodeCandies());
    EXPECT_TRUE(host->labels.empty());
    EXPECT_EQ(host->comboCount, 0);

    auto* booster = new CandyList();
    booster->reason = REASON_BOOSTER;
    booster->candies.add(candy(3, 0));
    booster->candies.add(falling);  // not standing: skipped
    board->_pendingLists.add(booster);
    host->comboCount = 3;  // a booster starts a new count
    host->boosterActive = true;
    ASSERT_TRUE(board->explodeCandies());
    EXPECT_EQ(board->_pendingLists.count, 0);
    ASSERT_EQ(host->labels.size(), 1u);
    EXPECT_EQ(host->labels[0].points, 610);
    EXPECT_EQ(host->turnScore, 0);  // a booster's pieces do not count for the turn
    EXPECT_TRUE(candy(3, 0)->isDestroyed());
    EXPECT_FALSE(falling->isDestroyed());
    EXPECT_FALSE(candy(1, 0)->isDestroyed());  // the cascade waits
    // A booster's group makes no special piece.
    EXPECT_TRUE(findType(CandyType::RAINBOW).empty());

    falling->setState(STATE_IDLE);
    host->boosterActive = false;
    ASSERT_TRUE(board->explodeCandies());
    // The green four, the four reds right of the hole and the blue three, in that order.
    EXPECT_EQ(host->comboCount, 4);
    EXPECT_EQ(findType(CandyType::VERTICAL).size(), 2u);
    EXPECT_EQ(labelPoints(1, 5), (std::vector<int>{620, 620, 620, 920}));
}

TEST_F(ExplodeCascadeTest, QuietBoardExplodesNothing) {
    ASSERT_TRUE(loadBoard("match/full_board.txt"));
    EXPECT_FALSE(board->explodeCandies());
    EXPECT_TRUE(host->labels.empty());
    for (int row = 0; row < pro::kBoardRows; ++row) {
        for (int col = 0; col < pro::kBoardCols; ++col) {
            ASSERT_NE(candy(row, col), nullptr);
            EXPECT_FALSE(candy(row, col)->isReserved());
        }
    }
}

}  // namespace

namespace {

// A still board without a match is not searched again until something the search reads has
// changed; each of these changes must bring the match back on the next scan.
TEST_F(ExplodeCascadeTest, AStillBoardIsSearchedAgainWhenWhatMatchesChanges) {
    struct Change {
        const char* what;
        void (*apply)(Board& board);
    };
    // The counters are written directly here; the covers change them through changeLocks, which
    // tells the board as these do (noteCellChange refreshes the square's flags and the count).
    const Change changes[] = {
        {"the frozen cover of (0,2) melts", [](Board& b) { b.getCell(0, 2)->_explodeLock = 0; b.noteCellChange(b.getCell(0, 2)); }},
        {"the frozen cover of (2,4) melts", [](Board& b) { b.getCell(2, 4)->_explodeLock = 0; b.noteCellChange(b.getCell(2, 4)); }},
        {"the lock held on (0,6) goes", [](Board& b) { b.getCell(0, 6)->_explodeLock = 0; b.noteCellChange(b.getCell(0, 6)); }},
    };
    // G G G+ matches (a tied cover only holds the piece in place): hold it out of the match, so
    // that the board starts without one.
    const auto loadStill = [this] {
        if (!loadBoard("match/locks.txt")) return false;
        board->getCell(0, 6)->_explodeLock = 1;
        board->noteCellChange(board->getCell(0, 6));
        return true;
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        ASSERT_TRUE(loadStill());
        ASSERT_FALSE(board->explodeCandies());
        ASSERT_FALSE(board->explodeCandies());  // the unchanged board: no match again
        change.apply(*board);
        EXPECT_TRUE(board->explodeCandies());
    }
    // A piece that stops standing and stands again: the same board, the same answer.
    ASSERT_TRUE(loadStill());
    ASSERT_FALSE(board->explodeCandies());
    candy(0, 0)->setState(STATE_SETTLING);
    EXPECT_FALSE(board->explodeCandies());
}

}  // namespace
