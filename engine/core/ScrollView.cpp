/*
 * Shows a window onto a larger inner node and scrolls by moving that node. The node's position is
 * the scroll state: on each axis it runs from a lowest offset, zero or negative, up to 0. Jumps,
 * timed scrolls and finger drags all end in moveContainerTo, which clamps the offset and tells the
 * listener, while a resize of the view places the node directly. A touch arrives through the
 * onTouch methods or, from a control inside, through interceptTouchEvent, and ownTouch_ decides
 * which of the two may drag.
 */
#include "engine/core/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ClippingNode.h"
#include "engine/core/Easing.h"
#include "engine/core/Touch.h"

namespace sugar {

namespace {

const char* const AUTOSCROLL_KEY = "sugar_scrollview_autoscroll";

float finiteOr(float v, float fallback) { return std::isfinite(v) ? v : fallback; }
// An infinite or NaN percent counts as 0, so positive infinity does not become 100.
float clampPercent(float percent) { return std::clamp(finiteOr(percent, 0.0f), 0.0f, 100.0f); }

}  // namespace

RefPtr<ScrollView> ScrollView::create(const Size& viewSize, Direction direction) {
    RefPtr<ScrollView> view = makeInit<ScrollView>();
    if (!view) return nullptr;
    view->setDirection(direction);
    view->setContentSize(viewSize);
    return view;
}

bool ScrollView::init() {
    if (!Widget::init()) return false;
    inner_ = Node::create();
    // With this anchor the node's position is its bottom-left corner, which the offset arithmetic
    // below relies on.
    inner_->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    addChild(inner_);
    setTouchEnabled(true);
    return true;
}

void ScrollView::setContentSize(const Size& viewSize) {
    const Size safe(std::max(0.0f, finiteOr(viewSize.width, 0.0f)), std::max(0.0f, finiteOr(viewSize.height, 0.0f)));
    const float oldViewHeight = getContentSize().height;
    Widget::setContentSize(safe);
    // The inner node exists only after init() has made it; a size set earlier has nothing to
    // adjust.
    if (!inner_) return;
    // Keep the content's top where it was relative to the view's top.
    Vec2 offset = inner_->getPosition();
    // A view growing from 100 to 150 over content 300 high moves an offset of -200 to -150, the
    // new lowest offset, so the top still shows.
    offset.y += safe.height - oldViewHeight;
    const Size& inner = inner_->getContentSize();
    // The content grows with the view but does not shrink with it. This must come before
    // clampOffset, which reads the inner size.
    inner_->setContentSize(Size(std::max(inner.width, safe.width), std::max(inner.height, safe.height)));
    inner_->setPosition(clampOffset(offset));
}

void ScrollView::setInnerContainerSize(const Size& size) {
    const Size& view = getContentSize();
    const Size old = inner_->getContentSize();
    const Size grown(std::max(finiteOr(size.width, 0.0f), view.width),
                     std::max(finiteOr(size.height, 0.0f), view.height));
    inner_->setContentSize(grown);
    Vec2 offset = inner_->getPosition();
    // Added height goes in below the content's top: growing from 100 to 300 in a view of 100 turns
    // offset 0 into -200. Unlike a resize of the view, this reports the move to the listener.
    offset.y -= grown.height - old.height;
    moveContainerTo(offset);
}

const Size& ScrollView::getInnerContainerSize() const { return inner_->getContentSize(); }

// The offset that shows the content's top and right edges: a view of 100 over content of 300 gives
// -200. Content that fits gives 0, which leaves no room to scroll and keeps the range valid for
// std::clamp.
Vec2 ScrollView::getMinOffset() const {
    const Size& view = getContentSize();
    const Size& inner = inner_->getContentSize();
    return {std::min(0.0f, view.width - inner.width), std::min(0.0f, view.height - inner.height)};
}

Vec2 ScrollView::clampOffset(const Vec2& offset) const {
    const Vec2 low = getMinOffset();
    // std::clamp would pass a NaN through, so values that are not finite are replaced by 0 first.
    return {std::clamp(finiteOr(offset.x, 0.0f), low.x, 0.0f), std::clamp(finiteOr(offset.y, 0.0f), low.y, 0.0f)};
}

void ScrollView::setInnerContainerPosition(const Vec2& offset) {
    stopAutoScroll();
    moveContainerTo(offset);
}

Vec2 ScrollView::getInnerContainerPosition() const { return inner_->getPosition(); }

// Does not stop a running auto scroll, because stepAutoScroll moves the content through here.
// Callers that should end the scroll use setInnerContainerPosition.
void ScrollView::moveContainerTo(const Vec2& offset) {
    const Vec2 clamped = clampOffset(offset);
    const Vec2 before = inner_->getPosition();
    if (clamped == before) return;
    inner_->setPosition(clamped);
    // Read before the first notify, since a listener may change the sizes.
    const Vec2 low = getMinOffset();
    notify(EventType::Scrolling);
    // An edge is reported on arrival, not while resting there. When content shrinks until it fits,
    // the lowest offset is 0 and one move can report both top and bottom.
    if (clamped.y != before.y && clamped.y == low.y) notify(EventType::ScrolledToTop);
    if (clamped.y != before.y && clamped.y == 0.0f) notify(EventType::ScrolledToBottom);
    if (clamped.x != before.x && clamped.x == 0.0f) notify(EventType::ScrolledToLeft);
    if (clamped.x != before.x && clamped.x == low.x) notify(EventType::ScrolledToRight);
}

void ScrollView::notify(EventType type) {
    // A listener that moves the container itself is not told of its own move again.
    if (notifying_) return;
    // Calls a copy, so a listener may replace eventCallback_ while it is running.
    EventCallback callback = eventCallback_;
    if (!callback) return;
    // The listener may drop the last other reference to the view, and notifying_ is still written
    // after the call.
    RefPtr<Node> keep(this);
    notifying_ = true;
    callback(this, type);
    notifying_ = false;
}

// Vertical percent counts from the top, where the offset is lowest: with a lowest offset of -200,
// 0 gives -200, 25 gives -150 and 100 gives 0. Horizontal percent counts from the left, where the
// offset is 0.
Vec2 ScrollView::offsetForPercent(float verticalPercent, float horizontalPercent) const {
    const Vec2 low = getMinOffset();
    return {low.x * clampPercent(horizontalPercent) / 100.0f, low.y * (1.0f - clampPercent(verticalPercent) / 100.0f)};
}

void ScrollView::jumpToTop() { setInnerContainerPosition({inner_->getPositionX(), getMinOffset().y}); }
void ScrollView::jumpToBottom() { setInnerContainerPosition({inner_->getPositionX(), 0.0f}); }
void ScrollView::jumpToLeft() { setInnerContainerPosition({0.0f, inner_->getPositionY()}); }
void ScrollView::jumpToRight() { setInnerContainerPosition({getMinOffset().x, inner_->getPositionY()}); }

void ScrollView::jumpToPercentVertical(float percent) {
    setInnerContainerPosition({inner_->getPositionX(), offsetForPercent(percent, 0.0f).y});
}

void ScrollView::jumpToPercentHorizontal(float percent) {
    setInnerContainerPosition({offsetForPercent(0.0f, percent).x, inner_->getPositionY()});
}

void ScrollView::jumpToPercentBothDirection(const Vec2& percent) {
    setInnerContainerPosition(offsetForPercent(percent.y, percent.x));
}

float ScrollView::getScrolledPercentVertical() const {
    const float low = getMinOffset().y;
    // The inverse of offsetForPercent: offset -150 of -200 gives 25. Content that fits reports 0,
    // which also avoids dividing by zero.
    return low < 0.0f ? (1.0f - inner_->getPositionY() / low) * 100.0f : 0.0f;
}

float ScrollView::getScrolledPercentHorizontal() const {
    const float low = getMinOffset().x;
    return low < 0.0f ? inner_->getPositionX() / low * 100.0f : 0.0f;
}

void ScrollView::scrollToOffset(const Vec2& offset, float seconds, bool attenuated) {
    // Written as a negation so that a NaN duration also jumps at once instead of starting a timer.
    if (!(seconds > 0.0f) || !std::isfinite(seconds)) {
        setInnerContainerPosition(offset);
        return;
    }
    autoScrolling_ = true;
    autoScrollAttenuated_ = attenuated;
    autoScrollStart_ = inner_->getPosition();
    // Kept unclamped; each step is clamped against the sizes of that moment.
    autoScrollTarget_ = offset;
    autoScrollElapsed_ = 0.0;
    autoScrollDuration_ = seconds;
    schedule([this](float dt) { stepAutoScroll(dt); }, AUTOSCROLL_KEY);
}

void ScrollView::scrollToTop(float seconds, bool attenuated) {
    scrollToOffset({inner_->getPositionX(), getMinOffset().y}, seconds, attenuated);
}

void ScrollView::scrollToBottom(float seconds, bool attenuated) {
    scrollToOffset({inner_->getPositionX(), 0.0f}, seconds, attenuated);
}

void ScrollView::scrollToPercentVertical(float percent, float seconds, bool attenuated) {
    scrollToOffset({inner_->getPositionX(), offsetForPercent(percent, 0.0f).y}, seconds, attenuated);
}

void ScrollView::scrollToPercentHorizontal(float percent, float seconds, bool attenuated) {
    scrollToOffset({offsetForPercent(0.0f, percent).x, inner_->getPositionY()}, seconds, attenuated);
}

void ScrollView::stopAutoScroll() {
    if (!autoScrolling_) return;
    autoScrolling_ = false;
    unschedule(AUTOSCROLL_KEY);
}

void ScrollView::stepAutoScroll(float dt) {
    if (!autoScrolling_) return;
    autoScrollElapsed_ += dt;
    // The summed frame times may fall just short of the duration; the small tolerance saves an
    // extra step.
    const bool done = autoScrollElapsed_ >= autoScrollDuration_ - 1e-6;
    const float t = done ? 1.0f : static_cast<float>(autoScrollElapsed_ / autoScrollDuration_);
    const float eased = autoScrollAttenuated_ ? easing::sineOut(t) : t;
    // Exactly the target on the last step, whatever the easing computes.
    const Vec2 offset = done ? autoScrollTarget_ : autoScrollStart_.lerp(autoScrollTarget_, eased);
    // Stops before moving, so that a new scroll started by a listener during the move is not
    // cancelled here.
    if (done) stopAutoScroll();
    moveContainerTo(offset);
    if (done) notify(EventType::AutoscrollEnded);
}

Vec2 ScrollView::alongDirection(const Vec2& v) const {
    switch (direction_) {
        case Direction::Vertical: return {0.0f, v.y};
        case Direction::Horizontal: return {v.x, 0.0f};
        case Direction::Both: return v;
        case Direction::None: break;
    }
    return Vec2::ZERO;
}

void ScrollView::beginTracking(const Touch& touch, bool ownTouch) {
    stopAutoScroll();
    trackingTouchId_ = touch.getId();
    ownTouch_ = ownTouch;
    dragging_ = false;
}

void ScrollView::dragBy(const Touch& touch) {
    if (!isTouchEnabled()) return;
    // The threshold only marks the touch as a drag; the content follows the finger from the first
    // move. The mark stays even if the finger returns to its start.
    if (alongDirection(touch.getLocation() - touch.getStartLocation()).length() > DRAG_THRESHOLD) dragging_ = true;
    // The finger's move in the view's own space (the view may be scaled).
    const Vec2 delta = convertToNodeSpace(touch.getLocation()) - convertToNodeSpace(touch.getPreviousLocation());
    moveContainerTo(inner_->getPosition() + alongDirection(delta));
}

void ScrollView::endTracking() {
    trackingTouchId_ = -1;
    ownTouch_ = false;
    dragging_ = false;
}

bool ScrollView::hasTakenOverTouch(const Touch& touch) const {
    if (touch.getId() != trackingTouchId_ || direction_ == Direction::None) return false;
    // The distance is measured here too, because a control may ask before dragBy has seen the
    // latest move.
    return dragging_ || alongDirection(touch.getLocation() - touch.getStartLocation()).length() > DRAG_THRESHOLD;
}

bool ScrollView::onTouchBegan(Touch* touch) {
    if (!touch || !isTouchEnabled() || !isRunning() || !isEnabledInTree() || !isVisibleInTree()) return false;
    if (!hitTest(touch->getLocation())) return false;
    if (touch->getId() == trackingTouchId_) {
        // A control inside passed this touch on already; from now on it comes to us directly.
        ownTouch_ = true;
        return true;
    }
    // Touch id 0 counts as a finger; -1 means that none is tracked.
    if (trackingTouchId_ >= 0) return false;  // one finger drags at a time
    beginTracking(*touch, true);
    return true;
}

void ScrollView::onTouchMoved(Touch* touch) {
    if (touch && touch->getId() == trackingTouchId_ && ownTouch_) dragBy(*touch);
}

void ScrollView::onTouchEnded(Touch* touch) {
    if (!touch || touch->getId() != trackingTouchId_ || !ownTouch_) return;
    // The content follows the finger to where it was lifted.
    dragBy(*touch);
    endTracking();
}

void ScrollView::onTouchCancelled(Touch* touch) {
    if (touch && touch->getId() == trackingTouchId_ && ownTouch_) endTracking();
}

void ScrollView::interceptTouchEvent(TouchEventType type, Widget* /*sender*/, Touch* touch) {
    if (!touch) return;
    switch (type) {
        case TouchEventType::Began:
            // Tracked with ownTouch_ false, so the onTouch methods leave this finger alone unless
            // onTouchBegan claims it.
            if (trackingTouchId_ < 0 && isTouchEnabled() && isEnabledInTree()) beginTracking(*touch, false);
            break;
        case TouchEventType::Moved:
            // Once onTouchBegan has claimed the touch, moves passed on by the control are ignored;
            // otherwise each would shift the content twice.
            if (touch->getId() == trackingTouchId_ && !ownTouch_) dragBy(*touch);
            break;
        case TouchEventType::Ended:
            if (touch->getId() == trackingTouchId_ && !ownTouch_) {
                dragBy(*touch);
                endTracking();
            }
            break;
        case TouchEventType::Canceled:
            if (touch->getId() == trackingTouchId_ && !ownTouch_) endTracking();
            break;
    }
}

void ScrollView::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    auto* clipper = dynamic_cast<StencilRenderer*>(&renderer);
    // A renderer without clipping support still gets the children, drawn unclipped.
    if (!clipper || !isVisible()) {
        Node::visit(renderer, parentToWorld);
        return;
    }
    // Holds the view until endRectClipping, which must match the begin call and still needs the
    // node.
    RefPtr<Node> keep(this);
    clipper->beginRectClipping(*this, parentToWorld.after(getNodeToParentTransform()));
    Node::visit(renderer, parentToWorld);
    clipper->endRectClipping(*this);
}

}  // namespace sugar
