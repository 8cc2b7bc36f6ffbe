#include "candy/effects/PieceBurst.h"

#include "board/Board.h"
#include "board/BoardHost.h"
#include "candy/CandySprite.h"
#include "candy/DelayedCall.h"
#include "candy/effects/EffectSupport.h"
#include "candy/kinds/ImageParts.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/ParticleSystem.h"
#include "pro/SoundEffects.h"

namespace effects {

namespace {

constexpr float kFlashScale = 81.0f / 75.0f;
constexpr float kParticleScale = 75.0f / 55.0f;  // the particles are designed for a 55-unit piece
constexpr float kParticleSeconds = 1.0f;
constexpr float kShrinkSeconds = 0.5f;
constexpr float kShrinkFactor = 0.06f;
const char* const kFlashEffect = "effect/explode_simple_%d.csb";
const char* const kFlashAnimation = "animation0";
const char* const kParticleTexture = "images/particlePieces/mission - block_%d.png";

}  // namespace

void showPieceBurst(CandySprite& piece, bool hasTarget) {
    pro::playEffect(pro::SOUND_BREAK_BLOCK);
    Board* board = piece.getBoard();
    BoardHost* host = board ? hostOf(*board) : nullptr;
    if (host) {
        const int index = colorIndex(piece.getColor());
        showBelowOnce(*board, formatWithNumber(kFlashEffect, index), kFlashAnimation, piece.getPos(), kFlashScale);

        const auto prepare = [index](sugar::Node* effect) {
            if (auto* particles = dynamic_cast<sugar::ParticleSystem*>(effect)) {
                particles->setTexture(formatWithNumber(kParticleTexture, index));
                particles->resetSystem();
            }
        };
        if (sugar::Node* holder = showPooled(*board, EFFECT_PIECE_DIE, piece.getColor(), piece.getPos(),
                                             kParticleScale, prepare)) {
            holder->runAction(DelayedCall::removal(kParticleSeconds));
        }
    }
    if (!hasTarget) {
        piece.runAction(sugar::ScaleTo::create(kShrinkSeconds, piece.getScaleX() * kShrinkFactor,
                                               piece.getScaleY() * kShrinkFactor));
    }
}

}  // namespace effects
