#include "engine/core/Node.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>
#include <numbers>
#include <typeinfo>

#include "engine/core/Action.h"
#include "engine/core/ActionManager.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Renderer.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Touch.h"

namespace sugar {

namespace {

// Arrival stamps, so that "arrived later" is well defined between siblings. A stamp is taken
// when a child joins its parent, on the thread that owns the parent's tree, so a counter per
// thread orders every parent's children; one shared counter would be a cache line that every
// attempt thread fights over for each piece it places.
std::uint64_t nextArrival() {
    thread_local std::uint64_t counter = 0;
    return ++counter;
}

// The children as they stand, each retained, for a walk during which children may leave or
// arrive. Up to kOnStack of them are held on the stack, which covers nearly every node, so that
// entering, leaving and cleaning up the pieces and effects of a move allocate nothing.
class ChildSnapshot {
public:
    explicit ChildSnapshot(const std::vector<Node*>& children) : size_(children.size()) {
        if (size_ > kOnStack) {
            heap_ = std::make_unique<Node*[]>(size_);
            items_ = heap_.get();
        }
        for (std::size_t i = 0; i < size_; ++i) {
            items_[i] = children[i];
            items_[i]->retain();
        }
    }
    ~ChildSnapshot() {
        for (std::size_t i = 0; i < size_; ++i) items_[i]->release();
    }
    ChildSnapshot(const ChildSnapshot&) = delete;
    ChildSnapshot& operator=(const ChildSnapshot&) = delete;

