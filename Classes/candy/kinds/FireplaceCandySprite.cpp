/*
 * Puts the fireplace out on a hit: the "fire" animation and a flame sprite take the place of the
 * picture for the short time until removal.
 */
#include "candy/kinds/FireplaceCandySprite.h"

#include "candy/CandyAssets.h"
#include "candy/rules/PieceEffects.h"
#include "pro/SoundEffects.h"

namespace {
const char* const kFlameFrame = "images/plist/img_candy/fire_flame.png";
constexpr float kRemovalSeconds = 0.1f;
}  // namespace

bool FireplaceCandySprite::initWithKind(const CandyKind& kind, Board* board) {
    // A flame left from an earlier use of this object comes off before the base sets up the new
    // kind.
    if (_flame) {
        _flame->removeFromParent(true);
        _flame = nullptr;
    }
    return CandySprite::initWithKind(kind, board);
}

bool FireplaceCandySprite::isExplodableByNeighbor(CandyColor) const { return true; }

float FireplaceCandySprite::destroyByFunction(int, ExplosionReason, bool, bool, CandyColor) {
    playAnim("fire", true, nullptr);
    pro::playEffect(pro::SOUND_BREAK_TORCH);
    if (_image) _image->setVisible(false);
    // A repeated call finds the flame in place and adds no second one.
    if (!_flame) {
        _flame = candy_assets::createSprite(kFlameFrame);
        if (_flame) addChild(_flame.get(), 0, "icon");
    }
    return kRemovalSeconds;
}

void FireplaceCandySprite::updateShow() { piece_rules::playOnceThenLoop(*this, "toggle", "normal"); }
