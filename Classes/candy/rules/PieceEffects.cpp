#include "candy/rules/PieceEffects.h"

#include "board/Board.h"
#include "board/BoardHost.h"
#include "candy/CandySprite.h"
#include "candy/SpawnManager.h"
#include "candy/effects/EffectSupport.h"
#include "engine/core/CompositeActions.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/ParticleSystem.h"
#include "engine/core/Timeline.h"

namespace piece_rules {

namespace {

constexpr float kParticleSeconds = 1.0f;  // a piece's particles go back to their pool after this

// The centre of the squares the piece covers, in the board's coordinates.
sugar::Vec2 squareOf(const CandySprite& piece) {
    const pro::IntVec2 span = piece.getCandySize();
    return piece.getBoard()->getCellPos(static_cast<float>(piece.getRow()) + static_cast<float>(span.x - 1) * 0.5f,
                                        static_cast<float>(piece.getCol()) + static_cast<float>(span.y - 1) * 0.5f);
}

}  // namespace

void showDieParticles(const CandySprite& piece, const std::string& texture, float designSize) {
    Board* board = piece.getBoard();
    BoardHost* host = board ? board->_layer : nullptr;
    if (!host || designSize <= 0.0f) return;
    SpawnManager* pool = SpawnManager::getInstance();
    sugar::Node* effect = pool->spawnEffect(EFFECT_PIECE_DIE, CandyColor::NONE);
    if (!effect) return;
    if (auto* particles = dynamic_cast<sugar::ParticleSystem*>(effect)) {
        particles->setTexture(texture);
        particles->resetSystem();
    }
    // The holder gives the particles back to their pool however they leave the screen: when
    // their time is up, with the layer when the level is left before, or at once when the host
    // could not place them.
    sugar::RefPtr<sugar::Node> holder = effects::holdPooled(effect);
    auto back = sugar::Sequence::create(sugar::DelayTime::create(kParticleSeconds), sugar::RemoveSelf::create());
    host->showNodeEffect(holder.get(), squareOf(piece), 0.0f, gMatchDefCellSize / designSize, back.get(), 0);
}

float animationLength(const CandySprite& piece, const std::string& name) {
    const sugar::Timeline* timeline = piece.getTimeline();
    return timeline ? timeline->getAnimationLength(name) : 0.0f;
}

void showEffectAtPiece(const CandySprite& piece, const std::string& file, float scale, float seconds) {
    Board* board = piece.getBoard();
    BoardHost* host = board ? board->_layer : nullptr;
    if (!host) return;
    std::function<void(sugar::Node*)> onCreated;
    if (seconds > 0.0f) {
        onCreated = [seconds](sugar::Node* node) {
            node->runAction(sugar::Sequence::create(sugar::DelayTime::create(seconds), sugar::RemoveSelf::create(true)));
        };
    }
    host->showEffect(file, std::string(), squareOf(piece), 0.0f, scale, onCreated, nullptr, 0);
}

void playOnceThenLoop(CandySprite& piece, const std::string& once, const std::string& loop) {
    CandySprite* target = &piece;
    piece.playAnim(once, false, [target, loop] { target->playAnim(loop, true, nullptr); });
}

}  // namespace piece_rules
