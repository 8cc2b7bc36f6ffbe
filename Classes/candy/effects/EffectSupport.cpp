#include "candy/effects/EffectSupport.h"

#include <type_traits>
#include <typeinfo>

#include "board/Board.h"
#include "board/BoardHost.h"
#include "candy/CandyAssets.h"
#include "candy/DelayedCall.h"
#include "candy/SpawnManager.h"
#include "engine/core/LayoutNode.h"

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
    clock->runAction(DelayedCall::create(seconds, std::move(work)));
}

int colorIndex(CandyColor color) { return isPieceColor(color) ? toInt(color) - 1 : 0; }

namespace {

// playOnce for any callable. Callers with a small lambda pass it as it is: wrapped in the timer's
// function together with the node it needs no heap block, which a std::function inside it would.
template <class Done>
void playOnceWith(sugar::Node* node, const std::string& animation, const Done& done) {
    if (!node) return;
    // A plain node (the placeholder of a missing file, every burst without art) is told by its
    // class alone, without the longer search of a failing cast.
    auto* layout = typeid(*node) == typeid(sugar::Node) ? nullptr : dynamic_cast<sugar::LayoutNode*>(node);
    if (layout && layout->getTimeline()) {
        if (!animation.empty() && layout->playAnimation(animation, false, done)) return;
        layout->playWholeTimeline(false, done);
        return;
    }
    if constexpr (std::is_constructible_v<bool, const Done&>) {
        if (!static_cast<bool>(done)) return;
    }
    node->scheduleOnce([done](float) { done(); }, 0.0f, "effect_played");
}

}  // namespace

void playOnce(sugar::Node* node, const std::string& animation, std::function<void()> done) {
    playOnceWith(node, animation, done);
}

void showBelowOnce(Board& board, const std::string& file, const std::string& animation,
                   const pro::IntVec2& square, float scale) {
    BoardHost* host = hostOf(board);
    if (!host) return;
    // Bursts show these all the time: a finished one goes back to the pool and comes out again
    // exactly as a new build.
    sugar::RefPtr<sugar::Node> node = SpawnManager::getInstance()->takeLayout(file);
    if (!node) return;
    host->showBelowEffect(node.get(), cellPoint(board, square), 0.0f, scale, nullptr, 0);
    if (!node->getParent()) return;
    sugar::Node* raw = node.get();
    playOnceWith(raw, animation, [raw] {
        sugar::RefPtr<sugar::Node> keep(raw);
        raw->removeFromParent(true);
        SpawnManager::getInstance()->giveBackLayout(std::move(keep));
    });
}

namespace {

// Keeps one pooled effect as its only child and hands it back to its pool when it leaves.
class PooledHolder : public sugar::Node {
public:
    ~PooledHolder() override { giveBack(); }

    void hold(sugar::Node* effect) {
        effect_ = effect;
        effect->setPosition(sugar::Vec2::ZERO);
        effect->setRotation(0.0f);
        effect->setScale(1.0f);
        addChild(effect);
    }

    sugar::Node* effect() const { return effect_; }

    void cleanup() override {
        sugar::Node::cleanup();
        giveBack();
    }

private:
    void giveBack() {
        sugar::Node* effect = effect_;
        effect_ = nullptr;
        if (effect) SpawnManager::getInstance()->returnEffect(effect);
    }

    sugar::Node* effect_ = nullptr;  // the pool holds its reference
};

}  // namespace

sugar::RefPtr<sugar::Node> holdPooled(sugar::Node* effect) {
    sugar::RefPtr<PooledHolder> holder = sugar::make<PooledHolder>();
    if (effect) holder->hold(effect);
    return holder;
}

sugar::Node* showPooled(Board& board, EffectType type, CandyColor color, const pro::IntVec2& square, float scale,
                        const std::function<void(sugar::Node*)>& prepare) {
    BoardHost* host = hostOf(board);
    if (!host) return nullptr;
    sugar::Node* effect = SpawnManager::getInstance()->spawnEffect(type, color);
    if (!effect) return nullptr;
    sugar::RefPtr<sugar::Node> holder = holdPooled(effect);
    if (prepare) prepare(effect);
    host->showNodeEffect(holder.get(), cellPoint(board, square), 0.0f, scale, nullptr, 0);
    return holder->getParent() ? holder.get() : nullptr;  // a holder nobody placed gives its effect back now
}

void showPooledOnce(Board& board, EffectType type, CandyColor color, const pro::IntVec2& square, float scale) {
    sugar::Node* holder = showPooled(board, type, color, square, scale);
    if (!holder) return;
    playOnceWith(static_cast<PooledHolder*>(holder)->effect(), std::string(), [holder] { holder->removeFromParent(true); });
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
