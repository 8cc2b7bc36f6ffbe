/*
 * Lets an explosion beside the mirror leave a candy of its colour behind. destroyByFunction stores
 * the colour, and onAfterDestroy reads it later, when the mirror must already be off its square
 * for the candy to be placed.
 */
#include "candy/kinds/MirrorCandySprite.h"

#include "board/Board.h"
#include "board/BoardHost.h"
#include "engine/core/CompositeActions.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "pro/SoundEffects.h"

namespace {
constexpr float kRemovalSeconds = 0.1f;
constexpr float kSettleSeconds = 0.3f;
const char* const kConvertEffect = "effect/convert_special.csb";
}  // namespace

bool MirrorCandySprite::initWithKind(const CandyKind& kind, Board* board) {
    _mirrorColor = CandyColor::NONE;
    return CandySprite::initWithKind(kind, board);
}

bool MirrorCandySprite::isMovable() const { return true; }

bool MirrorCandySprite::isExplodableByNeighbor(CandyColor color) const {
    return color != CandyColor::NONE;
}

float MirrorCandySprite::destroyByFunction(int, ExplosionReason reason, bool, bool, CandyColor color) {
    // Other reasons leave the stored colour alone; it is NONE after initWithKind, so a direct hit
    // creates nothing.
    if (reason == REASON_NEIGHBOR) _mirrorColor = color;
    pro::playEffect(pro::SOUND_SWAP_BLOCK);
    return kRemovalSeconds;
}

void MirrorCandySprite::onAfterDestroy() {
    // Taken and reset first, so a second call finds NONE and adds no second candy.
    const CandyColor color = _mirrorColor;
    _mirrorColor = CandyColor::NONE;
    BoardHost* host = _board ? _board->_layer : nullptr;
    if (color == CandyColor::NONE || !host || !pro::isOnGrid(_row, _col) || _board->getCandy(_row, _col)) return;
    host->showEffect(kConvertEffect, _board->getCellPos(static_cast<float>(_row), static_cast<float>(_col)), 1.0f);
    CandySprite* candy = host->addNewCandy(_row, _col, CandyKind{CandyType::COLOR, color, 0, 0}, _board);
    if (!candy) return;
    candy->setState(STATE_SETTLING);
    // The state is checked again after the 0.3 s, so a candy that has left the settling state
    // meanwhile is not forced back to idle.
    candy->runAction(sugar::Sequence::create(sugar::DelayTime::create(kSettleSeconds), sugar::CallFunc::create([candy] {
                                                 if (candy->getState() == STATE_SETTLING) candy->setState(STATE_IDLE);
                                             })));
}
