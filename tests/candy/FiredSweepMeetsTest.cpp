// What a line sweep does to the special pieces in its way: a horizontal piece in a row sweep
// clears its column instead (unless a cover takes the hit for it), and a rainbow is left standing.
// A rainbow goes only when it is matched or hit by a booster; every other hit is used up on it,
// so a rainbow hit with a delay stands again and the board can come to rest.
#include <gtest/gtest.h>

#include "candy/FiredFixture.h"

namespace special_test {
namespace {

class SpecialSweepMeetsTest : public SpecialFixture {};

// Row 4: a horizontal piece at (4,0), a rainbow at (4,3), another horizontal piece at (4,6).
TEST_F(SpecialSweepMeetsTest, HorizontalPieceInTheWayClearsItsColumnAndTheRainbowStays) {
    ASSERT_TRUE(load("sweep_meets.txt"));
    CandySprite* rainbow = candy(4, 3);
    ASSERT_EQ(rainbow->getType(), CandyType::RAINBOW);
    ASSERT_EQ(candy(4, 6)->getType(), CandyType::HORIZONTAL);

    fire(candy(4, 0), FUNCTION_DEFAULT);
    runSeconds(2.0f);

    EXPECT_EQ(hitPieces(), where([](int r, int c) { return (r == 4 && c != 3) || c == 6; }));
    EXPECT_EQ(candy(4, 3), rainbow);
    EXPECT_FALSE(rainbow->isDestroyed());
    EXPECT_EQ(rainbow->getState(), STATE_IDLE);
    EXPECT_EQ(rainbow->getPendingHits(), 0);
    EXPECT_EQ(count(13), 2);  // two sweeps
}

// Row 6: the horizontal piece at (6,5) lies under a frozen cover. The cover takes the hit, and
// the piece keeps its own effect for the day it goes.
TEST_F(SpecialSweepMeetsTest, CoveredHorizontalPieceKeepsItsOwnEffect) {
    ASSERT_TRUE(load("sweep_meets.txt"));
    CandySprite* covered = candy(6, 5);
    ASSERT_NE(board->getTopmostCandy(6, 5), nullptr);

    fire(candy(6, 0), FUNCTION_DEFAULT);
    runSeconds(2.0f);

    EXPECT_EQ(board->getTopmostCandy(6, 5), nullptr);
    EXPECT_EQ(candy(6, 5), covered);
    EXPECT_FALSE(covered->isDestroyed());
    EXPECT_EQ(covered->getFunction(), FUNCTION_DEFAULT);
    EXPECT_EQ(hitPieces(), where([](int r, int c) { return r == 6 && c != 5; }));
}

TEST_F(SpecialSweepMeetsTest, RainbowGoesOnlyForAMatchOrABooster) {
    struct Case {
        ExplosionReason reason;
        bool goes;
    };
    const Case cases[] = {
        {REASON_MATCH, true},   {REASON_BOOSTER, true},  {REASON_LINE, false},
        {REASON_EFFECT, false}, {REASON_RAINBOW, false}, {REASON_NEIGHBOR, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.reason));
        ASSERT_TRUE(load("sweep_meets.txt"));
        CandySprite* rainbow = candy(4, 3);
        // Delayed, as every area effect hits: the piece waits dying with one pending hit.
        rainbow->destroyDelay(0.1f, CandyList::generateUid(), c.reason, 600, false, CandyColor::NONE);
        EXPECT_EQ(rainbow->getState(), STATE_DYING);
        runSeconds(0.2f);
        EXPECT_EQ(rainbow->isDestroyed(), c.goes);
        if (!c.goes) {
            EXPECT_EQ(rainbow->getState(), STATE_IDLE);
            EXPECT_EQ(rainbow->getPendingHits(), 0);
            EXPECT_TRUE(board->checkQuiet());
        }
        runSeconds(3.0f);
        EXPECT_EQ(candy(4, 3) == rainbow, !c.goes);
    }
}

}  // namespace
}  // namespace special_test
