// Board fades: a diamond from the centre on the way in, a wave from a corner on the way out.
#include <gtest/gtest.h>

#include "board/Cell.h"
#include "engine/core/IntervalActions.h"
#include "support/BoardFixture.h"

namespace {

using test_support::BoardFixture;

class CellFadeTest : public BoardFixture {};

// open_area is a 5 x 5 board in rows 0-4 and columns 0-4.
TEST_F(CellFadeTest, FadeOutStartsAtTheCornerTheModeNames) {
    ASSERT_TRUE(loadBoard("boards/open_area.txt"));
    struct Case { int mode, row, col; float seconds; };
    const Case cases[] = {
        {2, 0, 0, 0.5f}, {2, 0, 1, 0.62f}, {2, 1, 0, 0.62f}, {2, 4, 4, 1.46f},  // top-left
        {1, 4, 4, 0.5f}, {1, 0, 0, 1.46f},                                    // bottom-right
        {3, 0, 4, 0.5f}, {0, 4, 0, 0.5f}, {-7, 4, 0, 0.5f},                   // top-right, bottom-left
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(cell(c.row, c.col)->fadeOut(c.mode), c.seconds, 1e-4)
            << "mode " << c.mode << " cell " << c.row << "," << c.col;
    }
}

TEST_F(CellFadeTest, FadeOutWaitsItsTurnThenFades) {
    ASSERT_TRUE(loadBoard("boards/open_area.txt"));
    Cell* corner = cell(0, 0);
    Cell* next = cell(0, 1);
    corner->fadeOut(2);
    next->fadeOut(2);
    runSeconds(0.1f);
    EXPECT_LT(corner->_nodes.items[0]->getOpacity(), 255);
    EXPECT_EQ(next->_nodes.items[0]->getOpacity(), 255);  // starts 0.12 s later
    runSeconds(0.6f);
    EXPECT_EQ(corner->_nodes.items[0]->getOpacity(), 0);
    ASSERT_NE(corner->getBottomCandy(), nullptr);  // the tile floor fades with its cell
    EXPECT_EQ(corner->getBottomCandy()->getOpacity(), 0);
    EXPECT_EQ(next->_nodes.items[0]->getOpacity(), 0);
}

TEST_F(CellFadeTest, FadeInSpreadsFromTheCentreAndShowsThePieces) {
    ASSERT_TRUE(loadBoard("boards/open_area.txt"));
    EXPECT_NEAR(cell(2, 2)->fadeIn(), 0.5f, 1e-4);
    EXPECT_NEAR(cell(0, 0)->fadeIn(), 1.1f, 1e-4);

    Cell* edge = cell(0, 2);
    CandyKind red;
    red.type = CandyType::COLOR;
    red.color = CandyColor::RED;
    CandySprite* piece = host->addNewCandy(0, 2, red, board.get());
    ASSERT_NE(piece, nullptr);
    edge->fadeInInit();
    EXPECT_FALSE(piece->isVisible());
    EXPECT_NEAR(edge->fadeIn(), 0.8f, 1e-4);
    runSeconds(0.2f);
    EXPECT_FALSE(piece->isVisible());  // still waiting its 0.3 s
    runSeconds(0.7f);
    EXPECT_TRUE(piece->isVisible());
    EXPECT_EQ(piece->getOpacity(), 255);
    EXPECT_FLOAT_EQ(piece->getScaleX(), host->getCandyScale());
}

// Every node of a square (frame, plate, markers) shows and fades on the same frames, one fade
// carrying the plain ones, while a node busy with its own animation keeps a fade of its own.
TEST_F(CellFadeTest, TheNodesOfASquareFadeTogether) {
    ASSERT_TRUE(loadBoard("boards/open_area.txt"));
    Cell* square = cell(0, 1);
    ASSERT_GE(square->_nodes.count, 2);
    sugar::Node* busy = square->_nodes.items[1];
    busy->runAction(sugar::DelayTime::create(10.0f));
    for (int i = 0; i < square->_nodes.count; ++i) square->_nodes.items[i]->setVisible(false);
    EXPECT_NEAR(square->fadeIn(), 0.95f, 1e-4);  // 3 squares from the centre
    EXPECT_EQ(busy->getNumberOfRunningActions(), 2u);
    for (int frame = 0; frame < 70; ++frame) {
        runSeconds(1.0f / 60.0f);
        const sugar::Node* first = square->_nodes.items[0];
        for (int i = 1; i < square->_nodes.count; ++i) {
            const sugar::Node* node = square->_nodes.items[i];
            ASSERT_EQ(node->isVisible(), first->isVisible()) << "frame " << frame << " node " << i;
            ASSERT_EQ(node->getOpacity(), first->getOpacity()) << "frame " << frame << " node " << i;
        }
        if (frame == 20) {
            EXPECT_FALSE(first->isVisible());  // waits its 0.45 s
        } else if (frame == 40) {
            EXPECT_GT(first->getOpacity(), 0);
        }
    }
    for (int i = 0; i < square->_nodes.count; ++i) EXPECT_EQ(square->_nodes.items[i]->getOpacity(), 255) << i;
    EXPECT_EQ(busy->getNumberOfRunningActions(), 1u);  // its own animation goes on
    busy->stopAllActions();
}

TEST_F(CellFadeTest, ADisabledCellHasNothingToFade) {
    ASSERT_TRUE(loadBoard("boards/open_area.txt"));
    EXPECT_EQ(cell(8, 8)->fadeOut(0), 0.0f);
    EXPECT_EQ(cell(8, 8)->fadeIn(), 0.0f);
}

}  // namespace
