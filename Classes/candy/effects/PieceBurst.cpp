/*
 * Shows the end of a plain piece through three independent parts: a sound, pictures placed on the
 * board's host, and a shrink run on the piece itself. The pictures need a board with a host, while
 * the sound plays regardless and the shrink depends only on hasTarget. Flash and particles are
 * pooled and leave on their own timers, so they do not depend on the piece staying on screen.
 */
#include "candy/effects/PieceBurst.h"

#include <array>
#include <cstddef>
#include <string>
#include <typeinfo>

#include "board/Board.h"
#include "board/BoardHost.h"
#include "candy/CandySprite.h"
#include "candy/DelayedCall.h"
#include "candy/effects/EffectSupport.h"
#include "candy/kinds/ImageParts.h"
#include "engine/core/IntervalActions.h"
#include "level/CandyColor.h"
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

// The file names of a colour's flash and particles, made once: every plain piece that goes
// needs them, and formatting them anew each time cost more than the rest of the burst's set-up.
struct BurstFiles {
    std::string flash;
    std::string particles;
};

const BurstFiles& burstFilesFor(int index) {
    // Built on the first call and never changed afterwards, so references into it stay valid for
    // later bursts.
    static const std::array<BurstFiles, kCandyColorCount> kByColor = [] {
        std::array<BurstFiles, kCandyColorCount> files;
        for (int i = 0; i < kCandyColorCount; ++i) {
            files[static_cast<std::size_t>(i)] = {formatWithNumber(kFlashEffect, i), formatWithNumber(kParticleTexture, i)};
        }
        return files;
    }();
    if (index >= 0 && index < kCandyColorCount) return kByColor[static_cast<std::size_t>(index)];
    // An index outside the table gets its names formatted on each call; the returned reference is
    // overwritten by the next such call on the same thread.
    thread_local BurstFiles other;
    other = {formatWithNumber(kFlashEffect, index), formatWithNumber(kParticleTexture, index)};
    return other;
}

}  // namespace

void showPieceBurst(CandySprite& piece, bool hasTarget) {
    pro::playEffect(pro::SOUND_BREAK_BLOCK);
    Board* board = piece.getBoard();
    BoardHost* host = board ? hostOf(*board) : nullptr;
    if (host) {
        const BurstFiles& files = burstFilesFor(colorIndex(piece.getColor()));
        showBelowOnce(*board, files.flash, kFlashAnimation, piece.getPos(), kFlashScale);

        // A pointer is enough here, since showPooled calls prepare before it returns and the names
        // outlive that call.
        const std::string* texture = &files.particles;
        const auto prepare = [texture](sugar::Node* effect) {
            if (typeid(*effect) == typeid(sugar::Node)) return;  // a placeholder: no particles
            if (auto* particles = dynamic_cast<sugar::ParticleSystem*>(effect)) {
                particles->setTexture(*texture);
                // A pooled system may have run before, so it is restarted after its texture is
                // set.
                particles->resetSystem();
            }
        };
        if (sugar::Node* holder = showPooled(*board, EFFECT_PIECE_DIE, piece.getColor(), piece.getPos(),
                                             kParticleScale, prepare)) {
            // Removing the holder is what sends the particle effect back to its pool.
            holder->runAction(DelayedCall::removal(kParticleSeconds));
        }
    }
    if (!hasTarget) {
        // The goal is a fraction of the current scale on each axis, so a piece at 0.9 heads for
        // 0.054 and keeps its proportions.
        piece.runAction(sugar::ScaleTo::create(kShrinkSeconds, piece.getScaleX() * kShrinkFactor,
                                               piece.getScaleY() * kShrinkFactor));
    }
}

}  // namespace effects
