// Swap legality on real boards: refused swaps, allowed swaps that match nothing, matches on
// either side, combinations of special pieces, the groups a committed swap queues, the
// descriptor the hint reads, and that a test without commit leaves the board exactly as it was.
#include <gtest/gtest.h>

#include <vector>

#include "board/Board.h"
#include "board/Cell.h"
#include "candy/CandyList.h"
#include "candy/CandySprite.h"
#include "support/BoardFixture.h"
#include "support/ProbeCandy.h"

namespace {

using pro::IntVec2;

class SwapLegalityTest : public test_support::BoardFixture {
protected:
    int trySwap(IntVec2 pos, pro::Direction dir, CandySprite** partner = nullptr, bool commit = false,
                bool fromUser = false, int* descriptor = nullptr) {
        return board->canSwapCandies(pos, dir, partner, commit, fromUser, descriptor);
    }

    void clearPending() {
        for (CandyList* group : board->_pendingLists) delete group;
        board->_pendingLists.clear();
    }
};

// Everything a swap test could change: every slot, and each piece's square, state and flags.
struct BoardSnapshot {
    struct Piece {
        CandySprite* candy;
        int row, col, state, convertType;
        bool reserved;
        bool operator==(const Piece&) const = default;
    };
    std::vector<Piece> pieces;
    int pending = 0;
    int uid = 0;

