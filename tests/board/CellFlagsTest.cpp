// The cell flags the board keeps per square for its scans: they start from the cells, follow
// every cover lock taken or given back and every cell the board grows into, and agree with the
// cells on every frame of real play.
#include <gtest/gtest.h>

#include <string>

#include "board/Cell.h"
#include "board/CellFlags.h"
#include "candy/rules/CoverLocks.h"
#include "support/BoardFixture.h"
#include "support/LayerFixture.h"

namespace {

using namespace cell_flags;
using pro::IntVec2;
using test_support::BoardFixture;

class CellFlagsTest : public BoardFixture {
protected:
    uint8_t flagsAt(int row, int col) const { return board->getCellFlags(row * pro::kBoardCols + col); }
};

TEST_F(CellFlagsTest, TheFlagsStartFromTheCellsAndTheirCovers) {
    ASSERT_TRUE(loadBoard("boards/initial_layers.txt"));
    // Frozen 2, tied 1 and a chain on (7, 4): every lock is held.
    EXPECT_EQ(flagsAt(7, 4), kThere | kEnabled | kMoveLocked | kSwapLocked | kExplodeLocked);
    ASSERT_TRUE(loadBoard("boards/expand.txt"));
    EXPECT_EQ(flagsAt(2, 4), kThere | kEnabled);
    EXPECT_EQ(flagsAt(3, 4), kThere) << "a disabled cell is there but does not play";
    EXPECT_TRUE(board->cellFlagsMatchCells());
}

TEST_F(CellFlagsTest, LocksTakenAndGivenBackChangeOnlyTheirOwnFlag) {
    struct Case {
        const char* what;
        piece_rules::CoverLocks locks;
        uint8_t flag;
    };
    const Case cases[] = {
        {"explode", {true, false, false}, kExplodeLocked},
        {"move", {false, true, false}, kMoveLocked},
        {"swap", {false, false, true}, kSwapLocked},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(loadBoard("boards/open_area.txt"));
        Cell* target = cell(2, 3);
        const uint64_t count = board->getChangeCount();
        piece_rules::changeLocks(target, c.locks, 2);
        EXPECT_EQ(flagsAt(2, 3), kThere | kEnabled | c.flag);
        EXPECT_GT(board->getChangeCount(), count);
        piece_rules::changeLocks(target, c.locks, -1);
        EXPECT_EQ(flagsAt(2, 3), kThere | kEnabled | c.flag) << "one of two layers is still there";
        piece_rules::changeLocks(target, c.locks, -5);
        EXPECT_EQ(flagsAt(2, 3), kThere | kEnabled) << "the counter stops at 0";
        EXPECT_EQ(flagsAt(2, 2), kThere | kEnabled) << "the neighbour is untouched";
        EXPECT_TRUE(board->cellFlagsMatchCells());
    }
}

TEST_F(CellFlagsTest, ACellTheBoardGrowsIntoPlays) {
    // expand.txt: (2, 4) may grow down into the disabled (3, 4).
    ASSERT_TRUE(loadBoard("boards/expand.txt"));
    ASSERT_TRUE(cell(2, 4)->processExpand());
    EXPECT_EQ(flagsAt(3, 4), kThere | kEnabled);
    EXPECT_TRUE(board->cellFlagsMatchCells());
}

TEST_F(CellFlagsTest, AFieldWrittenWithoutTellingTheBoardIsSeenAsAMismatch) {
    ASSERT_TRUE(loadBoard("boards/open_area.txt"));
    cell(1, 1)->_swapLock = 1;
    EXPECT_FALSE(board->cellFlagsMatchCells());
    board->noteCellChange(cell(1, 1));
    EXPECT_TRUE(board->cellFlagsMatchCells());
}

// Real play on the starter levels with frozen and chained covers: after every frame each square's flags are those of
// its cell, and the covers broken on the way did change some of them.
class CellFlagsPlayTest : public play_test::LayerFixture {};

TEST_F(CellFlagsPlayTest, TheFlagsAgreeWithTheCellsOnEveryFrameOfPlay) {
    constexpr int kMoves = 20;
    constexpr int kMaxFramesPerMove = 60 * 30;
    int flagChanges = 0;
    for (const char* levelFile : {"12.txt", "19.txt"}) {
        SCOPED_TRACE(levelFile);
        dropLayer();
        ASSERT_TRUE(loadLevel(std::string("../levels/starter/") + levelFile));
        ASSERT_TRUE(startPlay());
        uint8_t seen[pro::kBoardCellCount];
        for (int p = 0; p < pro::kBoardCellCount; ++p) seen[p] = board()->getCellFlags(p);
        const auto check = [&] {
            for (int p = 0; p < pro::kBoardCellCount; ++p) {
                const uint8_t flags = board()->getCellFlags(p);
                ASSERT_EQ(flags, of(board()->getCell(p / pro::kBoardCols, p % pro::kBoardCols))) << "square " << p;
                if (flags != seen[p]) ++flagChanges;
                seen[p] = flags;
            }
        };
        for (int move = 0; move < kMoves && layer->isWaitingForInput(); ++move) {
            IntVec2 from;
            pro::Direction direction = pro::DIR_NONE;
            if (!findLegalSwap(from, direction)) break;
            drag(from, direction);
            check();
            for (int frame = 0; frame < kMaxFramesPerMove && !layer->isWaitingForInput(); ++frame) {
                driver.step(1);
                check();
            }
        }
    }
    EXPECT_GT(flagChanges, 0) << "no cover was broken: the levels do not test the flags";
}

}  // namespace
