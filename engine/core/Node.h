// The scene-graph node: transform properties, opacity and colour that cascade to children,
// z-ordered children (equal z keeps insertion order), names, tags and user data, per-frame
// update, timers and actions. A node has no drawing code; visit()/draw() hand it to a Renderer.
// Removing a node from its parent cleans it up by default (its actions and timers stop).
#pragma once

#include <climits>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/AffineTransform.h"
#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

namespace sugar {

class Action;
class Renderer;
class Touch;

class Node : public Ref {
    friend class EventDispatcher;  // marks the nodes that listeners are tied to

public:
    static constexpr int INVALID_TAG = -1;

    static RefPtr<Node> create();
    Node();
    ~Node() override;
    // Second-phase set-up for subclasses; the base returns true.
    virtual bool init() { return true; }
    // Makes a plain node what create() gives, its name kept, so that plain stand-ins shown again
    // and again can be reused: its old life ends as a deletion would end it (the scheduler, the
    // action manager and the event dispatcher forget it) and a new one starts in its place. Only
    // for a node of this very class, out of every tree, not running, without children and held by
    // the caller alone; false, with nothing changed, otherwise.
    bool resetToNew();

    // --- transform properties (design units, degrees) ---
    void setPosition(const Vec2& position) { position_ = position; }
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position_; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }

    // Normalised: (0, 0) bottom left, (0.5, 0.5) centre (the default), (1, 1) top right.
    void setAnchorPoint(const Vec2& anchor) { anchorPoint_ = anchor; }
    const Vec2& getAnchorPoint() const { return anchorPoint_; }
    Vec2 getAnchorPointInPoints() const;
    // When set, the position places the bottom-left corner instead of the anchor (scenes, layers).
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorPointForPosition_; }

    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize_; }

    void setScale(float scale) { setScale(scale, scale); }
    void setScale(float scaleX, float scaleY) {
        scaleX_ = scaleX;
        scaleY_ = scaleY;
    }
    void setScaleX(float scaleX) { setScale(scaleX, scaleY_); }
    void setScaleY(float scaleY) { setScale(scaleX_, scaleY); }
    // The x scale (the common scale when both are equal).
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }

    // Degrees, positive turns clockwise on screen (y up).
    void setRotation(float degrees) { rotation_ = degrees; }
    float getRotation() const { return rotation_; }
    // Skew in degrees: skewX slants the node's vertical lines (a point at height y moves right by
    // y x tan(skewX)), skewY its horizontal lines (a point at x moves up by x x tan(skewY)).
    // Values of 90 degrees or more from 0 are refused (no finite slant).
    void setSkewX(float degrees);
    void setSkewY(float degrees);
    float getSkewX() const { return skewX_; }
    float getSkewY() const { return skewY_; }

    void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }

    // --- opacity and colour; the displayed values include the cascading parents ---
    // Inline: the fades of cells and score labels set an opacity on every frame.
    void setOpacity(std::uint8_t opacity) {
        opacity_ = opacity;
        updateDisplayedOpacity((parent_ && parent_->cascadeOpacity_) ? parent_->displayedOpacity_
                                                                    : static_cast<std::uint8_t>(255));
    }
    std::uint8_t getOpacity() const { return opacity_; }
    std::uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
    // On by default: children show this node's displayed opacity multiplied into theirs.
    void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    void setColor(const Color3B& color);
    const Color3B& getColor() const { return color_; }
    const Color3B& getDisplayedColor() const { return displayedColor_; }
    void setCascadeColorEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return cascadeColor_; }

    // --- identity and user data ---
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }
    void setUserData(void* data) { userData_ = data; }
    void* getUserData() const { return userData_; }
    void setUserInt(std::int64_t value) { userInt_ = value; }
    std::int64_t getUserInt() const { return userInt_; }
    // A retained object that lives as long as the node or until replaced.
    void setUserObject(RefPtr<Ref> object) { userObject_ = std::move(object); }
    Ref* getUserObject() const { return userObject_.get(); }

    // --- tree ---
    // The parent retains the child. A child that already has a parent (or would form a cycle) is
    // refused and false returned. Equal z keeps the order of arrival; children are kept sorted.
    bool addChild(RefPtr<Node> child);
    bool addChild(RefPtr<Node> child, int localZOrder);
    bool addChild(RefPtr<Node> child, int localZOrder, int tag);
    bool addChild(RefPtr<Node> child, int localZOrder, const std::string& name);
    // cleanup = true stops the child's actions and timers (recursively); false keeps them (paused
    // while the child is off the running scene) for a node kept for reuse.
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    void removeAllChildrenWithCleanup(bool cleanup);
    void removeFromParent(bool cleanup = true);
    void removeFromParentAndCleanup(bool cleanup) { removeFromParent(cleanup); }

    Node* getParent() const { return parent_; }
    // In drawing order: ascending z, equal z by order of arrival.
    const std::vector<Node*>& getChildren() const { return children_; }
    std::size_t getChildrenCount() const { return children_.size(); }
    // Makes room for this many children in all, so adding that many grows the list at most once.
    void reserveChildren(std::size_t count) { children_.reserve(count); }
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    template <class T>
    T* getChildByName(const std::string& name) const { return dynamic_cast<T*>(getChildByName(name)); }
    template <class T>
    T* getChildByTag(int tag) const { return dynamic_cast<T*>(getChildByTag(tag)); }

    // Changing z moves the node behind its new equals (it counts as arriving now).
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZOrder_; }
    void reorderChild(Node* child, int localZOrder);

    // --- transforms ---
    AffineTransform getNodeToParentTransform() const;
    AffineTransform getParentToNodeTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // AR: node coordinates measured from the anchor point instead of the bottom-left corner.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;
    Vec2 convertTouchToNodeSpaceAR(const Touch* touch) const;
    // The content rectangle in the parent's space (axis-aligned bounds).
    Rect getBoundingBox() const;
    // True when the world point falls inside the content rectangle.
    bool containsWorldPoint(const Vec2& worldPoint) const;

    // --- lifecycle ---
    // onEnter runs when the node joins the running scene (resumes its timers, actions and
    // listeners), onExit when it leaves (pauses them). Overrides must call the base.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    bool isRunning() const { return running_; }
    // Stops all actions and timers of this node and its descendants.
    virtual void cleanup();

    // --- per-frame update and timers (see Scheduler) ---
    // Calls update(dt) every frame; lower priority runs first, equal priority in order of
    // registration.
    void scheduleUpdate() { scheduleUpdateWithPriority(0); }
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    virtual void update(float dt);
    // Timers by key: a second schedule with the same key replaces the first.
    // interval 0 means every frame; `repeat` extra calls after the first (REPEAT_FOREVER, the
    // scheduler's value). The callback is any callable taking the seconds since its last call;
    // an empty std::function schedules nothing.
    static constexpr unsigned REPEAT_FOREVER = UINT_MAX - 1;
    template <class F>
    void schedule(F&& callback, const std::string& key) {
        schedule(std::forward<F>(callback), 0.0f, REPEAT_FOREVER, 0.0f, key);
    }
    template <class F>
    void schedule(F&& callback, float intervalSeconds, const std::string& key) {
        schedule(std::forward<F>(callback), intervalSeconds, REPEAT_FOREVER, 0.0f, key);
    }
    template <class F>
    void schedule(F&& callback, float intervalSeconds, unsigned repeat, float delaySeconds, const std::string& key);
    // One call after delaySeconds.
    template <class F>
    void scheduleOnce(F&& callback, float delaySeconds, const std::string& key) {
        schedule(std::forward<F>(callback), 0.0f, 0, delaySeconds, key);
    }
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& key) const;

    // --- actions (see ActionManager) ---
    // Starts the action at once (it reads its start values now); it is first stepped in the
    // action phase of the current frame. Null or already-running actions are refused (null).
    Action* runAction(RefPtr<Action> action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;

    // Pauses this node's timers, actions and event listeners (not its children's).
    void pause();
    void resume();

    // --- drawing hooks (no drawing here) ---
    // Walks the subtree in drawing order: children with z < 0, this node, children with z >= 0.
    // Invisible nodes and their subtrees are skipped.
    virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld);
    // Hands this node to the renderer.
    virtual void draw(Renderer& renderer, const AffineTransform& nodeToWorld);