    static BoardSnapshot take(const Board& board) {
        BoardSnapshot s;
        for (int row = 0; row < pro::kBoardRows; ++row) {
            for (int col = 0; col < pro::kBoardCols; ++col) {
                CandySprite* c = board._candies[row][col];
                s.pieces.push_back(c ? Piece{c, c->getRow(), c->getCol(), c->getState(), c->getConvertType(),
                                             c->isReserved()}
                                     : Piece{nullptr, -1, -1, -1, -1, false});
            }
        }
        s.pending = board._pendingLists.count;
        s.uid = CandyList::getLastUid();
        return s;
    }
    bool operator==(const BoardSnapshot&) const = default;
};

TEST_F(SwapLegalityTest, RefusedSwaps) {
    ASSERT_TRUE(loadBoard("match/swaps.txt"));
    struct Case {
        const char* why;
        IntVec2 pos;
        int dir;
    } cases[] = {
        {"no piece to move", {7, 3}, pro::DIR_RIGHT},
        {"no partner to swap with", {5, 4}, pro::DIR_RIGHT},
        {"partner cell missing", {8, 0}, pro::DIR_RIGHT},
        {"partner off the grid", {0, 8}, pro::DIR_RIGHT},
        {"off the grid", {-1, 0}, pro::DIR_DOWN},
        {"partner cell tied", {5, 7}, pro::DIR_LEFT},
        {"own cell tied", {5, 6}, pro::DIR_RIGHT},
        {"partner does not move (stone)", {7, 1}, pro::DIR_RIGHT},
        {"stone does not move", {7, 2}, pro::DIR_LEFT},
        {"not a single direction", {0, 0}, pro::DIR_RIGHT | pro::DIR_DOWN},
        {"no direction: nothing explodes by itself", {0, 0}, pro::DIR_NONE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        CandySprite* partner = candy(0, 0);
        EXPECT_EQ(trySwap(c.pos, static_cast<pro::Direction>(c.dir), &partner, true, true), -1);
        EXPECT_EQ(partner, nullptr);
        EXPECT_EQ(board->_pendingLists.count, 0);
    }
}

TEST_F(SwapLegalityTest, AllowedSwapsAndWhatTheyProduce) {
    ASSERT_TRUE(loadBoard("match/swaps.txt"));
    struct Case {
        const char* why;
        IntVec2 pos;
        pro::Direction dir;
        int value;
    } cases[] = {
        {"two plain candies that match nothing", {7, 0}, pro::DIR_RIGHT, 0},
        {"a three where the first piece arrives", {0, 0}, pro::DIR_RIGHT, 3},
        {"the same swap seen from the partner", {0, 1}, pro::DIR_LEFT, 3},
        {"a four on one side and a three on the other", {2, 2}, pro::DIR_DOWN, 4},
        {"a rainbow with a plain candy", {5, 0}, pro::DIR_RIGHT, 10},
        {"a plain candy with a rainbow", {5, 1}, pro::DIR_LEFT, 10},
        {"two line pieces", {5, 3}, pro::DIR_RIGHT, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        CandySprite* partner = nullptr;
        IntVec2 other;
        ASSERT_TRUE(board->getNeighborPos(c.pos, c.dir, &other));
        EXPECT_EQ(trySwap(c.pos, c.dir, &partner), c.value);
        EXPECT_EQ(partner, candy(other.x, other.y));
    }
}

// Without commit nothing changes, whatever the swap finds: not a slot, not a square, not a
// flag, no group queued and no group number used.
TEST_F(SwapLegalityTest, TestWithoutCommitLeavesTheBoardAsItWas) {
    for (const char* fixture : {"match/swaps.txt", "match/combos.txt", "match/swap_rainbow.txt"}) {
        SCOPED_TRACE(fixture);
        board.reset();
        ASSERT_TRUE(loadBoard(fixture));
        const BoardSnapshot before = BoardSnapshot::take(*board);
        for (int row = 0; row < pro::kBoardRows; ++row) {
            for (int col = 0; col < pro::kBoardCols; ++col) {
                for (pro::Direction dir : pro::kDirections4) {
                    int descriptor[8];
                    trySwap(IntVec2(row, col), dir, nullptr, false, true, descriptor);
                    trySwap(IntVec2(row, col), dir, nullptr, false, false, nullptr);
                }
            }
        }
        int values[Board::kSwapValueCount];
        int order[Board::kSwapValueCount];
        board->getSwapPossibilities(values, order);
        EXPECT_TRUE(BoardSnapshot::take(*board) == before);
    }
}

TEST_F(SwapLegalityTest, CommitQueuesOneGroupPerMatchingSide) {
    ASSERT_TRUE(loadBoard("match/swaps.txt"));
    CandySprite* a = candy(2, 2);  // yellow, moves down
    CandySprite* b = candy(3, 2);  // blue, moves up into the row of blues
    ASSERT_EQ(trySwap(IntVec2(2, 2), pro::DIR_DOWN, nullptr, true, true), 4);
    ASSERT_EQ(board->_pendingLists.count, 2);

    // First the side at the first position: the blue four, led by the piece that arrives there.
    const CandyList* four = board->_pendingLists[0];
    EXPECT_EQ(four->convertType, CONVERT_VERTICAL);
    EXPECT_TRUE(four->keepFirst);
    EXPECT_EQ(four->reason, REASON_MATCH);
    ASSERT_EQ(four->candies.count, 4);
    EXPECT_EQ(four->candies[0], b);
    EXPECT_EQ(four->candies[1], candy(2, 0));
    EXPECT_EQ(four->candies[3], candy(2, 3));
    const CandyList* three = board->_pendingLists[1];
    EXPECT_EQ(three->convertType, CONVERT_NONE);
    ASSERT_EQ(three->candies.count, 3);
    EXPECT_EQ(three->candies[0], a);
    EXPECT_NE(four->uid, three->uid);

    // The test put the pieces back: the real exchange is the swap animation's.
    EXPECT_EQ(candy(2, 2), a);
    EXPECT_EQ(a->getPos(), IntVec2(2, 2));
    clearPending();

    // fromUser is what keepFirst carries: a cascade-like caller gets a random special square.
    ASSERT_EQ(trySwap(IntVec2(2, 2), pro::DIR_DOWN, nullptr, true, false), 4);
    ASSERT_EQ(board->_pendingLists.count, 2);
    EXPECT_FALSE(board->_pendingLists[0]->keepFirst);
    clearPending();

    // A swap that matches nothing queues nothing.
    EXPECT_EQ(trySwap(IntVec2(7, 0), pro::DIR_RIGHT, nullptr, true, true), 0);
    EXPECT_EQ(board->_pendingLists.count, 0);
}

TEST_F(SwapLegalityTest, CommittedCombinationIsOneGroupOfBothPieces) {
    ASSERT_TRUE(loadBoard("match/swaps.txt"));
    CandySprite* line = candy(5, 3);
    CandySprite* other = candy(5, 4);
    ASSERT_EQ(trySwap(IntVec2(5, 3), pro::DIR_RIGHT, nullptr, true, true), 10);
    ASSERT_EQ(board->_pendingLists.count, 1);
    const CandyList* pair = board->_pendingLists[0];
    ASSERT_EQ(pair->candies.count, 2);
    EXPECT_EQ(pair->candies[0], line);
    EXPECT_EQ(pair->candies[1], other);
    EXPECT_EQ(pair->direction, pro::DIR_RIGHT);
    EXPECT_TRUE(pair->keepFirst);
}

// The coloured partner of a rainbow keeps the special piece its own match would make as its
// pending conversion; the match itself is not queued.
TEST_F(SwapLegalityTest, RainbowPartnerKeepsItsMatchAsPendingConversion) {
    ASSERT_TRUE(loadBoard("match/swap_rainbow.txt"));
    CandySprite* red = candy(2, 1);
    CandySprite* rainbow = candy(2, 0);
    ASSERT_EQ(trySwap(IntVec2(2, 1), pro::DIR_LEFT, nullptr, false, true), 10);
    EXPECT_EQ(red->getConvertType(), CONVERT_NONE);

    ASSERT_EQ(trySwap(IntVec2(2, 1), pro::DIR_LEFT, nullptr, true, true), 10);
    ASSERT_EQ(board->_pendingLists.count, 1);
    const CandyList* pair = board->_pendingLists[0];
    ASSERT_EQ(pair->candies.count, 2);
    EXPECT_EQ(pair->candies[0], red);
    EXPECT_EQ(pair->candies[1], rainbow);
    // Red in the rainbow's square makes a column of four: a horizontal piece.
    EXPECT_EQ(red->getConvertType(), CONVERT_HORIZONTAL);
    EXPECT_EQ(candy(2, 1), red);
}

TEST_F(SwapLegalityTest, DescriptorNamesTheSideAndTheArms) {
    ASSERT_TRUE(loadBoard("match/swaps.txt"));
    struct Case {
        const char* why;
        IntVec2 pos;
        pro::Direction dir;
        int expected[8];
    } cases[] = {
        // The red three forms where the first piece arrives (the second position).
        {"match at the second position", {0, 0}, pro::DIR_RIGHT, {0, 1, 0, 0, 0, 2, 1, 0}},
        // The blue four forms at the first position; it beats the yellow three.
        {"match at the first position", {2, 2}, pro::DIR_DOWN, {2, 2, 0, 2, 0, 1, 0, 0}},
        {"combination", {5, 3}, pro::DIR_RIGHT, {5, 3, 0, 0, 0, 1, 2, 0}},
        {"combination to the left", {5, 1}, pro::DIR_LEFT, {5, 1, 0, 1, 0, 0, 2, 0}},
        {"nothing", {7, 0}, pro::DIR_RIGHT, {7, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        int descriptor[8];
        for (int& d : descriptor) d = -7;
        trySwap(c.pos, c.dir, nullptr, false, false, descriptor);
        for (int i = 0; i < 8; ++i) EXPECT_EQ(descriptor[i], c.expected[i]) << "index " << i;
    }
}

TEST_F(SwapLegalityTest, SwapPossibilitiesListEverySwapBestFirst) {
    ASSERT_TRUE(loadBoard("match/swaps.txt"));
    int values[Board::kSwapValueCount];
    int order[Board::kSwapValueCount];
    ASSERT_EQ(board->getSwapPossibilities(values, order), 270);  // three slots for each of the 90 squares
    auto at = [](int row, int col, int kind) { return (row * 9 + col) * 3 + kind; };
    EXPECT_EQ(values[at(0, 0, 0)], 3);    // right
    EXPECT_EQ(values[at(2, 2, 1)], 4);    // down
    EXPECT_EQ(values[at(7, 0, 0)], 0);
    EXPECT_EQ(values[at(7, 1, 0)], -1);   // into the stone
    EXPECT_EQ(values[at(8, 0, 0)], -1);   // into a missing cell
    EXPECT_EQ(values[at(0, 0, 2)], -1);   // no piece explodes by itself
    // The two combinations come first, in scan order: the rainbow's, then the line pieces'.
    EXPECT_EQ(order[0], at(5, 0, 0));
    EXPECT_EQ(order[1], at(5, 3, 0));
    EXPECT_EQ(values[order[2]], 4);
    for (int k = 1; k < Board::kSwapValueCount; ++k) EXPECT_GE(values[order[k - 1]], values[order[k]]);
}

// No kind of the game explodes by itself, but the rules for one are kept: a tap (no direction)
// queues it alone, and a swap with it queues it and skips its own side's match.
class SelfExplodingProbe : public test_support::ProbeCandy {
public:
    static SelfExplodingProbe* create(const CandyKind& kind, Board* board) {
        SelfExplodingProbe* probe = sugar::make<SelfExplodingProbe>().detach();
        probe->initWithKind(kind, board);
        return probe;
    }
    bool isSinglyExplodable() const override { return true; }
};

TEST_F(SwapLegalityTest, PieceThatExplodesByItself) {
    ASSERT_TRUE(loadBoard("match/swaps.txt"));
    // Row 1 is empty: the probe goes under the red three-to-be of row 0 ("R G R R").
    auto* probe = SelfExplodingProbe::create(test_support::kindOf(CandyType::COLOR, CandyColor::YELLOW), board.get());
    test_support::placeProbe(*board, probe, 1, 1, host->getCandyLayer());
    ASSERT_EQ(candy(1, 1), probe);

    CandySprite* partner = candy(0, 0);
    int descriptor[8];
    EXPECT_EQ(trySwap(IntVec2(1, 1), pro::DIR_NONE, &partner, true, true, descriptor), 1);
    EXPECT_EQ(partner, nullptr);
    const int tapped[8] = {1, 1, 0, 0, 0, 0, 3, 0};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(descriptor[i], tapped[i]);
    ASSERT_EQ(board->_pendingLists.count, 1);
    ASSERT_EQ(board->_pendingLists[0]->candies.count, 1);
    EXPECT_EQ(board->_pendingLists[0]->candies[0], probe);
    clearPending();

    int values[Board::kSwapValueCount];
    board->getSwapPossibilities(values, nullptr);
    EXPECT_EQ(values[(1 * 9 + 1) * 3 + 2], 1);
    EXPECT_EQ(values[(1 * 9 + 2) * 3 + 2], -1);

    // Moved by a cascade-like caller: only the piece itself counts.
    EXPECT_EQ(trySwap(IntVec2(1, 1), pro::DIR_UP, nullptr, false, false), 1);
    // Swapped by the player with the green above it: the probe goes as a group of its own, the
    // square it lands on is not matched, and the green finds nothing below.
    EXPECT_EQ(trySwap(IntVec2(0, 1), pro::DIR_DOWN, nullptr, true, true), 1);
    ASSERT_EQ(board->_pendingLists.count, 1);
    EXPECT_EQ(board->_pendingLists[0]->candies[0], probe);
    clearPending();
    EXPECT_EQ(trySwap(IntVec2(0, 0), pro::DIR_RIGHT, nullptr, true, true), 3);
    EXPECT_EQ(board->_pendingLists.count, 1);  // the probe is not involved in this swap
    clearPending();
}

}  // namespace

namespace {

// Both searches answer from what they found last while the board is unchanged; after each of
// these changes they must give what a fresh search gives (on a board that never searched, with
// the same change), the ranked one as far as callers read the ranking.
TEST_F(SwapLegalityTest, RankedSwapsFollowEveryChangeOfTheBoard) {
    struct Change {
        const char* what;
        void (*apply)(Board& board);
    };
    const Change changes[] = {
        {"nothing", [](Board&) {}},
        // Direct writes of the lock counters and the enabling raise the change count as the
        // covers and the board do when they write them.
        {"a cover holds (0,0) in place", [](Board& b) { b.getCell(0, 0)->_moveLock = 1; b.noteCellChange(b.getCell(0, 0)); }},
        {"a cover forbids swapping (2,2)", [](Board& b) { b.getCell(2, 2)->_swapLock = 1; b.noteCellChange(b.getCell(2, 2)); }},
        {"a frozen cover on (2,3)", [](Board& b) { b.getCell(2, 3)->_explodeLock = 1; b.noteCellChange(b.getCell(2, 3)); }},
        {"(0,2) is claimed by a group", [](Board& b) { b.getCandy(0, 2)->setReserved(true); }},
        {"(0,3) is on its way", [](Board& b) { b.getCandy(0, 3)->setState(STATE_MOVING); }},
        {"two pieces change places", [](Board& b) { b.swapCandiesInternal(b.getCandy(0, 1), b.getCandy(0, 0)); }},
        {"the cell of (5,3) stops playing", [](Board& b) { b.getCell(5, 3)->enabled = false; b.noteCellChange(b.getCell(5, 3)); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        ASSERT_TRUE(loadBoard("match/swaps.txt"));
        int values[Board::kSwapValueCount];
        int order[Board::kSwapValueCount];
        ASSERT_GT(board->getRankedSwaps(values, order), 0);  // the answer now remembered
        change.apply(*board);
        const int ranked = board->getRankedSwaps(values, order);
        int plainValues[Board::kSwapValueCount];
        int plainOrder[Board::kSwapValueCount];
        board->getSwapPossibilities(plainValues, plainOrder);
        // The same board and change on a board that has never searched.
        ASSERT_TRUE(loadBoard("match/swaps.txt"));
        change.apply(*board);
        int freshValues[Board::kSwapValueCount];
        int freshOrder[Board::kSwapValueCount];
        board->getSwapPossibilities(freshValues, freshOrder);
        for (int i = 0; i < Board::kSwapValueCount; ++i) {
            EXPECT_EQ(plainValues[i], freshValues[i]) << "slot " << i;
            EXPECT_EQ(plainOrder[i], freshOrder[i]) << "entry " << i;
        }
        int expectedRanked = 0;
        while (expectedRanked < Board::kSwapValueCount && freshValues[freshOrder[expectedRanked]] >= 1) {
            ++expectedRanked;
        }
        EXPECT_EQ(ranked, expectedRanked);
        for (int i = 0; i < Board::kSwapValueCount; ++i) EXPECT_EQ(values[i], freshValues[i]) << "slot " << i;
        for (int k = 0; k <= ranked && k < Board::kSwapValueCount; ++k) EXPECT_EQ(order[k], freshOrder[k]) << k;
    }
}

}  // namespace

namespace {

// The search over every swap reads the squares once and answers each swap from those facts; each
// of its values must be what the swap test on the pieces themselves answers, on boards of lines,
// squares, special pieces, covers, and with a claimed and a travelling piece.
TEST_F(SwapLegalityTest, SearchAnswersEverySwapAsTheSwapTestOnThePieces) {
    struct Case {
        const char* fixture;
        void (*apply)(Board& board);
    };
    const Case cases[] = {
        {"match/swaps.txt", [](Board&) {}},
        {"match/swap_four.txt", [](Board&) {}},
        {"match/swap_rainbow.txt", [](Board&) {}},
        {"match/combos.txt", [](Board&) {}},
        {"match/locks.txt", [](Board&) {}},
        {"match/lines.txt", [](Board&) {}},
        {"match/squares.txt", [](Board&) {}},
        {"match/swaps.txt", [](Board& b) { b.getCandy(0, 2)->setReserved(true); }},
        {"match/swaps.txt", [](Board& b) { b.getCandy(0, 3)->setState(STATE_MOVING); }},
        {"match/lines.txt", [](Board& b) { b.getCell(2, 3)->_explodeLock = 1; b.noteCellChange(b.getCell(2, 3)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        ASSERT_TRUE(loadBoard(c.fixture));
        c.apply(*board);
        int values[Board::kSwapValueCount];
        board->getSwapPossibilities(values, nullptr);
        int matching = 0;
        for (int p = 0; p < pro::kBoardCellCount; ++p) {
            const IntVec2 pos(p / pro::kBoardCols, p % pro::kBoardCols);
            const pro::Direction dirs[2] = {pro::DIR_RIGHT, pro::DIR_DOWN};
            for (int k = 0; k < 2; ++k) {
                const int expected = trySwap(pos, dirs[k]);
                EXPECT_EQ(values[3 * p + k], expected) << "square " << pos.x << "," << pos.y << " slot " << k;
                if (expected > 1) ++matching;
            }
        }
        EXPECT_GT(matching, 0) << "the board must offer matching swaps to test anything";
    }
}

}  // namespace
