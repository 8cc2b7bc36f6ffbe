/*
 * Counts a bear's layers down in extra, answering each hit with -1 while it stays or with its
 * removal delay.
 */
#include "candy/kinds/BearCandySprite.h"

#include "candy/CandyAssets.h"
#include "pro/SoundEffects.h"

namespace {
const char* const kFreeBearFrame = "images/plist/img_candy/bear.png";
constexpr float kRemovalSeconds = 0.1f;
}  // namespace

bool BearCandySprite::isExplodableByNeighbor(CandyColor) const { return true; }

float BearCandySprite::destroyByFunction(int, ExplosionReason, bool, bool, CandyColor) {
    pro::playEffect(pro::SOUND_BREAK_OPENABLE_BOX);
    // Extra 3 survives two hits (3 to 2 to 1) and goes on the third.
    if (_kind.extra > 1) {
        --_kind.extra;
        updateImage();
        return -1.0f;
    }
    if (_image) candy_assets::setSpriteFrame(_image, kFreeBearFrame);
    return kRemovalSeconds;
}
