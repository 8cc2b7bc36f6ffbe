#include "pro/Popup.h"

#include "engine/core/CompositeActions.h"
#include "engine/core/Director.h"
#include "engine/core/EaseActions.h"
#include "engine/core/Event.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListener.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Touch.h"

namespace pro {

namespace {

constexpr int kShowActionTag = 0x5057;  // the running show sequence, stopped by a close
// Frame times are summed in float; sixty steps of 1/60 s can land a hair below 1 s, and the
// popup must not wait one frame longer for that.
constexpr float kDelayTolerance = 1e-4f;

sugar::EventDispatcher& dispatcher() { return *sugar::Director::getInstance()->getEventDispatcher(); }

sugar::Size windowSize() { return sugar::Director::getInstance()->getWinSize(); }

bool isBackKey(sugar::KeyCode key) {
    return key == sugar::KeyCode::Back || key == sugar::KeyCode::Escape || key == sugar::KeyCode::Backspace;
}

}  // namespace

sugar::RefPtr<Popup> Popup::create(bool withMask, const sugar::Color4B& color) {
    sugar::RefPtr<Popup> popup = sugar::make<Popup>();
    if (!popup->initWithMask(withMask, color)) return nullptr;
    return popup;
}

bool Popup::initWithMask(bool withMask, const sugar::Color4B& color) {
    if (_mask) {
        _mask->setColor4B(color);
        _mask->setVisible(withMask);
        return true;
    }
    const sugar::Size win = windowSize();
    sugar::RefPtr<sugar::LayerColor> mask = sugar::LayerColor::create(color, win.width, win.height);
    // Centred on the screen and four times its size, so that it still covers the screen when the
    // dialog's layout is shrunk or moved to fit a phone's shape.
    mask->setPosition(win.width * 0.5f, win.height * 0.5f);
    mask->setScale(4.0f);
    mask->setVisible(withMask);
    _mask = mask.get();
    addChild(mask, MASK_Z_ORDER);
    return true;
}

void Popup::show(sugar::Node* parent, int zOrder, sugar::RefPtr<sugar::FiniteTimeAction> action) {
    if (!parent || getParent()) return;
    _closing = false;
    closedByBack = false;
    elapsed = 0.0f;
    onBeforeShow();
    if (!action) action = getDefaultShowAction();
    if (!action) action = sugar::Show::create();
    // Paused before the popup joins, so only the listeners below it are held.
    if (pauseParent) dispatcher().pauseEventListenersForTarget(parent, true);
    parent->addChild(sugar::RefPtr<sugar::Node>(this), zOrder);
    auto sequence = sugar::Sequence::create(action, sugar::CallFunc::create([this] { onShow(); }));
    sequence->setTag(kShowActionTag);
    runAction(sequence);
}

void Popup::close(sugar::RefPtr<sugar::FiniteTimeAction> action) {
    // Closing twice would remove twice and run the close handlers twice.
    if (_closing || !getParent()) return;
    _closing = true;
    unscheduleUpdate();
    stopActionByTag(kShowActionTag);
    if (!action) action = getDefaultCloseAction();
    if (!action) action = sugar::Hide::create();
    runAction(sugar::Sequence::create(action, sugar::CallFunc::create([this] { finishClose(); })));
}

void Popup::finishClose() {
    sugar::RefPtr<Popup> keep(this);  // removal may drop the last other reference
    sugar::Node* parent = getParent();
    if (pauseParent && parent) dispatcher().resumeEventListenersForTarget(parent, true);
    removeFromParent(true);
    onClose();
    if (closedByBack && onBackHandler) onBackHandler();
}

void Popup::onShow() {
    if (autoClose) scheduleUpdate();
    if (onShowHandler) onShowHandler();
}

void Popup::onClose() {
    if (onCloseHandler) onCloseHandler();
}

void Popup::onBeforeShow() { setPosition(0.0f, windowSize().height); }

sugar::RefPtr<sugar::FiniteTimeAction> Popup::getDefaultShowAction() {
    return sugar::EaseBounceIn::create(sugar::MoveBy::create(SLIDE_SECONDS, sugar::Vec2(0.0f, -windowSize().height)));
}

sugar::RefPtr<sugar::FiniteTimeAction> Popup::getDefaultCloseAction() {
    return sugar::EaseBounceOut::create(sugar::MoveBy::create(SLIDE_SECONDS, sugar::Vec2(0.0f, windowSize().height)));
}

void Popup::onEnterTransitionDidFinish() {
    sugar::Layer::onEnterTransitionDidFinish();
    // Registered once: a popup shown again later keeps its listeners (they pause while it is
    // off the scene and resume when it returns).
    if (_listenersRegistered) return;
    _listenersRegistered = true;
    auto keys = sugar::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](sugar::KeyCode key, sugar::Event* event) { onKeyReleased(key, event); };
    dispatcher().addEventListenerWithSceneGraphPriority(keys, this);
    auto touches = sugar::EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [this](sugar::Touch* touch, sugar::Event* event) { return onTouchBegan(touch, event); };
    dispatcher().addEventListenerWithSceneGraphPriority(touches, this);
}

void Popup::onKeyReleased(sugar::KeyCode key, sugar::Event* event) {
    if (isBackKey(key) && closeOnBack && !_closing) {
        closedByBack = true;
        close(nullptr);
    }
    // Nothing below an open popup sees a released key.
    if (event) event->stopPropagation();
}

bool Popup::onTouchBegan(sugar::Touch* touch, sugar::Event* /*event*/) {
    if (hotRectEnabled && touch && hotRect.containsPoint(touch->getLocation())) {
        if (onHotRectTouched) onHotRectTouched();
        return false;
    }
    if (closeOnTouch) {
        close(nullptr);
        return false;
    }
    return true;
}

void Popup::update(float dt) {
    if (!autoClose) return;
    elapsed += dt;
    if (elapsed + kDelayTolerance >= autoCloseDelay) {
        elapsed = 0.0f;
        unscheduleUpdate();
        close(nullptr);
    }
}

}  // namespace pro
