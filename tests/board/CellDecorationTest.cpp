// The look of a cell: the frame's pieces for each combination of missing neighbours, the
// expand arrow that goes when the board grows, and the fixed warp and conveyor markers.
#include <gtest/gtest.h>

#include <algorithm>

#include "board/BorderCell.h"
#include "board/Cell.h"
#include "engine/core/Sprite.h"
#include "support/BoardFixture.h"

namespace {

using test_support::BoardFixture;

std::string shortName(const std::string& frame) {
    const std::size_t slash = frame.find_last_of('/');
    std::string name = frame.substr(slash + 1);
    return name.substr(0, name.size() - 4);  // without ".png"
}

// The frames of the pieces, sides first (top, right, bottom, left), then the corners
// (top-left, top-right, bottom-right, bottom-left) that have one.
std::vector<std::string> pieces(const BorderCell& border) {
    std::vector<std::string> out;
    for (sugar::Node* child : border.getChildren()) {
        out.push_back(shortName(static_cast<sugar::Sprite*>(child)->getSpriteFrameName()));
    }
    return out;
}

struct BorderCase {
    const char* what;
    int flags[8];  // upLeft, up, upRight, right, downRight, down, downLeft, left
    std::vector<std::string> expected;
};

TEST(BorderCellTest, PiecesFollowTheMissingNeighbours) {
    const std::string f = "borders_5";
    const BorderCase cases[] = {
        {"inside the board", {0, 0, 0, 0, 0, 0, 0, 0}, {f, f, f, f, f, f, f, f}},
        {"alone", {1, 1, 1, 1, 1, 1, 1, 1},
         {"borders_8", "borders_6", "borders_2", "borders_4", "borders_7", "borders_9", "borders_3", "borders_1"}},
        {"on the top edge", {1, 1, 1, 0, 0, 0, 0, 0}, {"borders_8", f, f, f, "borders_8", "borders_8", f, f}},
        {"on the left edge", {1, 0, 0, 0, 0, 0, 1, 1}, {f, f, f, "borders_4", "borders_4", f, f, "borders_4"}},
        {"inner corner top left", {1, 0, 0, 0, 0, 0, 0, 0}, {f, f, f, f, "interior_borders_7", f, f, f}},
        {"inner corner bottom right", {0, 0, 0, 0, 1, 0, 0, 0}, {f, f, f, f, f, f, "interior_borders_3", f}},
        // Diagonal present with both sides missing: a cross piece above, nothing below.
        {"crossing above", {0, 1, 0, 0, 0, 0, 0, 1}, {"borders_8", f, f, "borders_4", "cross_border_1", f}},
        {"crossing below", {0, 0, 0, 1, 0, 1, 0, 0}, {f, "borders_6", "borders_2", f, f}},
        // Diagonal present, one side missing: nothing in that corner.
        {"one side", {0, 1, 0, 0, 0, 0, 0, 0}, {"borders_8", f, f, f, f, f}},
    };
    for (const BorderCase& c : cases) {
        sugar::RefPtr<BorderCell> border = BorderCell::create();
        border->setBorder(c.flags[0], c.flags[1], c.flags[2], c.flags[3], c.flags[4], c.flags[5], c.flags[6],
                          c.flags[7]);
        EXPECT_EQ(pieces(*border), c.expected) << c.what;
        // Rebuilt from scratch: a second call leaves no piece of the first.
        border->setBorder(0, 0, 0, 0, 0, 0, 0, 0);
        EXPECT_EQ(border->getChildrenCount(), 8u) << c.what;
    }
}

// Where each piece lies and how it is scaled: sides at the middle of the box's edges, corners
// at its corners, fillers in a corner smaller than the rest.
TEST(BorderCellTest, PiecesLieOnTheBoxEdgesAndCorners) {
    struct Placed {
        float x, y, scaleX, scaleY;
    };
    const Placed sides[4] = {{0, 50, 0.75f, 1}, {43, 0, 1, 0.75f}, {0, -50, 0.75f, 1}, {-43, 0, 1, 0.75f}};
    const Placed corners[4] = {{-43, 50, 1, 1}, {43, 50, 1, 1}, {43, -50, 1, 1}, {-43, -50, 1, 1}};
    struct PlacementCase {
        const char* what;
        int flags[8];
        float cornerScale;  // the scale every corner piece takes
    };
    const PlacementCase cases[] = {
        {"inside the board", {0, 0, 0, 0, 0, 0, 0, 0}, 0.575f},
        {"alone", {1, 1, 1, 1, 1, 1, 1, 1}, 1.0f},
        {"inner corners only", {1, 0, 1, 0, 1, 0, 1, 0}, 1.0f},
    };
    for (const PlacementCase& c : cases) {
        sugar::RefPtr<BorderCell> border = BorderCell::create();
        // Built twice, with another look between: the second build must not keep the first's pieces.
        for (int round = 0; round < 2; ++round) {
            border->setBorder(c.flags[0], c.flags[1], c.flags[2], c.flags[3], c.flags[4], c.flags[5], c.flags[6],
                              c.flags[7]);
            const std::vector<sugar::Node*>& children = border->getChildren();
            ASSERT_EQ(children.size(), 8u) << c.what;
            for (std::size_t i = 0; i < 8; ++i) {
                Placed want = i < 4 ? sides[i] : corners[i - 4];
                if (i >= 4) want.scaleX = want.scaleY = c.cornerScale;
                const sugar::Node* piece = children[i];
                EXPECT_EQ(piece->getPositionX(), want.x) << c.what << " piece " << i;
                EXPECT_EQ(piece->getPositionY(), want.y) << c.what << " piece " << i;
                EXPECT_EQ(piece->getScaleX(), want.scaleX) << c.what << " piece " << i;
                EXPECT_EQ(piece->getScaleY(), want.scaleY) << c.what << " piece " << i;
                EXPECT_EQ(piece->getParent(), border.get()) << c.what;
            }
            border->setBorder(0, 1, 0, 1, 0, 1, 0, 1);
            EXPECT_EQ(border->getChildrenCount(), 6u) << c.what;  // upper crosses, no lower corners
        }
    }
}

TEST(BorderCellTest, NeighbourValuesByColumnAndUpwardStep) {
    sugar::RefPtr<BorderCell> border = BorderCell::create();
    border->setBorder(1, 0, 7, 1, 0, 1, 0, 0);  // any non-zero flag counts as 1
    const int table[3][3] = {
        // colStep -1, 0, 1 for upStep 1, 0, -1
        {1, 0, 1},
        {0, 0, 1},
        {0, 1, 0},
    };
    for (int up = 1; up >= -1; --up) {
        for (int col = -1; col <= 1; ++col) {
            EXPECT_EQ(border->getNeiborValue(col, up), table[1 - up][col + 1]) << col << "," << up;
        }
    }
    EXPECT_EQ(border->getNeiborValue(2, 0), 0);
    EXPECT_EQ(border->getNeiborValue(0, -5), 0);
}

class CellDecorationTest : public BoardFixture {};

TEST_F(CellDecorationTest, AGrowingBoardTakesTheArrowAwayAndRedrawsTheFrames) {
    // expand.txt: (2, 4) may grow down into the disabled (3, 4).
    ASSERT_TRUE(loadBoard("boards/expand.txt"));
    Cell* grower = cell(2, 4);
    auto* arrow = dynamic_cast<sugar::Sprite*>(grower->findNode("expand"));
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->getSpriteFrameName(), "images/plist/img_candy/tile_roll.png");
    EXPECT_LT(arrow->getPositionY(), board->getCellPos(2.0f, 4.0f).y) << "below the cell";
    auto* frame = dynamic_cast<BorderCell*>(grower->findNode("frame"));
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getNeiborValue(0, -1), 1) << "nothing below yet";
    auto* up = dynamic_cast<sugar::Sprite*>(cell(7, 7)->findNode("expand"));
    ASSERT_NE(up, nullptr);
    EXPECT_EQ(up->getSpriteFrameName(), "images/plist/img_candy/tile_roll_2.png");

    ASSERT_TRUE(grower->processExpand());
    EXPECT_EQ(grower->findNode("expand"), nullptr);
    EXPECT_EQ(frame->getNeiborValue(0, -1), 0) << "the new cell below is a neighbour now";
    auto* left = dynamic_cast<BorderCell*>(cell(3, 3)->findNode("frame"));
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->getNeiborValue(1, 0), 0) << "the neighbours' frames are redrawn";
    ASSERT_NE(cell(3, 4)->findNode("frame"), nullptr);
    // (3, 4) inherited the arrow, since (4, 4) below it is still disabled.
    EXPECT_NE(cell(3, 4)->findNode("expand"), nullptr);
}