    Node* const* begin() const { return items_; }
    Node* const* end() const { return items_ + size_; }
    std::size_t size() const { return size_; }
    Node* operator[](std::size_t i) const { return items_[i]; }

private:
    static constexpr std::size_t kOnStack = 16;
    Node* onStack_[kOnStack];
    std::unique_ptr<Node*[]> heap_;
    Node** items_ = onStack_;
    std::size_t size_;
};

Scheduler& scheduler() { return *Director::getInstance()->getScheduler(); }
ActionManager& actions() { return *Director::getInstance()->getActionManager(); }
EventDispatcher& dispatcher() { return *Director::getInstance()->getEventDispatcher(); }

}  // namespace

RefPtr<Node> Node::create() { return makeInit<Node>(); }

Node::Node() = default;

Node::~Node() {
    for (Node* child : children_) {
        child->parent_ = nullptr;
        child->release();
    }
    children_.clear();
    Director* director = Director::getInstance();
    if (usesManagers_) {
        director->getScheduler()->unscheduleAllForTarget(this);
        director->getScheduler()->forgetTarget(this);
        director->getActionManager()->forgetTarget(this);
    }
    if (hadListener_) director->getEventDispatcher()->removeEventListenersForTarget(this);
}

bool Node::resetToNew() {
    if (typeid(*this) != typeid(Node) || parent_ || running_ || !children_.empty() || getReferenceCount() != 1)
        return false;
    std::string name = std::move(name_);
    // The same type in the same memory: every pointer to the node (the caller's) now points to the
    // new one, which starts with the one reference the old one had.
    this->~Node();
    Node* fresh = ::new (static_cast<void*>(this)) Node();
    fresh->name_ = std::move(name);
    return true;
}

// --- transform properties ---

Vec2 Node::getAnchorPointInPoints() const {
    return {anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height};
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) { ignoreAnchorPointForPosition_ = ignore; }

void Node::setContentSize(const Size& size) { contentSize_ = size; }

// --- opacity and colour ---

[[gnu::noinline]] void Node::passOpacityToChildren() {
    const std::uint8_t passed = cascadeOpacity_ ? displayedOpacity_ : static_cast<std::uint8_t>(255);
    for (Node* child : children_) {
        // A leaf (a glyph of a fading label) is settled here, the same value without the call.
        if (child->children_.empty()) {
            child->displayedOpacity_ = multiplyChannel(child->opacity_, passed);
        } else {
            child->updateDisplayedOpacity(passed);
        }
    }
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    cascadeOpacity_ = enabled;
    const std::uint8_t passed = cascadeOpacity_ ? displayedOpacity_ : static_cast<std::uint8_t>(255);
    for (Node* child : children_) child->updateDisplayedOpacity(passed);
}

void Node::setColor(const Color3B& color) {
    color_ = color;
    const Color3B parentColor = (parent_ && parent_->cascadeColor_) ? parent_->displayedColor_ : Color3B::WHITE;
    updateDisplayedColor(parentColor);
}

void Node::updateDisplayedColor(const Color3B& parentColor) {
    const Color3B displayed = {multiplyChannel(color_.r, parentColor.r), multiplyChannel(color_.g, parentColor.g),
                               multiplyChannel(color_.b, parentColor.b)};
    if (displayed == displayedColor_) return;
    displayedColor_ = displayed;
    if (!children_.empty()) passColorToChildren();
}

[[gnu::noinline]] void Node::passColorToChildren() {
    const Color3B passed = cascadeColor_ ? displayedColor_ : Color3B::WHITE;
    for (Node* child : children_) child->updateDisplayedColor(passed);
}

void Node::setCascadeColorEnabled(bool enabled) {
    cascadeColor_ = enabled;
    const Color3B passed = cascadeColor_ ? displayedColor_ : Color3B::WHITE;
    for (Node* child : children_) child->updateDisplayedColor(passed);
}

// --- tree ---

bool Node::isAncestorOrSelf(const Node* node) const {
    for (const Node* n = this; n; n = n->parent_) {
        if (n == node) return true;
    }
    return false;
}

void Node::insertChild(Node* child, int localZOrder) {
    child->localZOrder_ = localZOrder;
    child->orderOfArrival_ = nextArrival();
    // The newcomer arrived last, so it goes behind every sibling of equal or lower z: mostly at
    // the end (effects join a layer at one z), found without a search through the siblings.
    if (children_.empty() || children_.back()->localZOrder_ <= localZOrder) {
        children_.push_back(child);
        return;
    }
    auto pos = std::upper_bound(children_.begin(), children_.end(), localZOrder,
                                [](int z, const Node* n) { return z < n->localZOrder_; });
    children_.insert(pos, child);
}

// The children stand sorted by (z, arrival stamp), and stamps are unique: insertChild is the
// only way in, and it places each newcomer, stamped last, behind its equals. Children mostly
// leave in the order they came, so the first few are looked at one by one; beyond them a
// binary search on the child's own keys finds it in a parent of many pieces. A walk over all
// stays as the answer for a child whose keys lead elsewhere (none should).
std::vector<Node*>::iterator Node::findChild(const Node* child) {
    constexpr std::size_t kWalked = 8;
    const auto head = children_.begin() + static_cast<std::ptrdiff_t>(std::min(children_.size(), kWalked));
    auto it = std::find(children_.begin(), head, child);
    if (it != head) return it;
    const auto before = [](const Node* n, const Node* key) {
        return n->localZOrder_ != key->localZOrder_ ? n->localZOrder_ < key->localZOrder_
                                                     : n->orderOfArrival_ < key->orderOfArrival_;
    };
    it = std::lower_bound(head, children_.end(), child, before);
    if (it != children_.end() && *it == child) return it;
    return std::find(head, children_.end(), child);
}

bool Node::addChild(RefPtr<Node> child) {
    const int z = child ? child->localZOrder_ : 0;
    return addChild(std::move(child), z);
}

bool Node::addChild(RefPtr<Node> child, int localZOrder) {
    if (!child || child->parent_ || isAncestorOrSelf(child.get())) return false;
    Node* c = child.detach();  // the parent keeps this reference
    insertChild(c, localZOrder);
    c->parent_ = this;
    c->updateDisplayedOpacity(cascadeOpacity_ ? displayedOpacity_ : static_cast<std::uint8_t>(255));
    c->updateDisplayedColor(cascadeColor_ ? displayedColor_ : Color3B::WHITE);
    if (running_) {
        c->onEnter();
        c->onEnterTransitionDidFinish();
    }
    return true;
}

bool Node::addChild(RefPtr<Node> child, int localZOrder, int tag) {
    if (!child) return false;
    child->setTag(tag);
    return addChild(std::move(child), localZOrder);
}

bool Node::addChild(RefPtr<Node> child, int localZOrder, const std::string& name) {
    if (!child) return false;
    child->setName(name);
    return addChild(std::move(child), localZOrder);
}

void Node::detachChild(Node* child, bool cleanup) {
    RefPtr<Node> keep(child);  // stays alive through onExit and cleanup
    if (running_ && child->running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    // onExit overrides may have removed the child already.
    auto it = findChild(child);
    if (it == children_.end()) return;
    children_.erase(it);
    child->parent_ = nullptr;
    child->updateDisplayedOpacity(255);
    child->updateDisplayedColor(Color3B::WHITE);
    child->release();
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->parent_ != this) return;
    detachChild(child, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) { removeChild(getChildByTag(tag), cleanup); }

void Node::removeChildByName(const std::string& name, bool cleanup) { removeChild(getChildByName(name), cleanup); }

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    const ChildSnapshot copy(children_);
    for (Node* child : copy) {
        if (child->parent_ == this) detachChild(child, cleanup);
    }
}

void Node::removeFromParent(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

Node* Node::getChildByTag(int tag) const {
    for (Node* child : children_) {
        if (child->tag_ == tag) return child;
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : children_) {
        if (child->name_ == name) return child;
    }
    return nullptr;
}

void Node::setLocalZOrder(int z) {
    if (z == localZOrder_) return;
    if (parent_) {
        parent_->reorderChild(this, z);
    } else {
        localZOrder_ = z;
    }
}

// The child goes behind every sibling of equal or lower z, as a newcomer would, but without
// leaving the list: the siblings it passes shift by one towards its old place. A falling piece
// moves a row or two among many, so this touches those few instead of moving the whole tail of
// the list out and back in; when its place stays, nothing moves at all.
void Node::reorderChild(Node* child, int localZOrder) {
    if (!child || child->parent_ != this) return;
    auto it = findChild(child);
    if (it == children_.end()) return;
    const int oldZ = child->localZOrder_;
    child->localZOrder_ = localZOrder;
    child->orderOfArrival_ = nextArrival();
    Node** at = &*it;
    Node** const first = children_.data();
    Node** const last = first + children_.size() - 1;
    if (localZOrder >= oldZ) {
        // Everything before it has z <= oldZ <= localZOrder and stays before it.
        for (; at != last && at[1]->localZOrder_ <= localZOrder; ++at) at[0] = at[1];
    } else {
        // Everything after it has z >= oldZ > localZOrder and stays after it.
        for (; at != first && at[-1]->localZOrder_ > localZOrder; --at) at[0] = at[-1];
    }
    *at = child;
}

// --- transforms ---

void Node::setSkewX(float degrees) {
    if (std::isfinite(degrees) && std::fabs(degrees) < 90.0f) skewX_ = degrees;
}

void Node::setSkewY(float degrees) {
    if (std::isfinite(degrees) && std::fabs(degrees) < 90.0f) skewY_ = degrees;
}

AffineTransform Node::getNodeToParentTransform() const {
    // parent = position + R(K(S(p - anchor))): S the scale, K the skew, R clockwise by
    // rotation_ degrees.
    const float toRadians = static_cast<float>(std::numbers::pi) / 180.0f;
    const float radians = -rotation_ * toRadians;
    // Unturned (most nodes): cos(+-0) is 1 and sin(+-0) the zero itself, exactly.
    const bool turned = rotation_ != 0.0f;
    const float cosR = turned ? std::cos(radians) : 1.0f;
    const float sinR = turned ? std::sin(radians) : radians;
    const float tanX = skewX_ == 0.0f ? 0.0f : std::tan(skewX_ * toRadians);
    const float tanY = skewY_ == 0.0f ? 0.0f : std::tan(skewY_ * toRadians);
    const Vec2 anchor = getAnchorPointInPoints();
    AffineTransform t{(cosR - sinR * tanY) * scaleX_, (sinR + cosR * tanY) * scaleX_,
                      (cosR * tanX - sinR) * scaleY_, (sinR * tanX + cosR) * scaleY_, position_.x, position_.y};
    if (ignoreAnchorPointForPosition_) {
        // The position places the corner: p -> position + R(S(p - anchor)) + anchor.
        t.tx += anchor.x;
        t.ty += anchor.y;
    }
    t.tx -= t.a * anchor.x + t.c * anchor.y;
    t.ty -= t.b * anchor.x + t.d * anchor.y;
    return t;
}

AffineTransform Node::getParentToNodeTransform() const { return getNodeToParentTransform().inverted(); }

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform().after(t);
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const { return getNodeToWorldTransform().inverted(); }

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const { return getWorldToNodeTransform().apply(worldPoint); }

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const { return getNodeToWorldTransform().apply(nodePoint); }

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
    return touch ? convertToNodeSpace(touch->getLocation()) : Vec2::ZERO;
}

Vec2 Node::convertTouchToNodeSpaceAR(const Touch* touch) const {
    return touch ? convertToNodeSpaceAR(touch->getLocation()) : Vec2::ZERO;
}

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().applyToRect(Rect(Vec2::ZERO, contentSize_));
}

