// The facts the board keeps of each square's middle piece for its scans: every change a piece
// reports reaches the square that holds it, every slot write carries the new piece's facts, and
// on every frame of random play each square's facts are those of its piece.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "board/PieceFacts.h"
#include "candy/CandySprite.h"
#include "support/BoardFixture.h"
#include "support/LayerFixture.h"

namespace {

using pro::IntVec2;
using test_support::BoardFixture;

int squareOf(int row, int col) { return row * pro::kBoardCols + col; }

class PieceFactsTest : public BoardFixture {
protected:
    const PieceFacts& factsAt(int row, int col) const { return board->getPieceFacts(squareOf(row, col)); }
};

TEST_F(PieceFactsTest, TheFactsAreThoseOfThePiece) {
    ASSERT_TRUE(loadBoard("match/swaps.txt"));
    const CandySprite* piece = candy(5, 3);  // a horizontal line piece
    ASSERT_NE(piece, nullptr);
    const PieceFacts& facts = factsAt(5, 3);
    EXPECT_TRUE(facts.there());
    EXPECT_EQ(facts.state, piece->getState());
    EXPECT_EQ(facts.type, piece->getTypeValue());
    EXPECT_EQ(facts.color, toInt(piece->getColor()));
    EXPECT_EQ((facts.bits & PieceFacts::kMatchable) != 0, piece->isMatchable());
    EXPECT_EQ((facts.bits & PieceFacts::kMovable) != 0, piece->isMovable());
    EXPECT_EQ(facts.standing(), piece->isStanding());
    EXPECT_TRUE(facts.standing());
    EXPECT_EQ(factsAt(1, 1), PieceFacts()) << "an empty square";
    EXPECT_FALSE(factsAt(1, 1).standing());
    EXPECT_TRUE(board->pieceFactsMatchPieces());
}

TEST_F(PieceFactsTest, EveryChangeAPieceReportsReachesItsSquareOnly) {
    struct Case {
        const char* what;
        void (*apply)(CandySprite& piece);
    };
    const Case cases[] = {
        {"moving", [](CandySprite& p) { p.setState(STATE_MOVING); }},
        {"dying", [](CandySprite& p) { p.setState(STATE_DYING); }},
        {"settling", [](CandySprite& p) { p.setState(STATE_SETTLING); }},
        {"claimed", [](CandySprite& p) { p.setReserved(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(loadBoard("match/swaps.txt"));
        const PieceFacts neighbour = factsAt(2, 3);
        const uint64_t count = board->getChangeCount();
        c.apply(*candy(2, 2));
        EXPECT_EQ(factsAt(2, 2), PieceFacts::of(candy(2, 2)));
        EXPECT_EQ(factsAt(2, 3), neighbour);
        EXPECT_GT(board->getChangeCount(), count);
        EXPECT_TRUE(board->pieceFactsMatchPieces());
    }
    // The claim is the one fact a piece gives back without moving.
    candy(2, 2)->setReserved(false);
    EXPECT_EQ(factsAt(2, 2).bits & PieceFacts::kReserved, 0u);
}

TEST_F(PieceFactsTest, SlotWritesCarryTheFactsOfTheNewPiece) {
    ASSERT_TRUE(loadBoard("match/swaps.txt"));
    CandySprite* a = candy(0, 0);
    CandySprite* b = candy(0, 1);
    ASSERT_TRUE(a && b);
    a->setReserved(true);  // tell the two squares apart by more than the colour
    const PieceFacts factsA = factsAt(0, 0);
    const PieceFacts factsB = factsAt(0, 1);
    ASSERT_NE(factsA, factsB);

    board->swapCandiesInternal(a, b);
    EXPECT_EQ(factsAt(0, 0), factsB);
    EXPECT_EQ(factsAt(0, 1), factsA);

    board->clearCandy(0, 0, a);  // no longer a's square: left alone
    EXPECT_EQ(factsAt(0, 0), factsB);
    board->clearCandy(0, 0, nullptr);
    EXPECT_EQ(factsAt(0, 0), PieceFacts());
    // A piece that left its square changes without touching the square's facts.
    b->setState(STATE_MOVING);
    EXPECT_EQ(factsAt(0, 0), PieceFacts());
    board->setCandy(0, 0, b);
    EXPECT_EQ(factsAt(0, 0).state, STATE_MOVING);
    // A piece moving on takes its facts along and leaves its square empty.
    a->reserveMoveTo(1, 1);
    EXPECT_EQ(factsAt(1, 1), factsA);
    EXPECT_EQ(factsAt(0, 1), PieceFacts());
    EXPECT_TRUE(board->pieceFactsMatchPieces());
}

// Random legal moves on starter levels with special pieces, covers, lamps and drops: after
// every frame every square's facts are those of its middle piece.
class PieceFactsPlayTest : public play_test::LayerFixture {
protected:
    std::vector<std::pair<IntVec2, pro::Direction>> legalSwaps() const {
        std::vector<std::pair<IntVec2, pro::Direction>> swaps;
        for (int row = 0; row < pro::kBoardRows; ++row) {
            for (int col = 0; col < pro::kBoardCols; ++col) {
                for (pro::Direction d : {pro::DIR_RIGHT, pro::DIR_DOWN}) {
                    CandySprite* partner = nullptr;
                    if (board()->canSwapCandies(IntVec2(row, col), d, &partner, false, false, nullptr) > 0) {
                        swaps.emplace_back(IntVec2(row, col), d);
                    }
                }
            }
        }
        return swaps;
    }
};

TEST_F(PieceFactsPlayTest, TheFactsAgreeWithThePiecesOnEveryFrameOfRandomPlay) {
    constexpr int kMoves = 12;
    constexpr int kMaxFramesPerMove = 60 * 30;
    std::mt19937 random(2026);
    int framesChecked = 0;
    int factChanges = 0;
    for (const char* levelFile : {"3.txt", "7.txt", "12.txt", "16.txt", "20.txt"}) {
        SCOPED_TRACE(levelFile);
        dropLayer();
        ASSERT_TRUE(loadLevel(std::string("../levels/starter/") + levelFile));
        ASSERT_TRUE(startPlay());
        std::vector<PieceFacts> seen(pro::kBoardCellCount);
        const auto check = [&] {
            ++framesChecked;
            for (int p = 0; p < pro::kBoardCellCount; ++p) {
                const PieceFacts& facts = board()->getPieceFacts(p);
                const CandySprite* piece = board()->getCandy(p / pro::kBoardCols, p % pro::kBoardCols);
                ASSERT_EQ(facts, PieceFacts::of(piece)) << "square " << p;
                ASSERT_EQ(facts.state, piece ? piece->getState() : STATE_DETACHED) << "square " << p;
                if (facts != seen[p]) ++factChanges;
                seen[p] = facts;
            }
        };
        for (int move = 0; move < kMoves && layer->isWaitingForInput(); ++move) {
            const auto swaps = legalSwaps();
            if (swaps.empty()) break;
            const auto& [from, direction] = swaps[random() % swaps.size()];
            drag(from, direction);
            check();
            for (int frame = 0; frame < kMaxFramesPerMove && !layer->isWaitingForInput(); ++frame) {
                driver.step(1);
                check();
            }
        }
    }
    EXPECT_GT(framesChecked, 1000);
    EXPECT_GT(factChanges, 1000) << "the pieces hardly changed: the play does not test the facts";
}

}  // namespace
