/*
 * Offers a way to go on once moves or time have run out, and accepts a single answer. Coins and
 * the video reward both end in grant(), quitting has its own path, and the answered flag shuts out
 * whatever comes after the first. The host's reward callback finds the dialog through _instance,
 * so that pointer and the listener are dropped together.
 */
#include "play/OutOfMoveDialog.h"

#include <string>

#include "engine/core/Button.h"
#include "engine/core/LayoutNode.h"
#include "host/FirebaseAnalyticsHelper.h"
#include "host/HostBridge.h"
#include "data/GameData.h"
#include "play/ShopRoutes.h"
#include "play/DialogTools.h"
#include "play/Texts.h"
#include "pro/UITools.h"

OutOfMoveDialog* OutOfMoveDialog::_instance = nullptr;

sugar::RefPtr<OutOfMoveDialog> OutOfMoveDialog::create(bool videoOffered, bool timed) {
    auto dialog = sugar::make<OutOfMoveDialog>();
    if (!dialog->init(videoOffered, timed)) return nullptr;
    return dialog;
}

OutOfMoveDialog::~OutOfMoveDialog() {
    // A dialog whose init failed early, or that already closed, is not the instance and must leave
    // the listener alone.
    if (_instance == this) {
        _instance = nullptr;
        HostBridge::setRewardListener(kVideoKind, nullptr);
    }
}

bool OutOfMoveDialog::init(bool videoOffered, bool timedLevel) {
    timed = timedLevel;
    if (!initWithMask(true, sugar::Color4B(0, 0, 0, dialog_tools::kMaskAlpha))) return false;
    setName("OutOfMoveDialog");  // what the scripted driver reports of the open dialogs
    root = dialog_tools::loadLayout(this, "dialog/OutOfMoveDlg.csb");
    if (!root) return false;
    _instance = this;
    UITools::addSpine(sugar::findChildByNameRecursive(root, "Node_1"), "idle", true, "");
    updateGold();
    dialog_tools::setLabel(root, "lbl_price", std::to_string(kPrice) + tr(" Continue!"));
    dialog_tools::setVisible(root, "btn_playon_move", videoOffered);
    if (timed) {
        dialog_tools::setLabel(root, "lbl_title", tr("Out of time!"));
        if (auto* video = sugar::findChildByNameRecursive<sugar::Button>(root, "btn_playon_move")) {
            video->setTitleText(tr("+15 seconds"));
        }
    }
    dialog_tools::bindButton(root, "btn_continue", [this] { buyMoves(); });
    dialog_tools::bindButton(root, "btn_playon_move", [this] {
        if (answered) return;
        // The offer stays on screen until the host answers; only the reward closes it.
        waitingForVideo = true;
        // Registered before the video starts, so that no answer can come unheard. The callback
        // looks up _instance when it runs instead of capturing this dialog, which may be gone by
        // then.
        HostBridge::setRewardListener(kVideoKind, [] {
            if (_instance) _instance->onVideoAdsRewardedMove5();
        });
        HostBridge::showRewardVideoAds(kVideoKind);
    });
    dialog_tools::bindButton(root, "btn_close", [this] {
        if (answered) return;
        // Set before closing, so a reward arriving after the player gave up grants nothing.
        answered = true;
        close();
        if (onQuit) onQuit();
    });
    FirebaseAnalyticsHelper::setCurrentDialog("outofmove");
    return true;
}

void OutOfMoveDialog::updateGold() { dialog_tools::setLabel(root, "lbl_totalGold", std::to_string(GameData::getInstance()->coins)); }

void OutOfMoveDialog::buyMoves() {
    if (answered) return;
    GameData* data = GameData::getInstance();
    // With 499 coins the shop opens and this dialog stays unanswered, ready for another try; with
    // exactly 500 the purchase goes through.
    if (data->coins < kPrice) {
        shop_routes::open(shop_routes::COIN_SHOP, this, [this] { updateGold(); });
        return;
    }
    // The check at the top has already ruled out an earlier answer, so grant() cannot turn the
    // player away after the coins are taken.
    data->plusCoin(-kPrice);
    FirebaseAnalyticsHelper::spendCoin("addmove", kPrice, "");
    grant(getExtra());
}

void OutOfMoveDialog::onVideoAdsRewardedMove5() {
    waitingForVideo = false;
    grant(getExtra());
}

// The answer is recorded and the reward listener removed before the dialog closes, and the owner
// hears of the grant last, when nothing further can be accepted.
void OutOfMoveDialog::grant(int moves) {
    if (answered) return;  // one grant per dialog, whichever way it came
    answered = true;
    HostBridge::setRewardListener(kVideoKind, nullptr);
    close();
    if (onContinueMoves) onContinueMoves(moves);
}

void OutOfMoveDialog::onClose() {
    if (_instance == this) {
        _instance = nullptr;
        HostBridge::setRewardListener(kVideoKind, nullptr);
    }
    pro::Popup::onClose();
}
