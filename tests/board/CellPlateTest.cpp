// Floor plates: every enabled cell has one in the stencil layer (the shape that clips the
// pieces), centred on the cell, scaled to its size, alternating like a checkerboard.
#include <gtest/gtest.h>

#include "board/Cell.h"
#include "engine/core/Sprite.h"
#include "support/BoardFixture.h"

namespace {

using test_support::BoardFixture;

class CellPlateTest : public BoardFixture {};

// open_area is a 5 x 5 board in rows 0-4 and columns 0-4.
TEST_F(CellPlateTest, EveryCellHasACheckerboardPlateInTheStencilLayer) {
    ASSERT_TRUE(loadBoard("boards/open_area.txt"));
    int plates = 0;
    for (int row = 0; row < 5; ++row) {
        for (int col = 0; col < 5; ++col) {
            Cell* c = cell(row, col);
            ASSERT_NE(c, nullptr);
            auto* plate = dynamic_cast<sugar::Sprite*>(c->findNode("plate"));
            ASSERT_NE(plate, nullptr) << row << "," << col;
            EXPECT_EQ(plate->getParent(), host->getStencilLayer());
            EXPECT_EQ(plate->getSpriteFrameName(), (row + col) % 2 == 0 ? "images/plist/tex_map/map_cell_1.png"
                                                                          : "images/plist/tex_map/map_cell_2.png");
            EXPECT_EQ(plate->getPosition(), board->getCellPos(static_cast<float>(row), static_cast<float>(col)));
            EXPECT_NEAR(plate->getContentSize().width * plate->getScaleX(), board->getCellSize().width, 1e-3);
            EXPECT_NEAR(plate->getContentSize().height * plate->getScaleY(), board->getCellSize().height, 1e-3);
            EXPECT_EQ(c->findNode("frame"), c->_nodes.items[0]) << "the frame stays the first node";
            ++plates;
        }
    }
    EXPECT_EQ(plates, 25);
}

TEST_F(CellPlateTest, RedrawingACellAddsNoSecondPlate) {
    ASSERT_TRUE(loadBoard("boards/open_area.txt"));
    const std::size_t before = host->getStencilLayer()->getChildrenCount();
    board->drawCell(cell(2, 2), true);  // the cell and its eight neighbours again
    EXPECT_EQ(host->getStencilLayer()->getChildrenCount(), before);
}

}  // namespace
