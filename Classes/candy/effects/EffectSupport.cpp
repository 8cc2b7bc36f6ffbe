#include "candy/effects/EffectSupport.h"

#include "board/Board.h"
#include "board/BoardHost.h"
#include "candy/CandyAssets.h"
#include "candy/SpawnManager.h"
#include "engine/core/CompositeActions.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/LayoutNode.h"
#include "engine/core/Timeline.h"

namespace effects {

BoardHost* hostOf(const Board& board) { return board._layer; }

sugar::Vec2 cellPoint(const Board& board, const pro::IntVec2& square) {
    return board.getCellPos(static_cast<float>(square.x), static_cast<float>(square.y));
}

void afterSeconds(Board& board, float seconds, std::function<void()> work) {
    if (!work) return;
    BoardHost* host = hostOf(board);
    sugar::Node* clock = host ? host->getLayerNode() : nullptr;
    if (!clock) {
        work();
        return;
    }
    clock->runAction(sugar::Sequence::create(sugar::DelayTime::create(seconds), sugar::CallFunc::create(std::move(work))));
}

int colorIndex(CandyColor color) { return isPieceColor(color) ? toInt(color) - 1 : 0; }

void playOnce(sugar::Node* node, const std::string& animation, std::function<void()> done) {
    if (!node) return;
    auto* layout = dynamic_cast<sugar::LayoutNode*>(node);
    if (layout && layout->getTimeline()) {
        if (animation.empty()) {
            layout->playWholeTimeline(false, done);
            return;
        }
        if (layout->playAnimation(animation, false, done)) return;
    }
    if (done) node->scheduleOnce([done](float) { done(); }, 0.0f, "effect_played");
}

void showBelowOnce(Board& board, const std::string& file, const std::string& animation,
                   const pro::IntVec2& square, float scale) {
    BoardHost* host = hostOf(board);
    if (!host) return;
    sugar::RefPtr<sugar::Node> node = candy_assets::loadLayout(file, nullptr);
    if (!node) return;
    host->showBelowEffect(node.get(), cellPoint(board, square), 0.0f, scale, nullptr, 0);
    if (!node->getParent()) return;
    sugar::Node* raw = node.get();
    playOnce(raw, animation, [raw] { raw->removeFromParent(true); });
}

void showPooledOnce(Board& board, EffectType type, CandyColor color, const pro::IntVec2& square, float scale) {
    BoardHost* host = hostOf(board);
    if (!host) return;
    SpawnManager* pool = SpawnManager::getInstance();
    sugar::Node* effect = pool->spawnEffect(type, color);
    if (!effect) return;
    host->showNodeEffect(effect, cellPoint(board, square), 0.0f, scale, nullptr, 0);
    if (!effect->getParent()) {
        pool->returnEffect(effect);
        return;
    }
    playOnce(effect, std::string(), [effect] { SpawnManager::getInstance()->returnEffect(effect); });
}

void setNamedFrame(sugar::Node* root, const std::string& name, const std::string& frameName) {
    if (!root) return;
    for (sugar::Node* child : root->getChildren()) {
        if (child->getName() == name) candy_assets::setSpriteFrame(child, frameName);
        setNamedFrame(child, name, frameName);
    }
}

float worldRotationOf(const sugar::Node* node) {
    float rotation = 0.0f;
    for (int depth = 0; node && depth < 64; ++depth, node = node->getParent()) rotation += node->getRotation();
    return rotation;
}

}  // namespace effects
