/*
 * Creates, places and hides the link pictures between neighbouring pieces. The caller owns the
 * link pointer, which is filled on first show, reused afterwards and emptied by dropLink.
 */
#include "candy/rules/LinkNodes.h"

#include "board/Board.h"
#include "board/BoardHost.h"
#include "candy/CandyAssets.h"
#include "candy/CandySprite.h"

namespace piece_rules {

void setLinkShown(const CandySprite& piece, sugar::RefPtr<sugar::Node>& link, const LinkPlacement& placement,
                  bool show) {
    // Hiding comes before the host and parent checks, so it works for a piece that is off the
    // board.
    if (!show) {
        if (link) link->setVisible(false);
        return;
    }
    Board* board = piece.getBoard();
    BoardHost* host = board ? board->_layer : nullptr;
    sugar::Node* parent = piece.getParent();
    if (!host || !parent || !placement.file) return;
    if (!link) {
        link = candy_assets::loadLayout(placement.file, nullptr);
        if (!link) return;
    }
    // The piece may have changed parents since the last show; the caller's reference keeps the
    // link alive between removal and adding.
    if (link->getParent() != parent) {
        link->removeFromParent(true);
        parent->addChild(link.get(), placement.z);
    }
    link->setPosition(board->getCellPos(placement.row, placement.col));
    link->setRotation(placement.rotation);
    link->setScale(host->getCandyScale() * placement.scale);
    link->setVisible(true);
}

void dropLink(sugar::RefPtr<sugar::Node>& link) {
    if (!link) return;
    link->removeFromParent(true);
    // Emptying the pointer makes the next show load a new link.
    link = nullptr;
}

}  // namespace piece_rules