TEST_F(CellDecorationTest, WarpTilesLieOnTheirCellsTurnedByGravity) {
    // warps.txt: warp 2 enters at (0, 1) and (0, 5) and leaves at (4, 3) and (6, 3); the exit of
    // warp 7 at (8, 0) and the entrance of warp 5 at (8, 8) have no partner.
    ASSERT_TRUE(loadBoard("boards/warps.txt"));
    auto* exitTile = dynamic_cast<sugar::Sprite*>(cell(4, 3)->findNode("warp_out"));
    ASSERT_NE(exitTile, nullptr);
    EXPECT_EQ(exitTile->getSpriteFrameName(), "images/plist/tex_map/tile_warp_2.png");
    EXPECT_EQ(exitTile->getParent(), host->getStencilLayer());
    EXPECT_EQ(exitTile->getPosition(), board->getCellPos(4.0f, 3.0f));
    EXPECT_EQ(cell(8, 0)->findNode("warp_out"), nullptr) << "a warp without partner is no warp";
    EXPECT_EQ(cell(8, 8)->findNode("warp_in"), nullptr) << "a warp without partner is no warp";
    auto* entranceTile = dynamic_cast<sugar::Sprite*>(cell(0, 1)->findNode("warp_in"));
    ASSERT_NE(entranceTile, nullptr);
    EXPECT_EQ(entranceTile->getSpriteFrameName(), "images/plist/tex_map/tile_warp_1.png");
    EXPECT_EQ(cell(1, 1)->findNode("warp_in"), nullptr);

    const std::pair<int, float> turns[] = {{pro::DIR_UP, 0.0f}, {pro::DIR_LEFT, -90.0f}, {pro::DIR_DOWN, 180.0f},
                                           {pro::DIR_RIGHT, 90.0f}, {0, 0.0f}};
    for (const auto& [gravity, degrees] : turns) {
        Cell* c = cell(4, 3);
        c->gravity = gravity;
        const int before = c->_nodes.count;
        board->drawFixedDecorations(c);
        ASSERT_EQ(c->_nodes.count, before + 1);
        EXPECT_FLOAT_EQ(c->_nodes.items[c->_nodes.count - 1]->getRotation(), degrees) << "gravity " << gravity;
    }
}

