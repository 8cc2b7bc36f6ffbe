// The turn cycle over several moves: the feedback the scene gets as moves run low, and the
// same seed with the same moves giving the same boards.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "support/LayerFixture.h"
#include "pro/Math.h"

namespace play_test {
namespace {

class LayerTurnTest : public LayerFixture {
protected:
    // Makes the first legal move; false when there is none or the layer does not settle.
    bool playFirstLegalMove() {
        IntVec2 cell;
        pro::Direction direction = pro::DIR_NONE;
        if (!findLegalSwap(cell, direction)) return false;
        drag(cell, direction);
        return waitForInput();
    }

    // The boards after each of `moves` moves on a fresh layer, from the seed.
    std::vector<std::string> playFromSeed(unsigned seed, int moves) {
        std::vector<std::string> states;
        attemptSeed = seed;
        if (!loadLevel("open_board.txt") || !startPlay()) return states;
        states.push_back(snapshot());
        for (int i = 0; i < moves && playFirstLegalMove(); ++i) states.push_back(snapshot());
        dropLayer();
        test_support::drainCandyPools();
        clearGameState();
        return states;
    }
};

// Exactly five moves left at a new turn plays the five-moves effect once; below four moves the
// booster hint is offered at every new turn.
TEST_F(LayerTurnTest, FeedbackFollowsTheMovesLeft) {
    ASSERT_TRUE(loadLevel("open_board_six_moves.txt"));
    ASSERT_TRUE(startPlay());
    struct After {
        int movesLeft;
        int fiveLeftEffects;
        size_t boosterHints;
    };
    for (const After& expected : {After{5, 1, 0}, After{4, 1, 0}, After{3, 1, 1}, After{2, 1, 2}}) {
        SCOPED_TRACE(expected.movesLeft);
        ASSERT_TRUE(playFirstLegalMove());
        EXPECT_EQ(level.remaining, expected.movesLeft);
        EXPECT_EQ(playScene->fiveLeftEffects, expected.fiveLeftEffects);
        EXPECT_EQ(playScene->boosterHints.size(), expected.boosterHints);
    }
}

// The tutorial step of each turn is shown at the start of the turn and closed by the player's
// move: the guided step at the first turn, the message at the second.
TEST_F(LayerTurnTest, TutorialStepOfEachTurnIsShownAndClosedByTheMove) {
    ASSERT_TRUE(loadLevel("open_board_tutorial.txt"));
    ASSERT_TRUE(startPlay());
    ASSERT_EQ(playScene->tutorials.size(), 1u);
    EXPECT_EQ(playScene->tutorials[0], level.getTutorialInfo(0));
    EXPECT_EQ(playScene->tutorialHides, 0);

    drag(IntVec2(2, 1), pro::DIR_DOWN);
    EXPECT_EQ(playScene->tutorialHides, 1);
    ASSERT_TRUE(waitForInput());
    EXPECT_EQ(level.remaining, 9);
    ASSERT_EQ(playScene->tutorials.size(), 2u);
    EXPECT_EQ(playScene->tutorials[1], level.getTutorialInfo(1));
}

// A run is reproducible from the level, the seed and the moves: every board along the way is
// the same the second time; another seed refills differently.
TEST_F(LayerTurnTest, SameSeedAndMovesGiveTheSameBoards) {
    const std::vector<std::string> first = playFromSeed(2024, 5);
    const std::vector<std::string> second = playFromSeed(2024, 5);
    ASSERT_EQ(first.size(), 6u);
    EXPECT_EQ(first, second);
    const std::vector<std::string> other = playFromSeed(7, 5);
    ASSERT_EQ(other.size(), 6u);
    EXPECT_NE(first.back(), other.back());
}

}  // namespace
}  // namespace play_test
