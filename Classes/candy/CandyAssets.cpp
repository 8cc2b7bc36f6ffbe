/*
 * Builds display nodes from asset names and works on them afterwards through plain node pointers.
 * The two file loaders fall back to an empty named node, while the calls that take a node cast it
 * to the class they need and do nothing when it does not fit. A timeline handed out by loadLayout
 * stays retained until releaseTimeline gives that reference back.
 */
#include "candy/CandyAssets.h"

#include "engine/core/SpriteFactory.h"

#include "engine/core/LayoutNode.h"
#include "engine/core/ParticleSystem.h"
#include "engine/core/Sprite.h"
#include "engine/core/Timeline.h"

namespace candy_assets {
namespace {

sugar::RefPtr<sugar::Node> placeholderFor(const std::string& file) {
    sugar::RefPtr<sugar::Node> node = sugar::Node::create();
    node->setName(file);
    return node;
}

}  // namespace

bool isLayoutFile(const std::string& name) {
    // The size test also keeps size() - 4 from wrapping around on names shorter than the
    // extension.
    return name.size() > 4 && name.compare(name.size() - 4, 4, ".csb") == 0;
}

sugar::RefPtr<sugar::Node> loadLayout(const std::string& file, sugar::Timeline** timeline) {
    // Cleared first, so that the early return for a failed load leaves no stale pointer with the
    // caller.
    if (timeline) *timeline = nullptr;
    sugar::RefPtr<sugar::LayoutNode> layout = sugar::LayoutNode::create(file);
    if (!layout) return placeholderFor(file);
    if (timeline && layout->getTimeline()) {
        *timeline = layout->getTimeline();
        (*timeline)->retain();
    }
    return layout;
}

// A sprite takes its frame's size, so that it shows at the size the picture was drawn for.
sugar::RefPtr<sugar::Node> createSprite(const std::string& frameName) {
    return sugar::createSpriteWithFrameName(frameName);
}

bool setSpriteFrame(sugar::Node* node, const std::string& frameName) {
    auto* sprite = dynamic_cast<sugar::Sprite*>(node);
    if (!sprite) return false;
    sugar::setSpriteFrameAndSize(*sprite, frameName);
    return true;
}

bool hasAnimation(const sugar::Timeline* timeline, const std::string& name) {
    return timeline && timeline->isAnimationInfoExists(name);
}

bool playAnimation(sugar::Node* layout, const std::string& name, bool loop, std::function<void()> onLastFrame) {
    // A null or non-layout node gives false and drops the callback uncalled, so the caller must
    // then continue by itself.
    auto* node = dynamic_cast<sugar::LayoutNode*>(layout);
    return node && node->playAnimation(name, loop, std::move(onLastFrame));
}

void releaseTimeline(sugar::Timeline* timeline) {
    if (timeline) timeline->release();
}

sugar::RefPtr<sugar::Node> loadParticles(const std::string& file) {
    sugar::RefPtr<sugar::ParticleSystem> particles = sugar::ParticleSystem::create(file);
    if (!particles) return placeholderFor(file);
    return particles;
}

void restartParticles(sugar::Node* node, const std::string& name) {
    if (auto* particles = sugar::findChildByNameRecursive<sugar::ParticleSystem>(node, name)) particles->resetSystem();
}

}  // namespace candy_assets
