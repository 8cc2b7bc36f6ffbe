// Floors on real boards: jelly losing one layer per floor hit, tiles that no hit removes (and that
// an empty floor under a tiled group receives), and a ground of shape 4 that surfaces only when
// the sixth ice cookie on it breaks, then flies to the ground target.
#include <gtest/gtest.h>

#include <algorithm>

#include "board/Board.h"
#include "board/Cell.h"
#include "candy/CandyList.h"
#include "candy/CandySprite.h"
#include "candy/kinds/GroundCandySprite.h"
#include "support/BoardFixture.h"

namespace {

class FloorLayersTest : public test_support::BoardFixture {
protected:
    // The particles of broken pieces go back to their pool after 1 s; let them, before the board
    // and its layers go.
    void TearDown() override {
        runSeconds(1.2f);
        BoardFixture::TearDown();
    }
    void hitFloor(int row, int col, bool spreadTile = false) {
        cell(row, col)->destroyBottom(CandyList::generateUid(), spreadTile);
    }
    int soundCount(int number) const { return static_cast<int>(std::count(sounds.begin(), sounds.end(), number)); }
};

TEST_F(FloorLayersTest, JellyLosesOneLayerPerFloorHit) {
    ASSERT_TRUE(loadBoard("pieces/floors.txt", 0));
    CandySprite* jelly = board->getBottomCandy(0, 0);
    ASSERT_EQ(jelly->getType(), CandyType::JELLY);
    ASSERT_EQ(jelly->getExtra(), 3);
    hitFloor(0, 0);
    EXPECT_EQ(jelly->getExtra(), 2);
    EXPECT_EQ(jelly->getImageName(), "images/plist/img_candy/jelly_2.png");
    hitFloor(0, 0);
    EXPECT_EQ(jelly->getExtra(), 1);
    hitFloor(0, 0);
    EXPECT_EQ(board->getBottomCandy(0, 0), nullptr);
    EXPECT_EQ(soundCount(5), 3);
}

TEST_F(FloorLayersTest, TilesStayWhateverHitsTheirSquare) {
    ASSERT_TRUE(loadBoard("pieces/floors.txt", 0));
    CandySprite* tile = board->getBottomCandy(0, 1);
    CandySprite* tileUnderCandy = board->getBottomCandy(0, 3);
    for (int i = 0; i < 4; ++i) hitFloor(0, 1, true);
    candy(0, 3)->destroy(CandyList::generateUid(), REASON_MATCH, 600, true, CandyColor::NONE);
    candy(0, 1)->destroyDelay(0.1f, CandyList::generateUid(), REASON_EFFECT, 600, true, CandyColor::NONE);
    runSeconds(0.5f);
    EXPECT_EQ(board->getBottomCandy(0, 1), tile);
    EXPECT_EQ(board->getBottomCandy(0, 3), tileUnderCandy);
    EXPECT_EQ(level.targets[1].remaining, 2);  // no tile was laid: both squares had one

    // An empty floor under a group standing on tiles gets a tile, counted at once.
    hitFloor(0, 2, true);
    ASSERT_NE(board->getBottomCandy(0, 2), nullptr);
    EXPECT_EQ(board->getBottomCandy(0, 2)->getType(), CandyType::TILE);
    EXPECT_EQ(level.targets[1].remaining, 1);
    EXPECT_EQ(soundCount(7), 1);
}

// Board 1: a ground of shape 4 (3 rows x 2 columns) at (0,0) under six ice cookies.
TEST_F(FloorLayersTest, GroundSurfacesWithTheLastIceCookieOnIt) {
    ASSERT_TRUE(loadBoard("pieces/floors.txt", 1));
    auto* ground = dynamic_cast<GroundCandySprite*>(board->getGroundCandy(0, 0));
    ASSERT_NE(ground, nullptr);
    EXPECT_EQ(ground->getCandySize(), pro::IntVec2(3, 2));
    EXPECT_EQ(ground->getCookieCount(), 6);

    const int squares[6][2] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}, {2, 1}};
    for (int i = 0; i < 5; ++i) hitFloor(squares[i][0], squares[i][1]);
    runSeconds(0.5f);
    EXPECT_EQ(board->getGroundCandy(0, 0), ground);
    EXPECT_EQ(ground->getCookieCount(), 1);
    EXPECT_EQ(board->_delayedCount, 0);
    EXPECT_EQ(soundCount(8), 0);

    hitFloor(2, 1);
    EXPECT_EQ(board->_delayedCount, 1);  // the board waits while the ground shows itself
    EXPECT_EQ(soundCount(8), 1);
    runSeconds(0.2f);
    EXPECT_EQ(board->getGroundCandy(0, 0), nullptr);
    EXPECT_EQ(board->_delayedCount, 0);
    EXPECT_EQ(level.targets[0].remaining, 1);  // it counts when it reaches the target bar
    runSeconds(1.0f);
    EXPECT_EQ(level.targets[0].remaining, 0);
}

}  // namespace
