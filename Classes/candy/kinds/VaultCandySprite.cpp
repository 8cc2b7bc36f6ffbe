/*
 * Pays out a vault's gold one bar per hit. Covered squares redirect their hits to the master,
 * which hides the bar's part in the picture, releases a gold bar from that spot and lowers its
 * count. While bars remain the vault stays; the last one also removes the covered squares'
 * instances.
 */
#include "candy/kinds/VaultCandySprite.h"

#include <string>

#include "candy/rules/BigPieceParts.h"
#include "candy/rules/PieceEffects.h"
#include "candy/rules/TargetBarRelease.h"
#include "candy/kinds/ImageParts.h"
#include "engine/core/Node.h"
#include "pro/SoundEffects.h"

namespace {
}  // namespace

bool VaultCandySprite::initWithKind(const CandyKind& kind, Board* board) {
    _goldLeft = kGoldBars;
    return BigCandySprite::initWithKind(kind, board);
}

bool VaultCandySprite::isExplodableByNeighbor(CandyColor) const { return true; }

void VaultCandySprite::destroy(int uid, ExplosionReason reason, int score, bool onTile, CandyColor color) {
    if (piece_rules::passHitToMaster(*this, uid, reason, score, onTile, color)) return;
    BigCandySprite::destroy(uid, reason, score, onTile, color);
}

float VaultCandySprite::destroyByFunction(int, ExplosionReason, bool, bool, CandyColor) {
    if (!isMaster()) return -1.0f;
    if (_goldLeft < 1) return 0.0f;
    // The number left is also the name of the part to hide: a full vault hides "6" first and "1"
    // last.
    const int bar = _goldLeft;
    // The bar leaves from where it lay in the vault (the vault's centre when the picture has no
    // such part).
    sugar::Vec2 from = getParent() ? getParent()->convertToWorldSpace(getPosition()) : getPosition();
    if (sugar::Node* node = findImagePart(getImage(), {std::to_string(bar).c_str()})) {
        node->setVisible(false);
        if (node->getParent()) from = node->getParent()->convertToWorldSpace(node->getPosition());
    }
    piece_rules::releaseToTargetBar(*this, CandyKind{CandyType::GOLDBAR, CandyColor::NONE, 0, 0}, &from);
    pro::playEffect(pro::SOUND_BREAK_GOLD_BOX);
    --_goldLeft;
    // Tests the count from before this hit: bar 2 leaves one bar and the vault stays, bar 1 was
    // the last.
    if (bar > 1) return -1.0f;
    // The other three squares are cleared while the master still stands, as they are found through
    // it.
    piece_rules::removeCoveredParts(*this);
    return 0.0f;
}

void VaultCandySprite::openDoor() { piece_rules::playOnceThenLoop(*this, "open", "normal"); }
