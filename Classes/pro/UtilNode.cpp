// The node helpers of pro::Util: conversions between node spaces, child searches and the
// button press animation, on the engine's nodes and actions.
#include "engine/core/AffineTransform.h"
#include "engine/core/CompositeActions.h"
#include "engine/core/EaseActions.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/LayoutNode.h"
#include "engine/core/Node.h"
#include "engine/core/Timeline.h"
#include "engine/core/Widget.h"
#include "pro/Util.h"

namespace pro {

sugar::Vec2 Util::getWorldPosition(const sugar::Node* node) {
    if (node == nullptr) return sugar::Vec2::ZERO;
    const sugar::Node* parent = node->getParent();
    // A node's position is expressed in its parent's space, so the parent converts it; the node's
    // own conversion would apply its transform on top.
    return parent != nullptr ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

sugar::Vec2 Util::getWorldPosition(const sugar::Node* node, const sugar::Vec2& point) {
    // Without a node the point is taken to be in world space already and comes back unchanged;
    // getLocalPosition does the same.
    return node != nullptr ? node->convertToWorldSpace(point) : point;
}

sugar::Vec2 Util::getLocalPosition(const sugar::Node* node, const sugar::Vec2& worldPoint) {
    return node != nullptr ? node->convertToNodeSpace(worldPoint) : worldPoint;
}

sugar::Vec2 Util::convertToParentSpace(const sugar::Node* node) {
    if (node == nullptr) return sugar::Vec2::ZERO;
    return convertToParentSpace(node, node->getAnchorPointInPoints());
}

sugar::Vec2 Util::convertToParentSpace(const sugar::Node* node, const sugar::Vec2& point,
                                       const sugar::Node* /*parent*/) {
    if (node == nullptr) return point;
    return node->getNodeToParentTransform().apply(point);
}

// The raw values are exchanged, each relative to its own parent, so the nodes trade places on
// screen only when their parents' spaces coincide.
void Util::swapPosition(sugar::Node* a, sugar::Node* b) {
    if (a == nullptr || b == nullptr) return;
    const sugar::Vec2 pa = a->getPosition();
    a->setPosition(b->getPosition());
    b->setPosition(pa);
}

// Only the node's own scale counts, not that of its ancestors: content 100 x 50 at scales 2 and
// 0.5 gives 200 x 25. A negative scale gives a negative size.
sugar::Size Util::getRealSize(const sugar::Node* node) {
    if (node == nullptr) return {};
    const sugar::Size& size = node->getContentSize();
    return {size.width * node->getScaleX(), size.height * node->getScaleY()};
}

// The old scale is replaced, not multiplied, and proportions are not kept: content 200 x 100
// fitted to 100 x 100 gets scales 0.5 and 1.
void Util::setScaleForSize(sugar::Node* node, const sugar::Size& size) {
    if (node == nullptr) return;
    const sugar::Size& content = node->getContentSize();
    if (content.width != 0.0f) node->setScaleX(size.width / content.width);
    if (content.height != 0.0f) node->setScaleY(size.height / content.height);
}

void Util::changeParent(sugar::Node* node, sugar::Node* newParent) {
    // A node already under newParent is left alone rather than removed and added again.
    if (node == nullptr || newParent == nullptr || node->getParent() == newParent) return;
    sugar::RefPtr<sugar::Node> keep(node);  // the old parent's reference goes away below
    // false asks for no cleanup, which is what keeps the node's actions. The position is not
    // converted either, so the node shifts on screen if the two parents' spaces differ.
    node->removeFromParent(false);
    newParent->addChild(keep);
}

sugar::Node* Util::getChildByName(const sugar::Node* node, const std::string& name) {
    if (node == nullptr) return nullptr;
    // Direct children are tried before any recursion, so a later sibling with the name wins over a
    // deeper match under an earlier one. The recursion applies the same order at each level.
    if (sugar::Node* direct = node->getChildByName(name)) return direct;
    for (sugar::Node* child : node->getChildren()) {
        if (sugar::Node* found = getChildByName(child, name)) return found;
    }
    return nullptr;
}

// out is appended to and not cleared, so the result counts this call's matches and may be less
// than the list's length. The starting node itself is not tested.
int Util::getAllChildrenByName(const sugar::Node* node, const std::string& name, List<sugar::Node*>& out) {
    if (node == nullptr) return 0;
    int added = 0;
    for (sugar::Node* child : node->getChildren()) {
        if (child->getName() == name) {
            out.add(child);
            ++added;
        }
        added += getAllChildrenByName(child, name, out);
    }
    return added;
}

sugar::RefPtr<sugar::FiniteTimeAction> Util::getButtonClickAction(const sugar::Node* node,
                                                                  std::function<void()> callback) {
    // The resting scale is read when the action is built, not when it runs, so building one in
    // mid-press would make the enlarged scale the new resting scale. With a scale of 0.5 the press
    // goes to 0.54 and the release back to 0.5.
    const float sx = node != nullptr ? node->getScaleX() : 1.0f;
    const float sy = node != nullptr ? node->getScaleY() : 1.0f;
    auto press = sugar::EaseSineOut::create(
        sugar::ScaleTo::create(BUTTON_CLICKANIMTIME, sx * BUTTON_CLICKSCALETO, sy * BUTTON_CLICKSCALETO));
    auto release = sugar::EaseBackOut::create(sugar::ScaleTo::create(BUTTON_CLICKANIMTIME, sx, sy));
    if (!callback) return sugar::Sequence::create(press, release);
    return sugar::Sequence::create(press, release, sugar::CallFunc::create(std::move(callback)));
}

void Util::doButtonClick(sugar::Widget* widget, std::function<void()> callback) {
    if (widget == nullptr) {
        if (callback) callback();
        return;
    }
    // A second tap during the animation finds the button disabled, so the action runs once.
    widget->setEnabled(false);
    widget->runAction(getButtonClickAction(widget, [widget, done = std::move(callback)] {
        // Enabled before the callback, so that the callback can disable the widget again or remove
        // it; nothing here touches the widget afterwards. Both steps hang on the end of the
        // sequence, so stopping it early skips them.
        widget->setEnabled(true);
        if (done) done();
    }));
}

sugar::RefPtr<sugar::Node> Util::loadCsb(const std::string& file, const std::function<void(sugar::Node*)>& callback) {
    sugar::RefPtr<sugar::LayoutNode> node = sugar::LayoutNode::create(file);
    if (!node) return nullptr;
    if (callback) callback(node.get());
    return node;
}

sugar::RefPtr<sugar::Node> Util::loadCsb(const std::string& file, const std::string& animation, bool loop,
                                         const std::function<void(sugar::Node*, sugar::Timeline*)>& callback) {
    sugar::RefPtr<sugar::LayoutNode> node = sugar::LayoutNode::create(file);
    if (!node) return nullptr;
    // An empty name skips the lookup, and a false result from playAnimation falls back to the
    // whole timeline. Playback starts before the callback, which can therefore still change it.
    if (animation.empty() || !node->playAnimation(animation, loop)) node->playWholeTimeline(loop);
    if (callback) callback(node.get(), node->getTimeline());
    return node;
}

float Util::getAnimLength(const sugar::Timeline* timeline, const std::string& animation) {
    if (timeline == nullptr) return 0.0f;
    const std::optional<sugar::AnimationInfo> info = timeline->getAnimationInfo(animation);
    if (!info) return 0.0f;
    // Frames 0 to 90 last 1.5 s at time speed 1 and 0.75 s at speed 2. The cast comes before the
    // division, so fractions of a second survive.
    return static_cast<float>(info->endFrame - info->startFrame) / (timeline->getTimeSpeed() * 60.0f);
}

}  // namespace pro
