// Each layer is one attempt: it starts from nothing the attempt before left behind. A plane cut
// off in flight when the level is left must not steer the planes of the next attempt, and the
// attempt draws from its own generator, whatever the thread's generator did meanwhile.
#include <gtest/gtest.h>

#include "candy/CandyList.h"
#include "candy/effects/PlaneTarget.h"
#include "pro/Math.h"
#include "support/LayerFixture.h"

namespace play_test {
namespace {

using LayerAttemptTest = LayerFixture;

TEST_F(LayerAttemptTest, APlaneCutOffInFlightLeavesNothingForTheNextAttempt) {
    ASSERT_TRUE(loadLevel("open_board.txt"));
    ASSERT_TRUE(startPlay());
    CandySprite* plane = board()->convertCandy(IntVec2(2, 2), CandyColor(2), CONVERT_PLANE, 0, true, true);
    ASSERT_NE(plane, nullptr);
    plane->setFunction(FUNCTION_DEFAULT);
    plane->destroy(CandyList::generateUid(), REASON_MATCH, 600, false, CandyColor::NONE);
    driver.step(50);  // the take-off is over, the plane is on its way
    ASSERT_EQ(effects::getTargetedSquares().count, 1);
    dropLayer();  // the player leaves the level: the flight stops where it is

    ASSERT_TRUE(loadLevel("open_board.txt"));
    EXPECT_EQ(effects::getTargetedSquares().count, 0) << "the next attempt's planes would avoid that square";
}

TEST_F(LayerAttemptTest, TheAttemptDrawsFromItsOwnGeneratorWhateverTheThreadDid) {
    // The first legal move, and the new pieces drawn to refill the board.
    const auto playOneMove = [this] {
        IntVec2 cell;
        pro::Direction direction = pro::DIR_NONE;
        if (!findLegalSwap(cell, direction)) return std::string("no move");
        drag(cell, direction);
        return waitForInput() ? snapshot() : std::string("not at rest");
    };
    ASSERT_TRUE(loadLevel("open_board.txt"));
    ASSERT_TRUE(startPlay());
    const std::string alone = playOneMove();
    dropLayer();
    test_support::drainCandyPools();
    clearGameState();

    // Draws on the thread before the next attempt starts change nothing of it.
    pro::Math::seed(999);
    for (int i = 0; i < 17; ++i) pro::Math::random(100);
    ASSERT_TRUE(loadLevel("open_board.txt"));
    ASSERT_TRUE(startPlay());
    EXPECT_EQ(playOneMove(), alone);
}

}  // namespace
}  // namespace play_test
