/*
 * Connects a rewarded video to a coin flight. Opening the dialog registers a reward listener with
 * the host bridge; the listener reaches the dialog through the static _instance, and the reward
 * then starts the flight once. Detaching clears both the pointer and the listener, and it happens
 * on the reward, on closing and on destruction, whichever comes first.
 */
#include "meta/WatchVideoDialog.h"

#include "engine/core/EaseActions.h"
#include "engine/core/Node.h"
#include "engine/core/Widget.h"
#include "host/FirebaseAnalyticsHelper.h"
#include "host/HostBridge.h"
#include "meta/BonusItem.h"
#include "meta/DialogButtons.h"
#include "meta/MapHost.h"
#include "pro/ParabolicSpline1To.h"
#include "pro/ScaledLayer.h"
#include "pro/UITools.h"
#include "pro/Util.h"

WatchVideoDialog* WatchVideoDialog::_instance = nullptr;

sugar::RefPtr<WatchVideoDialog> WatchVideoDialog::create(MapHost* scene) {
    auto dialog = sugar::make<WatchVideoDialog>();
    if (!dialog->initWithScene(scene)) return nullptr;
    return dialog;
}

bool WatchVideoDialog::initWithScene(MapHost* scene) {
    if (!initWithMask(true, sugar::Color4B(0, 0, 0, MASK_ALPHA))) return false;
    _scene = scene;
    closeOnBack = true;
    _instance = this;
    // The listener captures nothing and looks _instance up when called, so it cannot hold on to a
    // dialog that has since been destroyed.
    HostBridge::setRewardListener(REWARD_VIDEO_COINS, [] {
        if (_instance) _instance->onRewardVideoCoin();
    });
    FirebaseAnalyticsHelper::setCurrentDialog("watchvideo");

    sugar::RefPtr<sugar::Node> layout = pro::Util::loadCsb(LAYOUT);
    // Still a success: the mask is shown without content, Back closes it, and the members left
    // null are checked where they are used.
    if (!layout) return true;
    _layout = layout.get();
    pro::addRootChild(this, _layout);
    if (sugar::Node* character = pro::Util::getChildByName(_layout, "Node_1")) UITools::addSpine(character, "idle", true);
    meta::setLabelText(_layout, "lbl_coin", pro::Util::getString(REWARD_COINS));
    _coinIcon = pro::Util::getChildByName(_layout, "img_coin");
    _watchButton = meta::findButton(_layout, "btn_watch");
    _flight.adopt(_layout, this);
    meta::bindPress(_watchButton, [this] {
        HostBridge::showRewardVideoAds(REWARD_VIDEO_COINS);
        if (_scene) _scene->refreshVideo();
    });
    meta::bindPress(meta::findButton(_layout, "btn_close"), [this] { close(nullptr); });
    return true;
}

WatchVideoDialog::~WatchVideoDialog() { detachFromHost(); }

void WatchVideoDialog::detachFromHost() {
    // Does nothing on a second call, or when a newer dialog has taken over _instance, whose
    // listener must stay registered.
    if (_instance != this) return;
    _instance = nullptr;
    HostBridge::setRewardListener(REWARD_VIDEO_COINS, nullptr);
}

void WatchVideoDialog::onClose() {
    // A reward for a closed dialog is dropped by the bridge.
    detachFromHost();
    _flight.finish();
    pro::Popup::onClose();
}

void WatchVideoDialog::onRewardVideoCoin() { acceptCoins(); }

void WatchVideoDialog::acceptCoins() {
    if (_accepted) return;
    _accepted = true;
    // The one reward of this opening is in: a repeated answer of the host must not pay again.
    detachFromHost();
    // Back would hide the coins mid-flight; the close button stays for a player who wants out.
    closeOnBack = false;
    if (_watchButton) _watchButton->setEnabled(false);

    // Both ends of the path are converted to this dialog's space, because the coins were made its
    // children by adopt().
    const sugar::Vec2 start = _coinIcon ? convertToNodeSpace(pro::Util::getWorldPosition(_coinIcon)) : sugar::Vec2();
    const sugar::Vec2 world = _scene ? _scene->getCoinCounterWorldPosition()
                                     : sugar::Vec2(BonusItem::NO_MAP_COIN_TARGET_X, BonusItem::NO_MAP_COIN_TARGET_Y);
    const sugar::Vec2 target = convertToNodeSpace(world);
    // Each of the 10 coins stands for 100 / 10 = 10. No landing listener is needed, as this dialog
    // shows no running balance.
    _flight.fly(
        REWARD_COINS, FLYING_COINS, start,
        [start, target] {
            // Built anew on each call, since every coin needs an action of its own. With start.y
            // at 300 the apex height passed is 300 - 50 = 250.
            return sugar::EaseSineIn::create(
                pro::ParabolicSpline1To::create(COIN_FLIGHT_SECONDS, start, target, start.y - APEX_DROP));
        },
        nullptr);
}
