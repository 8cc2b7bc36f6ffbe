// pro::Popup: the modal layer every dialog derives from. It darkens the screen with its mask,
// takes every touch while open (except inside its hot rectangle), slides in and out with
// overridable actions, may close on the Back key, by a touch or by itself after a delay, may
// pause the listeners below it, and reports when it has been shown and closed. A popup closes
// once: a second close (a double tap, Back during the close animation) does nothing.
#pragma once

#include <functional>

#include "engine/core/Action.h"
#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/core/KeyCode.h"
#include "engine/core/Layer.h"
#include "engine/core/LayerColor.h"
#include "engine/core/Ref.h"

namespace sugar {
class Event;
class EventListener;
class Touch;
}  // namespace sugar

namespace pro {

class Popup : public sugar::Layer {
public:
    // The mask's z-order: below any content of the dialog.
    static constexpr int MASK_Z_ORDER = -10000;
    // Seconds of the default slide in and out.
    static constexpr float SLIDE_SECONDS = 0.15f;

    // A plain popup (tests, simple notices): initWithMask(withMask, color).
    static sugar::RefPtr<Popup> create(bool withMask, const sugar::Color4B& color);

    // Set-up for subclasses: the mask gets the colour and shows only with withMask. True.
    bool initWithMask(bool withMask, const sugar::Color4B& color);
    bool init() override { return initWithMask(false, sugar::Color4B::TRANSPARENT_BLACK); }

    // Adds the popup to `parent` at zOrder and runs `action` (null: the default show action,
    // else an instant show), then onShow(). Refused while the popup has a parent.
    void show(sugar::Node* parent, int zOrder, sugar::RefPtr<sugar::FiniteTimeAction> action = nullptr);
    // Runs `action` (null: the default close action, else an instant hide), then removes the
    // popup and reports it closed. Only the first close of a showing does anything.
    void close(sugar::RefPtr<sugar::FiniteTimeAction> action = nullptr);
    bool isClosing() const { return _closing; }

    virtual void onShow();
    virtual void onClose();
    // Default: one screen above its place, ready to slide down.
    virtual void onBeforeShow();
    // Default: slide down one screen height in SLIDE_SECONDS with a bounce-in.
    virtual sugar::RefPtr<sugar::FiniteTimeAction> getDefaultShowAction();
    // Default: slide up one screen height in SLIDE_SECONDS with a bounce-out.
    virtual sugar::RefPtr<sugar::FiniteTimeAction> getDefaultCloseAction();

    // Registers the Back key and touch listeners (once), bound to this node.
    void onEnterTransitionDidFinish() override;
    virtual void onKeyReleased(sugar::KeyCode key, sugar::Event* event);
    virtual bool onTouchBegan(sugar::Touch* touch, sugar::Event* event);
    // The auto-close timer.
    void update(float dt) override;

    sugar::LayerColor* getMask() const { return _mask; }

    bool closeOnBack = false;
    bool closeOnTouch = false;
    bool autoClose = false;
    float autoCloseDelay = 0.0f;  // seconds after the show animation
    float elapsed = 0.0f;         // seconds counted towards autoCloseDelay
    bool hotRectEnabled = false;
    sugar::Rect hotRect{-1.0f, -1.0f, 0.0f, 0.0f};  // world coordinates
    std::function<void()> onHotRectTouched;
    std::function<void()> onShowHandler;
    std::function<void()> onCloseHandler;
    bool pauseParent = false;
    bool closedByBack = false;
    std::function<void()> onBackHandler;

private:
    void finishClose();

    sugar::LayerColor* _mask = nullptr;  // child
    bool _listenersRegistered = false;
    bool _closing = false;
};

}  // namespace pro
