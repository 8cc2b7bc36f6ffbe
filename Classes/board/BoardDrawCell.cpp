// The decoration of one cell: its frame (a BorderCell, the first of its nodes, which delayed
// floor hits run on), its floor plate and its expand arrow, redrawn when the board grows; and
// the fixed markers of exits, warps and conveyor belts, added once. The frame and the plates lie
// in the stencil layer, so they are also the shape that clips the pieces.
#include "board/Board.h"
#include "board/BoardHost.h"
#include "board/BorderCell.h"
#include "board/Cell.h"
#include "engine/core/LayoutNode.h"
#include "engine/core/SpriteFactory.h"
#include "level/ConveyerType.h"

namespace {

// The plates alternate like a checkerboard: (row + column) even takes the first picture.
constexpr const char* kPlateFrames[2] = {"images/plist/tex_map/map_cell_1.png", "images/plist/tex_map/map_cell_2.png"};
constexpr int kFrameDepth = 0;   // in the stencil layer
constexpr int kPlateDepth = 1;   // above the frame
constexpr int kWarpDepth = 2;    // above the plate
constexpr int kExpandDepth = -1;  // beneath the frame
constexpr const char* kExpandDown = "images/plist/img_candy/tile_roll.png";
constexpr const char* kExpandUp = "images/plist/img_candy/tile_roll_2.png";
constexpr float kExpandUpLift = 20.0f;  // design units above the cell's top edge
constexpr const char* kExitMarker = "effect/drop_out.csb";
constexpr const char* kWarpEntrance = "images/plist/tex_map/tile_warp_1.png";
constexpr const char* kWarpExit = "images/plist/tex_map/tile_warp_2.png";

// Background and chain sprite of each conveyor type; index 0 has none.
constexpr const char* kConveyorBackgrounds[kMaxConveyerType + 1] = {
    nullptr,
    "images/plist/img_candy/tile_moveRight_2.png",
    "images/plist/img_candy/tile_moveLeft_2.png",
    "images/plist/img_candy/tile_moveDown_2.png",
    "images/plist/img_candy/tile_moveUp_2.png",
    "images/plist/img_candy/tile_movecorner_TL_2.png",
    "images/plist/img_candy/tile_movecorner_BL_2.png",
    "images/plist/img_candy/tile_movecorner_BR_2.png",
    "images/plist/img_candy/tile_movecorner_TR_2.png",
    "images/plist/img_candy/tile_movecorner_TR_2.png",
    "images/plist/img_candy/tile_movecorner_BR_2.png",
    "images/plist/img_candy/tile_movecorner_BL_2.png",
    "images/plist/img_candy/tile_movecorner_TL_2.png",
};
constexpr const char* kConveyorChains[kMaxConveyerType + 1] = {
    nullptr,
    "images/plist/img_candy/tile_moveRight.png",
    "images/plist/img_candy/tile_moveLeft.png",
    "images/plist/img_candy/tile_moveDown.png",
    "images/plist/img_candy/tile_moveUp.png",
    "images/plist/img_candy/tile_movecorner_TR_up.png",
    "images/plist/img_candy/tile_movecorner_BR_up.png",
    "images/plist/img_candy/tile_movecorner_BL_down.png",
    "images/plist/img_candy/tile_movecorner_TL_down.png",
    "images/plist/img_candy/tile_movecorner_TR_down.png",
    "images/plist/img_candy/tile_movecorner_BR_down.png",
    "images/plist/img_candy/tile_movecorner_BL_up.png",
    "images/plist/img_candy/tile_movecorner_TL_up.png",
};

// Markers turn with the cell's gravity (the side pieces come from): up 0, left -90, down 180,
// right 90 degrees; anything else stands upright.
float gravityRotation(int gravity) {
    switch (gravity) {
    case pro::DIR_LEFT: return -90.0f;
    case pro::DIR_DOWN: return 180.0f;
    case pro::DIR_RIGHT: return 90.0f;
    default: return 0.0f;
    }
}

int flagOf(int border, int bit) { return (border & bit) ? 1 : 0; }

}  // namespace