protected:
    // Every node's children always show what its displayed values pass on (each change of a
    // value, of a parent or of a cascade switch passes it down), so a displayed value that stays
    // leaves the whole subtree as it is: a layout animation setting the same opacity on every
    // frame walks no children.
    void updateDisplayedOpacity(std::uint8_t parentOpacity) {
        const std::uint8_t displayed = multiplyChannel(opacity_, parentOpacity);
        if (displayed == displayedOpacity_) return;
        displayedOpacity_ = displayed;
        if (!children_.empty()) passOpacityToChildren();
    }
    // a x b / 255, rounded to the nearest.
    static std::uint8_t multiplyChannel(std::uint8_t a, std::uint8_t b) {
        return static_cast<std::uint8_t>((static_cast<unsigned>(a) * b + 127u) / 255u);
    }
    void updateDisplayedColor(const Color3B& parentColor);

private:
    // The cascade below a node whose displayed value changed; kept out of line so that the
    // update of a leaf, the usual case, saves and restores nothing.
    void passOpacityToChildren();
    void passColorToChildren();
    // Hands a callback that already keeps this node alive to the scheduler (empty: nothing).
    void scheduleKeepingAlive(std::function<void(float)> callback, float intervalSeconds, unsigned repeat,
                              float delaySeconds, const std::string& key);
    void insertChild(Node* child, int localZOrder);
    // The child's place in children_ (end() when it is not there).
    std::vector<Node*>::iterator findChild(const Node* child);
    // pause() and resume() as leaving and entering the scene need them (see Node.cpp).
    void pauseOnExit();
    void resumeOnEnter();
    void detachChild(Node* child, bool cleanup);
    bool isAncestorOrSelf(const Node* node) const;

    // The members are ordered by use, so that what a frame touches shares a cache line or two: a
    // per-frame action sets the position, scale or opacity, and a cascade reads each child's
    // opacities and list of children. The first members fill the room Ref leaves after its count.
    std::uint8_t opacity_ = 255;
    std::uint8_t displayedOpacity_ = 255;
    bool cascadeOpacity_ = true;
    bool visible_ = true;
    Node* parent_ = nullptr;
    std::vector<Node*> children_;  // each retained
    Vec2 position_;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    float rotation_ = 0.0f;
    int localZOrder_ = 0;
    std::uint64_t orderOfArrival_ = 0;

    bool running_ = false;
    // Set by the first action, timer, pause or resume: the scheduler and the action manager may
    // know this node from then on. Never cleared.
    bool usesManagers_ = false;
    // Set when a listener is first tied to this node (by the event dispatcher). Never cleared:
    // the pieces and effects that come and go by the thousand have none, and then entering,
    // leaving and dying ask the dispatcher nothing.
    bool hadListener_ = false;
    bool ignoreAnchorPointForPosition_ = false;
    bool cascadeColor_ = true;
    Color3B color_;
    Color3B displayedColor_;
    float skewX_ = 0.0f;  // degrees
    float skewY_ = 0.0f;  // degrees
    Vec2 anchorPoint_{0.5f, 0.5f};
    Size contentSize_;

    int tag_ = INVALID_TAG;
    void* userData_ = nullptr;
    std::string name_;
    std::int64_t userInt_ = 0;
    RefPtr<Ref> userObject_;
};

// The node stays alive through each call (the callback may remove the last other reference).
// The guard and the callback go into one function object, so a callback that fits the
// function's own storage together with the node pointer (a lambda capturing `this`) costs no
// heap block, and any other callback one instead of two.
template <class F>
void Node::schedule(F&& callback, float intervalSeconds, unsigned repeat, float delaySeconds,
                    const std::string& key) {
    using Callback = std::decay_t<F>;
    if constexpr (std::is_constructible_v<bool, const Callback&>) {
        if (!static_cast<bool>(callback)) {
            scheduleKeepingAlive(nullptr, intervalSeconds, repeat, delaySeconds, key);
            return;
        }
    }
    scheduleKeepingAlive(
        [this, cb = Callback(std::forward<F>(callback))](float dt) mutable {
            RefPtr<Node> keep(this);
            cb(dt);
        },
        intervalSeconds, repeat, delaySeconds, key);
}

}  // namespace sugar