TEST_F(CellDecorationTest, ConveyorCellsShowTheirBeltBetweenFloorsAndCandies) {
    // conveyor_belt.txt: row 1, columns 0-2 are belts of type 1 (left to right).
    ASSERT_TRUE(loadBoard("gravity/conveyor_belt.txt"));
    const auto belts = [&](Cell* c) {
        std::vector<sugar::Sprite*> out;
        for (int i = 0; i < c->_nodes.count; ++i) {
            if (c->_nodes.items[i]->getName() == "conveyor") out.push_back(static_cast<sugar::Sprite*>(c->_nodes.items[i]));
        }
        return out;
    };
    std::vector<sugar::Sprite*> first = belts(cell(1, 0));
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0]->getSpriteFrameName(), "images/plist/img_candy/tile_moveRight_2.png");
    EXPECT_EQ(first[1]->getSpriteFrameName(), "images/plist/img_candy/tile_moveRight.png");
    EXPECT_EQ(first[0]->getParent(), host->getBoardLayerA());
    EXPECT_FALSE(first[0]->isFlippedX());
    EXPECT_TRUE(belts(cell(2, 0)).empty());

    // Types 5-8 are the mirrored corners.
    const std::pair<int, bool> types[] = {{5, true}, {8, true}, {9, false}, {12, false}};
    for (const auto& [type, mirrored] : types) {
        Cell* c = cell(1, 1);
        c->conveyor = type;
        board->drawFixedDecorations(c);
        const std::vector<sugar::Sprite*> shown = belts(c);
        ASSERT_GE(shown.size(), 2u);
        EXPECT_EQ(shown.back()->isFlippedX(), mirrored) << "type " << type;
        EXPECT_EQ(shown[shown.size() - 2]->isFlippedX(), mirrored) << "type " << type;
    }
}

}  // namespace
