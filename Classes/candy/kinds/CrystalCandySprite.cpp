/*
 * Cycles through three values of extra. A hit on a closed piece makes it kJustOpened and returns
 * -1, so it stays; a hit in either open state swaps the picture for a ball and removes the piece
 * after 0.1 s. updateState turns kJustOpened into kOpen and kOpen into kClosed, so an opened piece
 * closes on the second update, not the first.
 */
#include "candy/kinds/CrystalCandySprite.h"

#include "candy/CandyAssets.h"
#include "pro/SoundEffects.h"

namespace {
const char* const kBallFrame = "images/plist/img_candy/Oven_ball.png";
constexpr float kRemovalSeconds = 0.1f;
}  // namespace

bool CrystalCandySprite::initWithKind(const CandyKind& kind, Board* board) {
    // A ball left from an earlier break must not show over the new kind's picture.
    if (_ball) {
        _ball->removeFromParent(true);
        _ball = nullptr;
    }
    return CandySprite::initWithKind(kind, board);
}

bool CrystalCandySprite::isMovable() const { return true; }

bool CrystalCandySprite::isExplodableByNeighbor(CandyColor) const { return true; }

float CrystalCandySprite::destroyByFunction(int, ExplosionReason, bool, bool, CandyColor) {
    if (getExtra() == kClosed) {
        _kind.extra = kJustOpened;
        noteBoardChange();
        playAnim("show", false, nullptr);
        return -1.0f;
    }
    pro::playEffect(pro::SOUND_BREAK_ORB);
    if (_image) _image->setVisible(false);
    if (!_ball) {
        _ball = candy_assets::createSprite(kBallFrame);
        if (_ball) addChild(_ball.get());
    }
    return kRemovalSeconds;
}

void CrystalCandySprite::updateState() {
    if (getExtra() == kJustOpened) {
        _kind.extra = kOpen;
        noteBoardChange();
    } else if (getExtra() == kOpen) {
        _kind.extra = kClosed;
        noteBoardChange();
        playAnim("hide", false, nullptr);
    }
}
