// The cascade scan's kept match scores: the facts of a real board give the scores the board's own
// detector gives, and the scores kept over a run of changes (walked only from the squares that
// the link masks, mended at the changed squares, pick) equal the walk from each square alone.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "board/Board.h"
#include "board/Cell.h"
#include "board/MatchFacts.h"
#include "board/MatchScores.h"
#include "candy/CandySprite.h"
#include "support/BoardFixture.h"

namespace {

constexpr int kSquares = MatchScores::kSquares;
constexpr int kCols = pro::kBoardCols;

class MatchScoresTest : public test_support::BoardFixture {
protected:
    void readFacts(uint64_t* facts) const {
        for (int p = 0; p < kSquares; ++p) {
            facts[p] = match_facts::squareFacts(board->getCell(p / kCols, p % kCols), board->getCandy(p / kCols, p % kCols));
        }
    }

    // The kept scores after an update with the board's facts equal the board's own search.
    void expectScoresOfBoard(MatchScores& kept, const std::string& what) {
        uint64_t facts[kSquares];
        readFacts(facts);
        kept.update(facts, board->rowCount, board->colCount);
        int expected[kSquares];
        board->getExplosionPossibilities(expected, nullptr);
        bool anyExpected = false;
        for (int p = 0; p < kSquares; ++p) {
            EXPECT_EQ(kept.scores()[p], expected[p]) << what << " square " << p / kCols << "," << p % kCols;
            EXPECT_EQ(MatchScores::scoreAt(facts, board->rowCount, board->colCount, p / kCols, p % kCols), expected[p])
                << what << " square " << p;
            anyExpected = anyExpected || expected[p] > 0;
        }
        EXPECT_EQ(kept.anyMatch(), anyExpected) << what;
    }
};

// Every shape fixture, with locks, squares, long lines and crossings, scored from its facts.
TEST_F(MatchScoresTest, FactsOfARealBoardGiveTheBoardsScores) {
    for (const char* fixture : {"match/lines.txt", "match/squares.txt", "match/squares_offset.txt", "match/crossings.txt",
                                "match/crossings_long.txt", "match/locks.txt", "match/rainbow_arms.txt",
                                "match/block.txt", "match/combos.txt"}) {
        ASSERT_TRUE(loadBoard(fixture)) << fixture;
        MatchScores kept;
        expectScoresOfBoard(kept, fixture);
        board.reset();
        test_support::drainCandyPools();
    }
}

// Pieces that stop standing, get locked or leave change the scores around them, and the kept
// scores follow the board without a full search.
TEST_F(MatchScoresTest, KeptScoresFollowChangesOfARealBoard) {
    ASSERT_TRUE(loadBoard("match/lines.txt"));
    MatchScores kept;
    expectScoresOfBoard(kept, "start");
    candy(2, 4)->setState(STATE_MOVING);  // splits the five of row 2
    expectScoresOfBoard(kept, "moving piece");
    candy(2, 4)->setState(STATE_SETTLING);
    expectScoresOfBoard(kept, "settling piece");
    cell(5, 3)->_explodeLock = 1;  // splits the seven of row 5
    expectScoresOfBoard(kept, "locked cell");
    cell(5, 3)->_explodeLock = 0;
    board->clearCandy(0, 1, nullptr);  // breaks the three at the top
    expectScoresOfBoard(kept, "empty square");
}

// Random boards of few colours (so that matches of every shape abound), changed one to three
// squares at a time and now and then thirty: after every update the kept scores equal a fresh
// search, every square that scores is a candidate, and the update says whether anything changed.
TEST(MatchScoresRandomTest, KeptScoresEqualAFreshSearchAfterEveryChange) {
    std::mt19937 rng(20261224);
    const auto randomFacts = [&rng] {
        // Mostly a standing, matchable piece on a playing, unlocked cell; sometimes not.
        uint64_t facts = 0;
        if (rng() % 8 != 0) facts |= match_facts::kHasPiece;
        if (rng() % 8 != 0) facts |= match_facts::kStanding;
        if (rng() % 8 != 0) facts |= match_facts::kMatchable;
        if (rng() % 16 != 0) facts |= match_facts::kHasCell;
        if (rng() % 8 != 0) facts |= match_facts::kEnabled;
        if (rng() % 10 == 0) facts |= match_facts::kLocked;
        return facts | static_cast<uint64_t>(rng() % 4) << match_facts::kColorShift;  // colour 0 (none) to 3
    };
    for (int round = 0; round < 20; ++round) {
        const int rowCount = 6 + round % 5;  // the box counts take part in the square test
        const int colCount = 5 + round % 5;
        uint64_t facts[kSquares];
        for (uint64_t& f : facts) f = randomFacts();
        MatchScores kept;
        ASSERT_TRUE(kept.update(facts, rowCount, colCount));
        EXPECT_FALSE(kept.update(facts, rowCount, colCount)) << "the same facts again";
        int matches = 0;
        for (int step = 0; step < 200; ++step) {
            // Mostly one to three squares, as a frame of bounces; now and then a whole fall.
            const int changes = step % 10 == 9 ? 30 : 1 + static_cast<int>(rng() % 3);
            for (int i = 0; i < changes; ++i) facts[rng() % kSquares] = randomFacts();
            kept.update(facts, rowCount, colCount);
            MatchScores fresh;
            fresh.update(facts, rowCount, colCount);
            uint16_t candidates[pro::kBoardRows];
            kept.candidateRows(candidates);
            for (int p = 0; p < kSquares; ++p) {
                const int walked = MatchScores::scoreAt(facts, rowCount, colCount, p / kCols, p % kCols);
                ASSERT_EQ(kept.scores()[p], fresh.scores()[p]) << "round " << round << " step " << step << " square " << p;
                ASSERT_EQ(fresh.scores()[p], walked);
                if (walked > 0) {
                    ASSERT_TRUE(candidates[p / kCols] >> (p % kCols) & 1) << "a scoring square is no candidate: " << p;
                    ++matches;
                }
            }
            ASSERT_EQ(kept.anyMatch(), fresh.anyMatch());
        }
        EXPECT_GT(matches, 0) << "the random boards must hold matches to test anything";
    }
}

// A change of the box counts alone asks every square again (they bound the square shapes).
TEST(MatchScoresRandomTest, NewBoxCountsAreAChange) {
    uint64_t facts[kSquares];
    // A 2 x 2 square of colour 1 on rows and columns 1-2, everything else empty.
    using namespace match_facts;
    constexpr uint64_t kEmpty = kHasCell | kEnabled;
    constexpr uint64_t kPiece = kEmpty | kHasPiece | kStanding | kMatchable | uint64_t{1} << kColorShift;
    for (uint64_t& f : facts) f = kEmpty;
    for (int p : {1 * kCols + 1, 1 * kCols + 2, 2 * kCols + 1, 2 * kCols + 2}) facts[p] = kPiece;
    MatchScores kept;
    kept.update(facts, 4, 4);
    EXPECT_EQ(kept.scores()[1 * kCols + 1], 4);
    // With a box of two rows and columns, (1, 1) is on its last row and column: the square's
    // down-right corner is not looked for from there.
    EXPECT_TRUE(kept.update(facts, 2, 2));
    EXPECT_EQ(kept.scores()[1 * kCols + 1], MatchScores::scoreAt(facts, 2, 2, 1, 1));
    EXPECT_EQ(kept.scores()[1 * kCols + 1], 0);
}

}  // namespace
