// MatchGameLayer: the effects and score labels the board and its pieces show, and the scene's
// services they reach through the layer.
#include <string>
#include <string_view>

#include "board/Board.h"
#include "candy/CandySprite.h"
#include "candy/SpawnManager.h"
#include "engine/core/Label.h"
#include "engine/core/LayoutNode.h"
#include "level/CandyColor.h"
#include "level/Level.h"
#include "play/GameSceneHost.h"
#include "play/MatchGameLayer.h"
#include "play/ScoreLabelRise.h"
#include "pro/SpineActor.h"

namespace {

constexpr float kLabelRiseSeconds = 1.0f;
constexpr float kLabelHoldSeconds = 0.5f;
constexpr float kLabelFadeSeconds = 0.5f;

bool endsWith(const std::string& text, std::string_view tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

// ---- Score labels ------------------------------------------------------------------------

void MatchGameLayer::showScoreLabel(int points, const sugar::Vec2& point, CandyColor color) {
    if (points < 1) return;
    if (level) level->addScore(points);
    sugar::Label* label = spawnManager->spawnScoreLabel(points, color);
    if (!label) return;
    const CandyTint tint = getCandyTint(color);
    label->setColor(sugar::Color3B(tint.r, tint.g, tint.b));
    label->setPosition(point);
    view.getScoreLabelLayer()->addChild(label);
    SpawnManager* pool = spawnManager;
    label->runAction(ScoreLabelRise::create(kLabelRiseSeconds, sugar::Vec2(0.0f, getCellSize().height), kLabelHoldSeconds,
                                            kLabelFadeSeconds, [pool, label] { pool->returnScoreLabel(label); }));
}

// ---- Effects -----------------------------------------------------------------------------

// The node of an effect file, playing once; onEnd runs at its end and the node then leaves its
// parent. A layout (".csb") plays the named animation when its timeline has it, else the whole
// timeline. A skeletal effect ("spine/<name>.json") plays the named animation of the shared
// skeleton once. An effect that cannot be loaded, or a skeleton without that animation, has no
// picture: its node ends on the next frame, so the game goes on as if it had played.
sugar::RefPtr<sugar::Node> MatchGameLayer::createEffectNode(const std::string& file, const std::string& animation,
                                                            const std::function<void(sugar::Node*)>& onEnd) {
    sugar::RefPtr<sugar::LayoutNode> layout = endsWith(file, ".csb") ? sugar::LayoutNode::create(file) : nullptr;
    sugar::RefPtr<SpineActor> skeleton = layout ? nullptr : createSkeletonEffect(file, animation);
    sugar::RefPtr<sugar::Node> node = layout ? sugar::RefPtr<sugar::Node>(layout)
                                      : skeleton ? sugar::RefPtr<sugar::Node>(skeleton)
                                                 : sugar::Node::create();
    node->setName(file);
    sugar::Node* raw = node.get();
    auto finish = [raw, onEnd] {
        sugar::RefPtr<sugar::Node> keep(raw);  // alive through the callback and the removal
        if (onEnd) onEnd(raw);
        raw->removeFromParent(true);
    };
    if (layout) {
        // The callback is handed over once, to whichever of the two plays.
        const bool named = !animation.empty() && layout->getTimeline()->isAnimationInfoExists(animation);
        if (named) {
            layout->playAnimation(animation, false, std::move(finish));
        } else {
            layout->playWholeTimeline(false, std::move(finish));
        }
    } else if (skeleton) {
        // Plays once, so the listener fires once; removing the node drops it with the node.
        skeleton->setCompleteListener([finish = std::move(finish)](sugar::TrackEntry*) { finish(); });
    } else {
        node->scheduleOnce([finish = std::move(finish)](float) { finish(); }, 0.0f, "effect_end");
    }
    return node;
}

sugar::RefPtr<SpineActor> MatchGameLayer::createSkeletonEffect(const std::string& file, const std::string& animation) {
    static const std::string kFolder = "spine/";
    static const std::string kEnding = ".json";
    if (animation.empty() || file.size() <= kFolder.size() + kEnding.size() || file.compare(0, kFolder.size(), kFolder) != 0 ||
        !endsWith(file, kEnding)) {
        return nullptr;
    }
    sugar::RefPtr<SpineActor> actor =
        SpineActor::create(file.substr(kFolder.size(), file.size() - kFolder.size() - kEnding.size()));
    if (!actor || !actor->setAnimation(0, animation, false)) return nullptr;
    return actor;
}

void MatchGameLayer::placeEffectNode(sugar::Node* parent, sugar::Node* node, const sugar::Vec2& point, float rotation,
                                     float scale, sugar::Action* action, int z) {
    if (!node || !parent) return;
    node->setPosition(point);
    node->setRotation(rotation);
    node->setScale(getCandyScale() * scale);
    parent->addChild(node, z);
    if (action) node->runAction(action);
}

sugar::Node* MatchGameLayer::showEffect(const std::string& file, const std::string& animation, const sugar::Vec2& point,
                                        float rotation, float scale, const std::function<void(sugar::Node*)>& onCreated,
                                        const std::function<void(sugar::Node*)>& onEnd, int z) {
    sugar::RefPtr<sugar::Node> node = createEffectNode(file, animation, onEnd);
    placeEffectNode(view.getEffectLayer(), node.get(), point, rotation, scale, nullptr, z);
    if (onCreated) onCreated(node.get());
    return node.get();
}

void MatchGameLayer::showNodeEffect(sugar::Node* node, const sugar::Vec2& point, float rotation, float scale,
                                    sugar::Action* action, int z) {
    placeEffectNode(view.getEffectLayer(), node, point, rotation, scale, action, z);
}

void MatchGameLayer::showBelowEffect(sugar::Node* node, const sugar::Vec2& point, float rotation, float scale,
                                     sugar::Action* action, int z) {
    placeEffectNode(view.getBelowEffectLayer(), node, point, rotation, scale, action, z);
}

void MatchGameLayer::showStaticEffect(const std::string& file, const std::string& animation,
                                      const std::function<void(sugar::Node*)>& onEnd) {
    // Full-screen effects are laid out from the screen's bottom-left corner.
    staticEffectLayer->setPosition(convertToNodeSpace(sugar::Vec2::ZERO));
    sugar::RefPtr<sugar::Node> node = createEffectNode(file, animation, onEnd);
    staticEffectLayer->addChild(node);
}

// ---- Services of the scene ---------------------------------------------------------------

sugar::Node* MatchGameLayer::getSceneNode() { return sceneEffects.get(); }

sugar::Vec2 MatchGameLayer::getCharacterPos() const { return scene ? scene->getCharacterPos() : sugar::Vec2::ZERO; }

void MatchGameLayer::onPlusBonusCoin(int count) {
    if (scene) scene->onPlusBonusCoin(count);
}

bool MatchGameLayer::getTargetIconRect(int index, sugar::Vec2& worldPos, sugar::Size& size) const {
    return scene && scene->getTargetIconRect(index, worldPos, size);
}
