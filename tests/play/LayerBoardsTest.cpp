// The boards on screen: the scale of a level, where the pieces go, the level intro (the pan over
// every board, the fade-in, the level task dialog) and moving on to the next board of a
// two-board level with its spawn sources.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <vector>

#include "candy/CandySource.h"
#include "engine/core/Director.h"
#include "support/LayerFixture.h"

namespace play_test {
namespace {

class LayerBoardsTest : public LayerFixture {
protected:
    static bool near(const sugar::Vec2& a, const sugar::Vec2& b) {
        return std::abs(a.x - b.x) < 0.01f && std::abs(a.y - b.y) < 0.01f;
    }

    // boardRoot positions held for at least two frames in a row, in order, until `done`.
    std::vector<sugar::Vec2> restingPlaces(const std::function<bool()>& done) {
        std::vector<sugar::Vec2> places;
        sugar::Vec2 previous = layer->getBoardRoot()->getPosition();
        for (int frame = 0; frame < 60 * 20 && !done(); ++frame) {
            driver.step(1);
            const sugar::Vec2 now = layer->getBoardRoot()->getPosition();
            if (near(now, previous) && (places.empty() || !near(places.back(), now))) places.push_back(now);
            previous = now;
        }
        return places;
    }
};

// The board scale follows the largest row and column counts of the level's boards, and every
// piece sits on its cell centre at 1.04 times that scale.
TEST_F(LayerBoardsTest, ScaleAndPlacementFollowTheBoardSize) {
    struct Case {
        const char* fixture;
        float boardScale;  // min(rowScale[rows], colScale[cols])
    };
    const Case cases[] = {
        {"bonus_stuck_stones.txt", 1.5f},  // 3 x 3
        {"open_board.txt", 1.4f},          // 5 x 5
        {"bonus_board.txt", 1.25f},        // 6 x 5
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        ASSERT_TRUE(loadLevel(c.fixture));
        EXPECT_FLOAT_EQ(layer->getBoardScale(), c.boardScale);
        EXPECT_FLOAT_EQ(layer->getCellSize().width, 75.0f * c.boardScale);
        const CandySprite* piece = candy(1, 1);
        ASSERT_NE(piece, nullptr);
        EXPECT_FLOAT_EQ(piece->getScale(), c.boardScale * 1.04f);
        EXPECT_TRUE(near(piece->getPosition(), layer->getCellPos(board(), 1.0f, 1.0f)));
        // A touch on a cell centre finds that cell again.
        const sugar::Vec2 local = layer->getBoardRoot()->convertToNodeSpace(cellWorld(IntVec2(1, 2)));
        EXPECT_EQ(layer->fromPointToBoardPos(local), IntVec2(1, 2));
        // Board 0 is centred on the layer, which the scene puts at the screen centre.
        const sugar::Vec2 centre = layer->getBoardRoot()->convertToWorldSpace(layer->getBoardCenterPos(board()));
        EXPECT_TRUE(near(centre, sugar::Vec2(360.0f, 640.0f)));
        dropLayer();
        test_support::drainCandyPools();
    }
}

// One board: 0.5 s on it, then the cells fade in from the centre outwards (the 5 x 5 corners
// 4 cells away: 4 x 0.15 + 0.5 s), then the level task dialog opens; when it closes the first
// turn starts.
TEST_F(LayerBoardsTest, OneBoardIntroWaitsThenFadesIn) {
    ASSERT_TRUE(loadLevel("open_board.txt"));
    EXPECT_EQ(candy(0, 0)->isVisible(), false);
    layer->startLevel([] { clearGameState(); });
    EXPECT_EQ(layer->getLayerState(), MatchGameLayer::LAYER_INTRO);

    const std::uint64_t start = driver.frames();
    ASSERT_TRUE(driver.runUntil([&] { return playScene->taskDialogs > 0; }, 10.0));
    const double seconds = static_cast<double>(driver.frames() - start) / 60.0;
    EXPECT_NEAR(seconds, 0.5 + 4 * 0.15 + 0.5, 3.0 / 60.0);

    ASSERT_TRUE(waitForInput());
    EXPECT_TRUE(candy(0, 0)->isVisible());
    EXPECT_EQ(candy(0, 0)->getDisplayedOpacity(), 255);
    EXPECT_EQ(layer->getLayerState(), MatchGameLayer::LAYER_PLAYING);
    EXPECT_TRUE(layer->gravityMapShown);
    EXPECT_EQ(playScene->taskDialogs, 1);
}

// The board goes corner first: with mode 2 the top-left cell fades at once and the bottom-right
// one, 8 cells away on a 5 x 5 board, 8 x 0.12 s later; the longest fade is returned.
TEST_F(LayerBoardsTest, FadeOutStartsAtTheChosenCorner) {
    ASSERT_TRUE(loadLevel("open_board.txt"));
    ASSERT_TRUE(startPlay());
    EXPECT_NEAR(layer->fadeOutBoard(nullptr, 2), 8 * 0.12f + 0.5f, 1e-4f);
    driver.step(31);  // just past the first cell's fade
    EXPECT_EQ(candy(0, 0)->getDisplayedOpacity(), 0);
    EXPECT_EQ(candy(4, 4)->getDisplayedOpacity(), 255);
    driver.step(60);
    EXPECT_EQ(candy(4, 4)->getDisplayedOpacity(), 0);
}

// Three boards: the intro shows board 3, pans to board 2 and then to board 1, resting on each,
// and plays on board 1.
TEST_F(LayerBoardsTest, IntroPansFromTheLastBoardToTheFirst) {
    ASSERT_TRUE(loadLevel("three_boards.txt"));
    ASSERT_EQ(layer->getBoardCount(), 3);
    layer->startLevel([] { clearGameState(); });
    const std::vector<sugar::Vec2> places = restingPlaces([&] { return playScene->taskDialogs > 0; });

    ASSERT_EQ(places.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(near(places[i], -layer->getBoardCenterPos(layer->getBoard(2 - i)))) << i;
    ASSERT_TRUE(waitForInput());
    EXPECT_EQ(layer->getCurrentBoard(), layer->getBoard(0));
    EXPECT_TRUE(layer->getBoard(0)->_enabled);
    EXPECT_FALSE(layer->getBoard(1)->_enabled);
}

// Each board holds one jelly. The first board's jelly gone, the layer pans to the second board,
// takes the first out of play with its spawn sources and plays on the second; its jelly gone
// too, the level is won.
TEST_F(LayerBoardsTest, TwoBoardLevelMovesOnWhenTheFirstBoardIsDone) {
    ASSERT_TRUE(loadLevel("two_boards.txt"));
    ASSERT_TRUE(startPlay());
    Board* first = layer->getBoard(0);
    Board* second = layer->getBoard(1);
    const int spawnCells = layer->getSources().count;
    EXPECT_EQ(spawnCells, 5);
    for (CandySource* source : layer->getSources()) EXPECT_EQ(source->getBoard(), first);

    drag(IntVec2(2, 1), pro::DIR_DOWN);
    ASSERT_TRUE(waitForInput());

    EXPECT_EQ(layer->getCurrentBoardIndex(), 1);
    EXPECT_EQ(layer->getCurrentBoard(), second);
    EXPECT_FALSE(first->_enabled);
    EXPECT_GT(first->_busyCount, 0);
    EXPECT_TRUE(second->_enabled);
    EXPECT_EQ(layer->getSources().count, spawnCells);
    for (CandySource* source : layer->getSources()) EXPECT_EQ(source->getBoard(), second);
    EXPECT_TRUE(near(layer->getBoardRoot()->getPosition(), -layer->getBoardCenterPos(second)));
    EXPECT_EQ(level.targets[0].remaining, 1);
    EXPECT_EQ(level.remaining, 9);

    drag(IntVec2(2, 1), pro::DIR_DOWN);
    ASSERT_TRUE(runUntilState(MatchGameLayer::PLAY_WON));
    EXPECT_EQ(level.targets[0].remaining, 0);
    EXPECT_EQ(layer->getCurrentBoard(), second);
}

// A source counts its spacing down by the frame's time on every play frame and stops at 0; a new
// piece puts it up again. Frame by frame, a source that made no piece holds exactly
// max(0, before - dt), at 0 as well as counting down.
TEST_F(LayerBoardsTest, SpawnSourcesCountDownEveryFrameAndRestAtZero) {
    ASSERT_TRUE(loadLevel("two_boards.txt"));
    ASSERT_TRUE(startPlay());
    std::map<const CandySource*, float> before;
    for (CandySource* source : layer->getSources()) before[source] = source->getCooldown();
    drag(IntVec2(2, 1), pro::DIR_DOWN);
    int countedDown = 0;
    int atRest = 0;
    for (int frame = 0; frame < 60 * 10 && !layer->isWaitingForInput(); ++frame) {
        driver.step(1);
        const float dt = sugar::Director::getInstance()->getDeltaTime();
        for (CandySource* source : layer->getSources()) {
            const float now = source->getCooldown();
            const auto seen = before.find(source);
            if (seen != before.end() && now <= seen->second) {
                const float expected = std::max(0.0f, seen->second - dt);
                EXPECT_EQ(std::memcmp(&now, &expected, sizeof now), 0) << "frame " << frame << ": " << now
                                                                         << " after " << seen->second;
                countedDown += seen->second > 0.0f ? 1 : 0;
                atRest += seen->second == 0.0f ? 1 : 0;
            }
            before[source] = now;
        }
    }
    EXPECT_TRUE(layer->isWaitingForInput());
    EXPECT_GT(countedDown, 0) << "no source made a piece";
    EXPECT_GT(atRest, 0);
}

}  // namespace
}  // namespace play_test
