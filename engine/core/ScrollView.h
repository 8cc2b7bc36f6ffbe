// A scroll view: a view of a fixed size (its content size) onto a larger inner container that
// holds the content (put children into getInnerContainer()). Dragging moves the container along
// the allowed directions, never past its edges (each offset stays between view size - container
// size and 0); jumps and timed scrolls go to offsets or percentages. A drag that starts on a
// button inside scrolls the view and does not click the button.
#pragma once

#include <functional>

#include "engine/core/Widget.h"

namespace sugar {

class ScrollView : public Widget {
public:
    enum class Direction { None, Vertical, Horizontal, Both };
    enum class EventType {
        Scrolling,
        ScrolledToTop,
        ScrolledToBottom,
        ScrolledToLeft,
        ScrolledToRight,
        AutoscrollEnded
    };
    using EventCallback = std::function<void(Ref* sender, EventType type)>;

    // A touch that moves farther than this along a scroll direction is a drag (design units).
    static constexpr float DRAG_THRESHOLD = 10.0f;

    static RefPtr<ScrollView> create(const Size& viewSize = Size::ZERO, Direction direction = Direction::Vertical);
    bool init() override;

    // The view's size; the inner container grows to at least this size.
    void setContentSize(const Size& viewSize) override;
    void setDirection(Direction direction) { direction_ = direction; }
    Direction getDirection() const { return direction_; }

    Node* getInnerContainer() const { return inner_.get(); }
    // At least the view size on each axis. The top edge of the content stays where it was in
    // the view (a new view shows the top of its content).
    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const;

    // The offset: where the container's bottom-left corner lies in the view, clamped to the
    // edges. Setting it stops a timed scroll.
    void setInnerContainerPosition(const Vec2& offset);
    Vec2 getInnerContainerPosition() const;
    // The lowest offsets allowed (view size - container size, never above 0).
    Vec2 getMinOffset() const;

    // Vertical percent: 0 shows the top of the content, 100 the bottom. Horizontal: 0 the left
    // edge, 100 the right. Values are clamped to 0..100.
    void jumpToTop();
    void jumpToBottom();
    void jumpToLeft();
    void jumpToRight();
    void jumpToPercentVertical(float percent);
    void jumpToPercentHorizontal(float percent);
    void jumpToPercentBothDirection(const Vec2& percent);
    float getScrolledPercentVertical() const;
    float getScrolledPercentHorizontal() const;

    // Timed scrolls; attenuated ones slow down towards the end. seconds <= 0 jumps.
    void scrollToOffset(const Vec2& offset, float seconds, bool attenuated = true);
    void scrollToTop(float seconds, bool attenuated = true);
    void scrollToBottom(float seconds, bool attenuated = true);
    void scrollToPercentVertical(float percent, float seconds, bool attenuated = true);
    void scrollToPercentHorizontal(float percent, float seconds, bool attenuated = true);
    bool isAutoScrolling() const { return autoScrolling_; }
    void stopAutoScroll();

    // A finger is dragging the content now.
    bool isDragging() const { return trackingTouchId_ >= 0 && dragging_; }

    void addEventListener(EventCallback callback) { eventCallback_ = std::move(callback); }

protected:
    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;
    bool interceptsChildTouches() const override { return true; }
    // The content shows only inside the view's rectangle, where the renderer can clip.
    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;
    void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) override;
    bool hasTakenOverTouch(const Touch& touch) const override;

private:
    void beginTracking(const Touch& touch, bool ownTouch);
    void dragBy(const Touch& touch);
    void endTracking();
    Vec2 clampOffset(const Vec2& offset) const;
    // Moves the container and reports the change.
    void moveContainerTo(const Vec2& offset);
    Vec2 alongDirection(const Vec2& v) const;
    Vec2 offsetForPercent(float verticalPercent, float horizontalPercent) const;
    void stepAutoScroll(float dt);
    void notify(EventType type);

    RefPtr<Node> inner_;
    Direction direction_ = Direction::Vertical;
    EventCallback eventCallback_;
    bool notifying_ = false;

    int trackingTouchId_ = -1;
    bool ownTouch_ = false;  // tracked through our own listener rather than a control's
    bool dragging_ = false;

    bool autoScrolling_ = false;
    bool autoScrollAttenuated_ = true;
    Vec2 autoScrollStart_;
    Vec2 autoScrollTarget_;
    double autoScrollElapsed_ = 0.0;  // seconds
    double autoScrollDuration_ = 0.0;  // seconds
};

}  // namespace sugar