bool Node::containsWorldPoint(const Vec2& worldPoint) const {
    return Rect(Vec2::ZERO, contentSize_).containsPoint(convertToNodeSpace(worldPoint));
}

// --- lifecycle ---
// Most nodes that come and go (pieces' pictures, effect parts) are leaves: they take no
// snapshot of an empty list of children.

void Node::onEnter() {
    running_ = true;
    resumeOnEnter();
    if (children_.empty()) return;
    const ChildSnapshot copy(children_);
    for (Node* child : copy) {
        if (child->parent_ == this && !child->running_) child->onEnter();
    }
}

void Node::onEnterTransitionDidFinish() {
    if (children_.empty()) return;
    const ChildSnapshot copy(children_);
    for (Node* child : copy) {
        if (child->parent_ == this) child->onEnterTransitionDidFinish();
    }
}

void Node::onExitTransitionDidStart() {
    if (children_.empty()) return;
    const ChildSnapshot copy(children_);
    for (Node* child : copy) {
        if (child->parent_ == this) child->onExitTransitionDidStart();
    }
}

void Node::onExit() {
    pauseOnExit();
    running_ = false;
    if (children_.empty()) return;
    const ChildSnapshot copy(children_);
    for (Node* child : copy) {
        if (child->parent_ == this && child->running_) child->onExit();
    }
}

