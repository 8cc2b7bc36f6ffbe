/*
 * Turns single touches on a scene graph node into a pressed state, touch callbacks and clicks. A
 * dispatcher listener feeds the four touch handlers; the one for a beginning touch accepts it only
 * on an enabled, visible, running widget that it hits. The accepted id stays in pressTouchId_,
 * where a negative value means no press, and the later handlers ignore touches with another id.
 * Each handler also reports to the nearest ancestor that intercepts child touches, which may end
 * the press from inside that call.
 */
#include "engine/core/Widget.h"

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Touch.h"

namespace sugar {

Widget::Widget() = default;

bool Widget::init() {
    listener_ = EventListenerTouchOneByOne::create();
    if (!listener_) return false;
    listener_->setSwallowTouches(true);
    // The dispatcher drops the listener when this node is destroyed, so `this` stays valid in
    // every callback it delivers.
    listener_->onTouchBegan = [this](Touch* touch, Event*) { return onTouchBegan(touch); };
    listener_->onTouchMoved = [this](Touch* touch, Event*) { onTouchMoved(touch); };
    listener_->onTouchEnded = [this](Touch* touch, Event*) { onTouchEnded(touch); };
    listener_->onTouchCancelled = [this](Touch* touch, Event*) { onTouchCancelled(touch); };
    return Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_, this);
}

void Widget::onEnter() {
    // init already registers the listener, so this adds it again only if it has lost its
    // registration since; without the check it would be added twice.
    if (listener_ && !listener_->isRegistered()) {
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_, this);
    }
    Node::onEnter();
}

void Widget::setEnabled(bool enabled) {
    enabled_ = enabled;
    // The flag changes first, so the Canceled callback already sees the widget as disabled.
    if (!enabled) cancelPress();
}

void Widget::setTouchEnabled(bool enabled) {
    touchEnabled_ = enabled;
    if (!enabled) cancelPress();
}

void Widget::setSwallowTouches(bool swallow) {
    if (listener_) listener_->setSwallowTouches(swallow);
}

bool Widget::isSwallowTouches() const { return listener_ && listener_->isSwallowTouches(); }

bool Widget::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->getParent()) {
        if (!n->isVisible()) return false;
    }
    return true;
}

// The walk starts at the widget itself, and plain nodes between widgets have no say.
bool Widget::isEnabledInTree() const {
    for (const Node* n = this; n; n = n->getParent()) {
        const auto* widget = dynamic_cast<const Widget*>(n);
        if (widget && !widget->enabled_) return false;
    }
    return true;
}

// The point must also lie inside each intercepting ancestor, so a part of the widget that sticks
// out of such a container takes no touches.
bool Widget::hitTest(const Vec2& worldPoint) const {
    if (!containsWorldPoint(worldPoint)) return false;
    for (const Node* n = getParent(); n; n = n->getParent()) {
        const auto* container = dynamic_cast<const Widget*>(n);
        if (container && container->interceptsChildTouches() && !container->containsWorldPoint(worldPoint)) {
            return false;
        }
    }
    return true;
}

Widget* Widget::touchInterceptingAncestor() const {
    for (Node* n = getParent(); n; n = n->getParent()) {
        auto* container = dynamic_cast<Widget*>(n);
        if (container && container->interceptsChildTouches()) return container;
    }
    return nullptr;
}

// Asks every widget above, while passToContainer tells only the nearest intercepting one.
bool Widget::touchTakenOverAbove(const Touch& touch) const {
    for (const Node* n = getParent(); n; n = n->getParent()) {
        const auto* container = dynamic_cast<const Widget*>(n);
        if (container && container->hasTakenOverTouch(touch)) return true;
    }
    return false;
}

void Widget::passToContainer(TouchEventType type, Touch* touch) {
    if (Widget* container = touchInterceptingAncestor()) container->interceptTouchEvent(type, this, touch);
}

void Widget::setPressed(bool pressed, bool highlighted) {
    // Only a change notifies: a finger sliding off goes from (true, true) to (true, false) once,
    // and further moves outside stay silent.
    if (pressed == pressed_ && highlighted == highlighted_) return;
    pressed_ = pressed;
    highlighted_ = highlighted;
    onPressedStateChanged();
}

void Widget::fireTouchEvent(TouchEventType type) {
    // A copy: the callback may replace itself.
    TouchCallback callback = touchCallback_;
    if (callback) callback(this, type);
}

void Widget::cancelPress() {
    if (pressTouchId_ < 0) return;
    // The callbacks below may drop the last other reference to this widget.
    RefPtr<Node> keep(this);
    // Cleared before the callbacks, so a nested cancelPress returns at once and Canceled fires a
    // single time.
    pressTouchId_ = -1;
    setPressed(false, false);
    fireTouchEvent(TouchEventType::Canceled);
}

bool Widget::onTouchBegan(Touch* touch) {
    if (!touch || !touchEnabled_ || !isRunning() || !isEnabledInTree() || !isVisibleInTree()) return false;
    if (!hitTest(touch->getLocation())) return false;
    RefPtr<Node> keep(this);
    pressTouchId_ = touch->getId();
    setPressed(true, true);
    passToContainer(TouchEventType::Began, touch);
    fireTouchEvent(TouchEventType::Began);
    return true;
}

void Widget::onTouchMoved(Touch* touch) {
    if (!touch || touch->getId() != pressTouchId_) return;
    RefPtr<Node> keep(this);
    const bool over = hitTest(touch->getLocation()) && !touchTakenOverAbove(*touch);
    passToContainer(TouchEventType::Moved, touch);
    if (pressTouchId_ != touch->getId()) return;  // cancelled by the container
    // Off the widget only the highlight goes; the press stays, so sliding back lights it again.
    setPressed(true, over);
    fireTouchEvent(TouchEventType::Moved);
}

void Widget::onTouchEnded(Touch* touch) {
    if (!touch || touch->getId() != pressTouchId_) return;
    RefPtr<Node> keep(this);
    // Decided before the container hears of the end, which closes its drag.
    const bool inside = hitTest(touch->getLocation()) && !touchTakenOverAbove(*touch) && isEnabledInTree();
    // With the id cleared first, a callback that disables the widget finds no press to cancel.
    pressTouchId_ = -1;
    setPressed(false, false);
    passToContainer(TouchEventType::Ended, touch);
    if (!inside) {
        fireTouchEvent(TouchEventType::Canceled);
        return;
    }
    fireTouchEvent(TouchEventType::Ended);
    // Read after the Ended callback, so a click callback set there is the one that runs.
    ClickCallback click = clickCallback_;
    if (click) click(this);
    onReleasedInside();
}

void Widget::onTouchCancelled(Touch* touch) {
    if (!touch || touch->getId() != pressTouchId_) return;
    RefPtr<Node> keep(this);
    pressTouchId_ = -1;
    setPressed(false, false);
    // Unlike cancelPress, this also tells the container, since the cancel comes from the
    // dispatcher.
    passToContainer(TouchEventType::Canceled, touch);
    fireTouchEvent(TouchEventType::Canceled);
}

}  // namespace sugar
