// The decoration of one cell. For now every enabled cell gets its frame node (the first of its
// nodes, which delayed floor hits run on); plates, borders and markers come with the cell art.
#include "board/Board.h"
#include "board/BoardHost.h"
#include "board/Cell.h"

void Board::drawCell(Cell* cell, bool redrawNeighbours) {
    if (!cell || !cell->enabled) return;
    if (!cell->findNode("frame")) {
        sugar::RefPtr<sugar::Node> frame = sugar::Node::create();
        frame->setName("frame");
        frame->setPosition(getCellPos(static_cast<float>(cell->row), static_cast<float>(cell->column)));
        if (_layer && _layer->getStencilLayer()) _layer->getStencilLayer()->addChild(frame, 0);
        cell->addNode(frame.get());
    }
    if (redrawNeighbours) {
        for (pro::Direction8 direction : pro::kDirections8) drawCell(getNeighborCell(cell, direction), false);
    }
}
