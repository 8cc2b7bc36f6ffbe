// The base of the touchable controls: an enabled flag, a one-by-one touch listener on the node
// (scene-graph priority, swallowing), pressed and highlighted states, touch and click callbacks.
// A touch clicks only when it ends inside the control and no scroll view above has taken it
// over as a drag; controls inside a scroll view pass their touches on to it, so dragging on a
// button still scrolls the view.
#pragma once

#include <functional>

#include "engine/core/EventListener.h"
#include "engine/core/Node.h"

namespace sugar {

class Touch;

class Widget : public Node {
public:
    enum class TouchEventType { Began, Moved, Ended, Canceled };
    using TouchCallback = std::function<void(Ref* sender, TouchEventType type)>;
    using ClickCallback = std::function<void(Ref* sender)>;

    Widget();
    // Creates and registers the touch listener.
    bool init() override;
    // Registers the listener again if the dispatcher was cleared meanwhile (a director reset).
    void onEnter() override;

    // A disabled control takes no touches; disabling it during a touch cancels the press.
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    // Off: touches pass through the control as if it were not there.
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const;

    // Pressed: a touch began on it and has not ended. Highlighted: pressed and the finger is
    // over it now (what a renderer shows as the pressed look).
    bool isPressed() const { return pressed_; }
    bool isHighlighted() const { return highlighted_; }

    void addTouchEventListener(TouchCallback callback) { touchCallback_ = std::move(callback); }
    void addClickEventListener(ClickCallback callback) { clickCallback_ = std::move(callback); }

    // True when the world point lies inside the control and inside the view of every scroll
    // view above it (which clip their content).
    virtual bool hitTest(const Vec2& worldPoint) const;
    // This node and all its ancestors are visible.
    bool isVisibleInTree() const;
    // This control and every control above it are enabled.
    bool isEnabledInTree() const;

    EventListenerTouchOneByOne* getTouchListener() const { return listener_.get(); }

protected:
    // Hooks for subclasses, run after the callbacks of the same step.
    virtual void onPressedStateChanged() {}
    virtual void onReleasedInside() {}

    // For containers that take over their controls' touches (scroll views).
    virtual void interceptTouchEvent(TouchEventType /*type*/, Widget* /*sender*/, Touch* /*touch*/) {}
    // True when this container has made the touch its own drag, so its controls must not
    // count it as a click.
    virtual bool hasTakenOverTouch(const Touch& /*touch*/) const { return false; }

    virtual bool onTouchBegan(Touch* touch);
    virtual void onTouchMoved(Touch* touch);
    virtual void onTouchEnded(Touch* touch);
    virtual void onTouchCancelled(Touch* touch);

    // The nearest container above that takes its controls' touches, or null.
    Widget* touchInterceptingAncestor() const;
    virtual bool interceptsChildTouches() const { return false; }
    // True when some container above has taken the touch over.
    bool touchTakenOverAbove(const Touch& touch) const;

    void fireTouchEvent(TouchEventType type);
    void cancelPress();

private:
    void setPressed(bool pressed, bool highlighted);
    void passToContainer(TouchEventType type, Touch* touch);

    RefPtr<EventListenerTouchOneByOne> listener_;
    TouchCallback touchCallback_;
    ClickCallback clickCallback_;
    bool enabled_ = true;
    bool touchEnabled_ = false;
    bool pressed_ = false;
    bool highlighted_ = false;
    int pressTouchId_ = -1;
};

}  // namespace sugar
