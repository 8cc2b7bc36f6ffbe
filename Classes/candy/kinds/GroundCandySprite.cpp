/*
 * Keeps a buried piece waiting until the ice cookies on its rectangle are gone. Entering the board
 * counts them and links each one back to this piece; each dying cookie reports through
 * notifyCoverDeath, and the report that brings the count to 0 starts the surfacing.
 */
#include "candy/kinds/GroundCandySprite.h"

#include "board/Board.h"
#include "board/BoardHost.h"
#include "candy/kinds/IceCookieCandySprite.h"
#include "engine/core/Node.h"
#include "pro/SoundEffects.h"

namespace {
constexpr int kSurfaceZ = 3;  // in the layer's top node, above the board while it plays
}  // namespace

pro::IntVec2 GroundCandySprite::getCandySize() const {
    switch (getExtra()) {
        case 1: return {2, 1};
        case 2: return {1, 2};
        case 3: return {2, 2};
        case 4: return {3, 2};
        case 5: return {2, 3};
        case 6: return {3, 3};
        default: return {0, 0};
    }
}

void GroundCandySprite::updateImage() {
    CandySprite::updateImage();
    sugar::Node* image = getImage();
    if (!image) return;
    const bool wide = getExtra() == 2 || getExtra() == 5;
    image->setRotation(wide ? -90.0f : 0.0f);
    image->setScale(0.5f);
}

bool GroundCandySprite::initWithKind(const CandyKind& kind, Board* board) {
    _cookies = 0;
    _surfacing = false;
    return CandySprite::initWithKind(kind, board);
}

void GroundCandySprite::onEnterBoard(Board* board) {
    CandySprite::onEnterBoard(board);
    // Counting starts from 0 on each entry, so entering again does not count a cookie twice.
    _cookies = 0;
    if (!_board || _surfacing) return;
    const pro::IntVec2 size = getCandySize();
    // x counts rows and y columns: shape 4 at row 2, column 5 looks at rows 2 to 4 and columns 5
    // to 6.
    for (int i = 0; i < size.x; ++i) {
        for (int j = 0; j < size.y; ++j) {
            auto* cookie = dynamic_cast<IceCookieCandySprite*>(_board->getBottomCandy(_row + i, _col + j));
            if (!cookie || !cookie->isAlive()) continue;
            cookie->setGround(this);
            ++_cookies;
        }
    }
}

void GroundCandySprite::notifyCoverDeath(IceCookieCandySprite*) {
    // Reports that come while it surfaces, or with nothing counted, must not push the count below
    // 0 or start a second surfacing.
    if (_surfacing || _cookies <= 0) return;
    if (--_cookies == 0) surface();
}

void GroundCandySprite::surface() {
    _surfacing = true;
    Board* board = _board;
    if (!board) return;
    // Raised here and lowered once in the "explode" callback, so each path below must still reach
    // playAnim.
    ++board->_delayedCount;
    pro::playEffect(pro::SOUND_BREAK_GOLD_BOX);
    // It rises above the floors and pieces to show itself, where it stood on screen.
    sugar::Node* top = board->_layer ? board->_layer->getTopNode() : nullptr;
    sugar::Node* parent = getParent();
    if (top && parent && parent != top) {
        const sugar::Vec2 world = parent->convertToWorldSpace(getPosition());
        // Leaving the parent drops its reference, so this extra one keeps the piece alive until
        // the top node holds it.
        retain();
        removeFromParent(false);
        top->addChild(this, kSurfaceZ);
        setPosition(top->convertToNodeSpace(world));
        release();
    }
    if (sugar::Node* image = getImage()) image->setRotation(0.0f);
    playAnim("explode", false, [this, board] {
        --board->_delayedCount;
        destroyImmediately(false, false);
    });
}
