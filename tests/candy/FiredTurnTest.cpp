// Special pieces in whole turns on the real match game layer: the layer takes no move while a
// rainbow plays (the board's busy count) or a plane is in the air (the flight count), and takes
// the next one once every effect is over; a time bomb whose last turn runs out loses the attempt.
#include <gtest/gtest.h>

#include <string>

#include "candy/effects/PlaneTarget.h"
#include "level/LevelStatistics.h"
#include "support/LayerFixture.h"

namespace special_test {
namespace {

using play_test::LayerFixture;
using pro::IntVec2;

class SpecialTurnTest : public LayerFixture {
protected:
    bool loadSpecial(const std::string& name) { return loadLevel("../fired/" + name); }
};

TEST_F(SpecialTurnTest, TurnStaysOpenUntilEveryEffectIsOver) {
    struct Case {
        const char* fixture;
        IntVec2 moved;
        float minSeconds;  // the effect alone takes this long
        int slot;          // the fired-piece counter the swap adds to
        bool flies;
    };
    const Case cases[] = {
        {"turn_planes.txt", {2, 1}, 1.5f, LevelStatistics::ACTIVE_PLANE, true},  // take-off, then >= 1 s in the air
        {"turn_rainbow.txt", {2, 2}, 1.65f, LevelStatistics::ACTIVE_RAINBOW, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        dropLayer();
        ASSERT_TRUE(loadSpecial(c.fixture));
        ASSERT_TRUE(startPlay());
        const int moves = level.remaining;
        drag(c.moved, pro::DIR_RIGHT);

        bool sawFlight = false;
        int frames = 0;
        for (; frames < 60 * 20 && !layer->isWaitingForInput(); ++frames) {
            if (layer->inFlightCount > 0) {
                sawFlight = true;
                EXPECT_FALSE(layer->isWaitingForInput());
            }
            driver.step(1);
        }
        ASSERT_TRUE(layer->isWaitingForInput());
        EXPECT_GE(frames, static_cast<int>(c.minSeconds * 60.0f));
        EXPECT_EQ(sawFlight, c.flies);
        EXPECT_EQ(layer->inFlightCount, 0);
        EXPECT_EQ(board()->_busyCount, 0);
        EXPECT_EQ(effects::getTargetedSquares().count, 0);
        EXPECT_EQ(level.remaining, moves - 1);
        EXPECT_EQ(level.statistics.activeElems[c.slot], 1);
    }
}

// The bomb at (4,2) has one turn left. The swap lines up three in row 3; when the next turn
// starts the bomb reaches 0, and after its bang the attempt is lost.
TEST_F(SpecialTurnTest, TimeBombAtZeroEndsTheAttemptAsLost) {
    ASSERT_TRUE(loadSpecial("timebomb_turn.txt"));
    ASSERT_TRUE(startPlay());
    ASSERT_EQ(candy(4, 2)->getType(), CandyType::TIMEBOMB);
    ASSERT_EQ(candy(4, 2)->getExtra(), 1);
    drag(IntVec2(2, 0), pro::DIR_DOWN);

    ASSERT_TRUE(runUntilState(MatchGameLayer::PLAY_FAILED));
    EXPECT_TRUE(level.isEnded);
    EXPECT_GT(level.remaining, 0);  // lost with moves left
    EXPECT_EQ(playScene->failures, 1);
}

}  // namespace
}  // namespace special_test
