/*
 * Turns hits into light: extra goes from 0 to 1 once, and only an exit hit returns a removal time.
 */
#include "candy/kinds/LampCandySprite.h"

#include "pro/SoundEffects.h"

namespace {
constexpr float kRemovalSeconds = 0.1f;
}  // namespace

bool LampCandySprite::initWithKind(const CandyKind& kind, Board* board) {
    _lastSweepUid = -1;
    return CandySprite::initWithKind(kind, board);
}

bool LampCandySprite::isExplodableByNeighbor(CandyColor) const { return true; }

float LampCandySprite::destroyByFunction(int uid, ExplosionReason reason, bool, bool, CandyColor) {
    if (reason == REASON_EXIT) {
        pro::playEffect(pro::SOUND_BREAK_TORCH);
        return kRemovalSeconds;
    }
    // With sweep 7 remembered, a neighbour hit of uid 7 ends here, while a direct hit still
    // passes.
    if (reason == REASON_NEIGHBOR && uid == _lastSweepUid) return -1.0f;
    if (reason == REASON_RAINBOW) _lastSweepUid = uid;
    if (!isLit()) {
        _kind.extra = 1;
        noteBoardChange();
        playAnim("turn_on", true, nullptr);
    }
    return -1.0f;
}
