// The rainbow's sweeps on a board of stones with seven red candies: the colour sweep takes all
// seven at the moment the rainbow itself goes (1 2/3 s after it was set off), or first turns each
// into the special piece of a combination, which then go off one by one; reds held by frozen or
// chained covers are no targets; a target that is taken meanwhile by something else is left to
// what now stands on its square, and one doomed by a blow of its own is left to that blow. Two
// rainbows take every piece of the board, nearest first.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "board/BoardHost.h"
#include "candy/FiredFixture.h"
#include "candy/kinds/RainbowCandySprite.h"
#include "level/Level.h"

namespace special_test {
namespace {

constexpr CandyColor kRed = CandyColor(3);
const IntVec2 kRainbow(4, 4);

class SpecialRainbowTest : public SpecialFixture {
protected:
    RainbowCandySprite* rainbow() const { return dynamic_cast<RainbowCandySprite*>(candy(kRainbow.x, kRainbow.y)); }

    std::vector<CandySprite*> reds() const {
        std::vector<CandySprite*> out;
        forEnabled([&](int row, int col) {
            CandySprite* piece = candy(row, col);
            if (piece && piece->getColor() == kRed) out.push_back(piece);
        });
        return out;
    }

    // Steps frame by frame and returns the frame (of 1/60 s) at which each piece was first seen
    // hit (marked destroyed, or off its square) within `frames`; `removed` (when given) is the
    // frame at which that piece left its square.
    std::map<const CandySprite*, int> framesHit(const std::vector<CandySprite*>& pieces, int frames,
                                                const CandySprite* leaving = nullptr, int* removed = nullptr) {
        std::map<const CandySprite*, IntVec2> squares;
        for (CandySprite* piece : pieces) squares[piece] = piece->getPos();
        const IntVec2 leavingSquare = leaving ? leaving->getPos() : IntVec2::MINUS_ONE;
        std::map<const CandySprite*, int> hit;
        for (int frame = 1; frame <= frames; ++frame) {
            driver.step(1);
            for (CandySprite* piece : pieces) {
                if (hit.count(piece)) continue;
                if (board->getCandy(squares[piece]) != piece || piece->isDestroyed()) hit[piece] = frame;
            }
            if (leaving && removed && !*removed && board->getCandy(leavingSquare) != leaving) *removed = frame;
        }
        return hit;
    }
};

TEST_F(SpecialRainbowTest, ColourSweepTakesEveryTargetAsTheRainbowGoes) {
    ASSERT_TRUE(load("rainbow_seven.txt"));
    std::vector<CandySprite*> pieces = reds();
    ASSERT_EQ(pieces.size(), 7u);
    RainbowCandySprite* sweeper = rainbow();
    ASSERT_NE(sweeper, nullptr);
    sweeper->setTargetColor(kRed);
    fire(sweeper, FUNCTION_DEFAULT);
    EXPECT_EQ(board->_busyCount, 1);

    // The rainbow stays as long as its sweep: it leaves its square when it is removed.
    int rainbowGone = 0;
    const std::map<const CandySprite*, int> hit = framesHit(pieces, 130, sweeper, &rainbowGone);
    ASSERT_EQ(hit.size(), 7u);
    EXPECT_NEAR(rainbowGone, 100, 1);  // 1/6 + 0.8 + 0.7 s
    for (CandySprite* piece : pieces) EXPECT_EQ(hit.at(piece), rainbowGone);
    EXPECT_EQ(board->_busyCount, 0);
    EXPECT_EQ(count(21), 1);
    EXPECT_EQ(count(2), 1);  // the end of the sweep
    EXPECT_EQ(level.statistics.activeElems[LevelStatistics::ACTIVE_RAINBOW], 1);
}

// With a bomb's function every target is first made a red bomb (the old piece goes back to its
// pool); the bombs then go off 0.1 s apart, the first as the rainbow goes.
TEST_F(SpecialRainbowTest, ConvertedTargetsGoOffOneByOne) {
    ASSERT_TRUE(load("rainbow_seven.txt"));
    std::vector<IntVec2> squares;
    for (CandySprite* piece : reds()) squares.push_back(piece->getPos());
    rainbow()->setTargetColor(kRed);
    fire(rainbow(), FUNCTION_BOMB);
    runSeconds(0.9f);  // every beam has arrived

    std::vector<CandySprite*> bombs;
    for (const IntVec2& square : squares) {
        CandySprite* piece = board->getCandy(square);
        ASSERT_NE(piece, nullptr);
        EXPECT_EQ(piece->getType(), CandyType::BOMB);
        EXPECT_EQ(piece->getColor(), kRed);
        EXPECT_FALSE(piece->isDestroyed());
        bombs.push_back(piece);
    }
    const std::map<const CandySprite*, int> gone = framesHit(bombs, 90);
    ASSERT_EQ(gone.size(), 7u);
    std::vector<int> frames;
    for (const auto& entry : gone) frames.push_back(entry.second + 54);  // frames since the start
    std::sort(frames.begin(), frames.end());
    EXPECT_NEAR(frames.front(), 100, 1);
    for (size_t i = 1; i < frames.size(); ++i) EXPECT_NEAR(frames[i] - frames[i - 1], 6, 1);
    EXPECT_EQ(count(2), 7 + 1);  // seven blasts and the end of the sweep
    EXPECT_EQ(level.statistics.generateElems[LevelStatistics::GENERATED_BOMB], 7);
}

// Two more reds stand under covers that hold them out of every match: a frozen cover at (0,4), a
// chain at (8,4), both beyond the reach of the bombs a sweep may make. The colour sweep takes the
// seven free reds, plain or converted, and leaves the held ones and their covers as they were:
// the ice keeps its layer, the chain its padlock.
TEST_F(SpecialRainbowTest, ColourSweepSkipsPiecesHeldByCovers) {
    for (int function : {FUNCTION_DEFAULT, FUNCTION_BOMB}) {
        SCOPED_TRACE(function);
        ASSERT_TRUE(load("rainbow_locked.txt"));
        ASSERT_EQ(reds().size(), 9u);
        const IntVec2 held[] = {{0, 4}, {8, 4}};
        CandySprite* pieces[2];
        CandySprite* covers[2];
        int layers[2];
        for (int k = 0; k < 2; ++k) {
            pieces[k] = candy(held[k].x, held[k].y);
            covers[k] = board->getTopmostCandy(held[k].x, held[k].y);
            ASSERT_NE(covers[k], nullptr);
            layers[k] = covers[k]->getExtra();
        }
        rainbow()->setTargetColor(kRed);
        fire(rainbow(), function);
        runSeconds(3.0f);
        for (int k = 0; k < 2; ++k) {
            SCOPED_TRACE(k);
            EXPECT_EQ(candy(held[k].x, held[k].y), pieces[k]);
            EXPECT_FALSE(pieces[k]->isDestroyed());
            EXPECT_EQ(pieces[k]->getType(), CandyType::COLOR);
            EXPECT_EQ(board->getTopmostCandy(held[k].x, held[k].y), covers[k]);
            EXPECT_TRUE(covers[k]->isAlive());
            EXPECT_EQ(covers[k]->getExtra(), layers[k]);
        }
        const Squares freeReds = {{0, 0}, {1, 7}, {2, 2}, {4, 5}, {6, 1}, {6, 6}, {8, 8}};
        Squares hit = hitPieces();
        for (const auto& square : freeReds) EXPECT_EQ(hit.erase(square), 1u) << square.first << "," << square.second;
    }
}

// A target taken by something else before the sweep reaches it, and a new piece put on its
// square, is none of the sweep's business: the new piece is neither converted nor hit.
TEST_F(SpecialRainbowTest, TargetTakenMeanwhileIsLeftAlone) {
    for (int function : {FUNCTION_DEFAULT, FUNCTION_BOMB}) {
        SCOPED_TRACE(function);
        ASSERT_TRUE(load("rainbow_seven.txt"));
        rainbow()->setTargetColor(kRed);
        fire(rainbow(), function);
        runSeconds(0.05f);
        candy(0, 0)->destroyImmediately(true, true);
        CandyKind red;
        red.type = CandyType::COLOR;
        red.color = kRed;
        CandySprite* newcomer = host->addNewCandy(0, 0, red, board.get());
        ASSERT_NE(newcomer, nullptr);
        runSeconds(3.0f);
        EXPECT_EQ(candy(0, 0), newcomer);
        EXPECT_FALSE(newcomer->isDestroyed());
        EXPECT_EQ(newcomer->getType(), CandyType::COLOR);
        EXPECT_EQ(hitPieces().size(), 7u);  // the six other reds and the rainbow
    }
}

// A target that a blow of its own has doomed just after the sweep began (dying, still on its
// square) is left to that blow: the colour sweep does not take it when the other targets go
// (1 2/3 s), and a combination's sweep does not turn it into its special piece when its beam
// arrives (by 0.9 s). The blow then takes it as it was.
TEST_F(SpecialRainbowTest, TargetDoomedBeforeItsBeamArrivesIsLeftToItsBlow) {
    struct Case {
        int function;
        float lookAtSeconds;
    } cases[] = {{FUNCTION_DEFAULT, 1.8f}, {FUNCTION_BOMB, 0.9f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.function);
        ASSERT_TRUE(load("rainbow_seven.txt"));
        rainbow()->setTargetColor(kRed);
        fire(rainbow(), c.function);
        runSeconds(0.05f);
        CandySprite* doomed = candy(0, 0);
        ASSERT_NE(doomed, nullptr);
        ASSERT_EQ(doomed->getColor(), kRed);
        doomed->destroyDelay(2.5f, CandyList::generateUid(), REASON_EFFECT, 600, false, CandyColor::NONE);
        runSeconds(c.lookAtSeconds - 0.05f);
        EXPECT_EQ(candy(0, 0), doomed);
        EXPECT_EQ(doomed->getType(), CandyType::COLOR);
        EXPECT_FALSE(doomed->isDestroyed());
        runSeconds(3.0f);
        EXPECT_NE(candy(0, 0), doomed);
    }
}

// Two rainbows: every explodable standing piece is hit 2.6 s plus 0.05 s per cell of distance
// after the start (the red beside the rainbow at 2.65 s, the one at (8,8) at 2.88 s); stones
// cannot be destroyed and stay.
TEST_F(SpecialRainbowTest, WholeBoardGoesNearestFirst) {
    ASSERT_TRUE(load("rainbow_seven.txt"));
    CandySprite* near = candy(4, 5);
    CandySprite* far = candy(8, 8);
    fire(rainbow(), FUNCTION_CLEAR_BOARD, REASON_BOOSTER);
    EXPECT_EQ(board->_busyCount, 1);
    const std::map<const CandySprite*, int> gone = framesHit(reds(), 200);
    EXPECT_NEAR(gone.at(near), 159, 1);
    EXPECT_NEAR(gone.at(far), 173, 1);
    EXPECT_EQ(board->_busyCount, 0);
    EXPECT_EQ(hitPieces(), (Squares{{0, 0}, {1, 7}, {2, 2}, {4, 4}, {4, 5}, {6, 1}, {6, 6}, {8, 8}}));
    EXPECT_EQ(count(0), 1);
    // The whole-board sweep counts even when a booster set it off.
    EXPECT_EQ(level.statistics.activeElems[LevelStatistics::ACTIVE_RAINBOW], 1);
}

}  // namespace
}  // namespace special_test