void Board::drawCell(Cell* cell, bool redrawNeighbours) {
    if (!cell || !cell->enabled || !_layer) return;
    sugar::Node* stencil = _layer->getStencilLayer();
    const sugar::Vec2 centre = getCellPos(static_cast<float>(cell->row), static_cast<float>(cell->column));
    const sugar::Size cellSize = getCellSize();

    auto* frame = dynamic_cast<BorderCell*>(cell->findNode("frame"));
    if (!frame && stencil) {
        sugar::RefPtr<BorderCell> created = BorderCell::create();
        created->setName("frame");
        created->setPosition(centre);
        created->setScale((cellSize.width + 1.0f) / BorderCell::kWidth, (cellSize.height + 1.0f) / BorderCell::kHeight);
        stencil->addChild(created, kFrameDepth);
        cell->addNode(created.get());
        frame = created.get();
    }
    if (frame) {
        // A side on the grid's edge counts as missing, as calcBorder reports it.
        const int b = cell->calcBorder(this);
        frame->setBorder(flagOf(b, pro::DIR8_UP_LEFT), flagOf(b, pro::DIR8_UP), flagOf(b, pro::DIR8_UP_RIGHT),
                         flagOf(b, pro::DIR8_RIGHT), flagOf(b, pro::DIR8_DOWN_RIGHT), flagOf(b, pro::DIR8_DOWN),
                         flagOf(b, pro::DIR8_DOWN_LEFT), flagOf(b, pro::DIR8_LEFT));
    }

    if (!cell->findNode("plate") && stencil) {
        const char* picture = kPlateFrames[(cell->row + cell->column) % 2];
        sugar::RefPtr<sugar::Sprite> plate = sugar::createSpriteWithFrameName(picture);
        plate->setName("plate");
        plate->setPosition(centre);
        const sugar::Size size = plate->getContentSize();
        if (size.width > 0 && size.height > 0) plate->setScale(cellSize.width / size.width, cellSize.height / size.height);
        stencil->addChild(plate, kPlateDepth);
        cell->addNode(plate.get());
    }

    // The expand arrow is drawn afresh: the board may have grown past this cell.
    if (sugar::Node* old = cell->findNode("expand")) {
        cell->_nodes.remove(old);
        old->removeFromParent(true);
        old->release();  // _nodes retained it
    }
    if ((cell->expand == pro::DIR_DOWN || cell->expand == pro::DIR_UP) && stencil) {
        const bool down = cell->expand == pro::DIR_DOWN;
        sugar::RefPtr<sugar::Sprite> arrow = sugar::createSpriteWithFrameName(down ? kExpandDown : kExpandUp);
        arrow->setName("expand");
        sugar::Vec2 p = getCellPos(static_cast<float>(cell->row) + 0.5f, static_cast<float>(cell->column));
        p.y += down ? -cellSize.height * 0.25f : cellSize.height + kExpandUpLift;
        arrow->setPosition(p);
        arrow->setScale(_layer->getBoardScale());
        stencil->addChild(arrow, kExpandDepth);
        cell->addNode(arrow.get());
    }

    if (redrawNeighbours) {
        for (pro::Direction8 direction : pro::kDirections8) drawCell(getNeighborCell(cell, direction), false);
    }
}

void Board::drawFixedDecorations(Cell* cell) {
    if (!cell || !cell->enabled || !_layer) return;
    const sugar::Vec2 centre = getCellPos(static_cast<float>(cell->row), static_cast<float>(cell->column));
    const float scale = _layer->getBoardScale();
    const float rotation = gravityRotation(cell->gravity);
    const auto place = [&](sugar::Node* node, sugar::Node* layer, int depth, float degrees) {
        node->setPosition(centre);
        node->setScale(scale);
        node->setRotation(degrees);
        if (layer) layer->addChild(sugar::RefPtr<sugar::Node>(node), depth);
        cell->addNode(node);
    };
    if (cell->exit && !cell->hideExitMarker) {
        // A missing marker file leaves the marker out; the exit still works.
        if (sugar::RefPtr<sugar::LayoutNode> marker = sugar::LayoutNode::create(kExitMarker)) {
            marker->setName("exit");
            place(marker.get(), _layer->getBoardLayerB(), 0, rotation);
            marker->playWholeTimeline(true);
        }
    }
    if (cell->warpIn > 0) {
        sugar::RefPtr<sugar::Sprite> tile = sugar::createSpriteWithFrameName(kWarpEntrance);
        tile->setName("warp_in");
        place(tile.get(), _layer->getStencilLayer(), kWarpDepth, rotation);
    }
    if (cell->warpOut > 0) {
        sugar::RefPtr<sugar::Sprite> tile = sugar::createSpriteWithFrameName(kWarpExit);
        tile->setName("warp_out");
        place(tile.get(), _layer->getStencilLayer(), kWarpDepth, rotation);
    }
    if (isValidConveyerType(cell->conveyor)) {
        const bool mirrored = isMirroredConveyerType(cell->conveyor);
        for (const char* frame : {kConveyorBackgrounds[cell->conveyor], kConveyorChains[cell->conveyor]}) {
            sugar::RefPtr<sugar::Sprite> belt = sugar::createSpriteWithFrameName(frame);
            belt->setName("conveyor");
            belt->setFlippedX(mirrored);
            place(belt.get(), _layer->getBoardLayerA(), 0, 0.0f);
        }
    }
}