void Node::cleanup() {
    if (usesManagers_) {
        stopAllActions();
        unscheduleAllCallbacks();
    }
    if (children_.empty()) return;
    const ChildSnapshot copy(children_);
    for (Node* child : copy) child->cleanup();
}

// --- scheduling ---

void Node::scheduleUpdateWithPriority(int priority) {
    usesManagers_ = true;
    scheduler().scheduleUpdate(
        [this](float dt) {
            RefPtr<Node> keep(this);  // the update may remove the last other reference
            update(dt);
        },
        this, priority, !running_);
}

void Node::unscheduleUpdate() { scheduler().unscheduleUpdate(this); }

void Node::update(float) {}

static_assert(Node::REPEAT_FOREVER == Scheduler::REPEAT_FOREVER);

void Node::scheduleKeepingAlive(std::function<void(float)> callback, float intervalSeconds, unsigned repeat,
                                float delaySeconds, const std::string& key) {
    usesManagers_ = true;
    if (!callback) return;
    scheduler().schedule(std::move(callback), this, intervalSeconds, repeat, delaySeconds, !running_, key);
}

void Node::unschedule(const std::string& key) { scheduler().unschedule(key, this); }

void Node::unscheduleAllCallbacks() { scheduler().unscheduleAllForTarget(this); }

bool Node::isScheduled(const std::string& key) const { return scheduler().isScheduled(key, this); }

// --- actions ---

Action* Node::runAction(RefPtr<Action> action) {
    usesManagers_ = true;
    Action* raw = action.get();
    if (!actions().addAction(std::move(action), this, !running_)) return nullptr;
    return raw;
}

void Node::stopAllActions() { actions().removeAllActionsFromTarget(this); }

void Node::stopAction(Action* action) {
    if (action && action->getTarget() == this) actions().removeAction(action);
}

void Node::stopActionByTag(int tag) { actions().removeActionByTag(tag, this); }

void Node::stopAllActionsByTag(int tag) { actions().removeAllActionsByTag(tag, this); }

Action* Node::getActionByTag(int tag) const { return actions().getActionByTag(tag, this); }

std::size_t Node::getNumberOfRunningActions() const { return actions().getNumberOfRunningActionsInTarget(this); }

void Node::pause() {
    usesManagers_ = true;
    pauseOnExit();
}

void Node::resume() {
    usesManagers_ = true;
    resumeOnEnter();
}

// A node that never had an action or a timer, nor a pause of its own, is unknown to the
// scheduler and the action manager: its pause state there could only matter for work added
// later, which is paused then by whether the node runs. So entering and leaving tell them
// nothing; pieces' pictures and effect nodes enter and leave by the thousand. Nor is the event
// dispatcher told about a node that no listener was ever tied to.
void Node::pauseOnExit() {
    if (usesManagers_) {
        scheduler().pauseTarget(this);
        actions().pauseTarget(this);
    }
    if (hadListener_) dispatcher().pauseEventListenersForTarget(this, false);
}

void Node::resumeOnEnter() {
    if (usesManagers_) {
        scheduler().resumeTarget(this);
        actions().resumeTarget(this);
    }
    if (hadListener_) dispatcher().resumeEventListenersForTarget(this, false);
}

// --- drawing hooks ---

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (!visible_) return;
    RefPtr<Node> keep(this);
    const AffineTransform toWorld = parentToWorld.after(getNodeToParentTransform());
    const ChildSnapshot copy(children_);
    std::size_t i = 0;
    for (; i < copy.size() && copy[i]->localZOrder_ < 0; ++i) copy[i]->visit(renderer, toWorld);
    draw(renderer, toWorld);
    for (; i < copy.size(); ++i) copy[i]->visit(renderer, toWorld);
}

void Node::draw(Renderer& renderer, const AffineTransform& nodeToWorld) { renderer.drawNode(*this, nodeToWorld); }

}  // namespace sugar
