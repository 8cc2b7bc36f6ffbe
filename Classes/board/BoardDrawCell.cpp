// The decoration of one cell. Every enabled cell gets its frame node (the first of its nodes,
// which delayed floor hits run on) and its floor plate; borders and markers come with the cell
// art. The plates lie in the stencil layer, so they are also the shape that clips the pieces.
#include "board/Board.h"
#include "board/BoardHost.h"
#include "board/Cell.h"
#include "engine/core/SpriteFactory.h"

namespace {

// The plates alternate like a checkerboard: (row + column) even takes the first picture.
constexpr const char* kPlateFrames[2] = {"images/plist/tex_map/map_cell_1.png", "images/plist/tex_map/map_cell_2.png"};
constexpr int kPlateDepth = 1;  // above the frame (depth 0) in the stencil layer

}  // namespace

void Board::drawCell(Cell* cell, bool redrawNeighbours) {
    if (!cell || !cell->enabled) return;
    if (!cell->findNode("frame")) {
        sugar::RefPtr<sugar::Node> frame = sugar::Node::create();
        frame->setName("frame");
        frame->setPosition(getCellPos(static_cast<float>(cell->row), static_cast<float>(cell->column)));
        if (_layer && _layer->getStencilLayer()) _layer->getStencilLayer()->addChild(frame, 0);
        cell->addNode(frame.get());
    }
    if (!cell->findNode("plate") && _layer && _layer->getStencilLayer()) {
        const char* picture = kPlateFrames[(cell->row + cell->column) % 2];
        sugar::RefPtr<sugar::Sprite> plate = sugar::createSpriteWithFrameName(picture);
        plate->setName("plate");
        plate->setPosition(getCellPos(static_cast<float>(cell->row), static_cast<float>(cell->column)));
        const sugar::Size size = plate->getContentSize();
        const sugar::Size cellSize = getCellSize();
        if (size.width > 0 && size.height > 0) plate->setScale(cellSize.width / size.width, cellSize.height / size.height);
        _layer->getStencilLayer()->addChild(plate, kPlateDepth);
        cell->addNode(plate.get());
    }
    if (redrawNeighbours) {
        for (pro::Direction8 direction : pro::kDirections8) drawCell(getNeighborCell(cell, direction), false);
    }
}
