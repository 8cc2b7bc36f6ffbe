/*
 * Builds the dialog shown before a level from one of two layouts and writes its results straight
 * into the given Level: the streak row while building, an item flag whenever a selection changes.
 * The item buttons refresh through booster listeners registered in GameData, and those listeners
 * hold references into this dialog. They are therefore removed on close and, failing that, in the
 * destructor, with one flag recording whether there is anything to remove.
 */
#include "play/OpenLevelDialog.h"

#include <algorithm>
#include <string>

#include "engine/core/LayoutNode.h"
#include "host/FirebaseAnalyticsHelper.h"
#include "level/Level.h"
#include "data/BoosterManager.h"
#include "data/GameData.h"
#include "play/BoosterBuyDialog.h"
#include "play/DialogTools.h"
#include "play/Texts.h"
#include "pro/Math.h"
#include "pro/SoundEffects.h"
#include "pro/Util.h"

namespace {
constexpr int kGetItemSound = 35;
}

sugar::RefPtr<OpenLevelDialog> OpenLevelDialog::createWithLevel(Level* level) {
    auto dialog = sugar::make<OpenLevelDialog>();
    if (!dialog->initWithLevel(level)) return nullptr;
    return dialog;
}

OpenLevelDialog::~OpenLevelDialog() { removeListeners(); }

bool OpenLevelDialog::initWithLevel(Level* levelIn) {
    level = levelIn;
    if (!level || !initWithMask(true, sugar::Color4B(0, 0, 0, dialog_tools::kMaskAlpha))) return false;
    setName("OpenLevelDialog");  // what the scripted driver reports of the open dialogs
    level->clearItemFlags();
    GameData* data = GameData::getInstance();
    const bool newest = !level->isChallenge && level->index == data->getTopLevel();
    // A streak counts only on the newest ordinary level, so replaying an older level or opening a
    // challenge gives the plain layout and row 0 even while a streak is running.
    streakLayout = newest && data->isWinStreakPeriodNow() && data->curWinStreak > 0;
    root = dialog_tools::loadLayout(this, streakLayout ? "dialog/OpenLevelDlg2.csb" : "dialog/OpenLevelDlg.csb");
    if (!root) return false;
    // The row is capped at the last bundle: a streak of 4 shows only "bundle4", a streak of 9
    // shows "bundle6" and the label reads 6. Row 0 is stored too, replacing any row an earlier
    // opening left in the level.
    const int row = streakLayout ? std::min(data->curWinStreak, kMaxStreakRow) : 0;
    level->streakItemLevel = row;
    if (streakLayout) {
        dialog_tools::setLabel(root, "lbl_streak", tr("Streak: ") + std::to_string(row));
        for (int i = 1; i <= kMaxStreakRow; ++i) dialog_tools::setVisible(root, "bundle" + std::to_string(i), i == row);
    }
    dialog_tools::setVisible(root, "lbl_hard", false);
    dialog_tools::setLabel(root, "lbl_level",
                           level->isChallenge ? tr("Challenge ") + std::to_string(level->getChallengeIndex())
                                              : tr("Level ") + std::to_string(level->index));
    layoutTargetList(level, sugar::findChildByNameRecursive(root, "TargetNodeBox"), "Target", 100.0f, targets, false);

    BoosterManager* boosters = BoosterManager::getInstance();
    for (int i = 0; i < kItemCount; ++i) {
        ItemButton& item = items[i];
        item.init(sugar::findChildByNameRecursive(root, "item" + std::to_string(i + 1)), boosters->getStartItemType(i));
        item.validator = [this] { return !isClosing(); };
        item.onBuy = [this](BoosterType type) {
            if (sugar::RefPtr<BoosterBuyDialog> buy = BoosterBuyDialog::createWithType(type)) {
                pro::playEffect(kGetItemSound);
                buy->show(this, 1);
            }
        };
        item.onSelected = [this, i](bool selected) {
            level->itemFlags[i] = selected;
            if (selected && hintItem == i && hintHand) hintHand->setVisible(false);
        };
        // The callback refers to an element of this dialog's own array, so it must not outlive the
        // dialog.
        data->setBoosterListener(item.getType(), [&item] { item.refresh(); });
    }
    // Set only once the listeners exist. The failure returns above come earlier, so destroying a
    // half-built dialog leaves GameData's listeners alone.
    listening = true;

    // A player on the newest level who keeps failing and has one life left is pointed at an item.
    if (newest && data->topLevelRetryCount > 1 && data->energy == 1) {
        hintItem = pro::Math::random(kItemCount);
        sugar::Node* item = items[hintItem].getRoot();
        sugar::RefPtr<sugar::Node> hand = pro::Util::loadCsb("dialog/TutorialHand.csb", "click", true);
        if (item && hand && item->getParent()) {
            const sugar::Size size = pro::Util::getRealSize(item);
            hand->setScale(1.3f);
            // The offset is in the item's parent, where the hand is added: for an unscaled item of
            // 100 by 80 it is 50 to the right and 40 down from the item's position.
            hand->setPosition(item->getPosition() + sugar::Vec2(size.width * 0.5f, -size.height * 0.5f));
            hintHand = hand.get();
            item->getParent()->addChild(hand, 10);
        }
    }

    dialog_tools::bindButton(root, "btn_close", [this] { close(); });
    dialog_tools::bindButton(root, "btn_play", [this] {
        if (isClosing()) return;
        close();
        if (onPlay) onPlay();
    });
    FirebaseAnalyticsHelper::setCurrentDialog("level_start");
    return true;
}

// Listeners are looked up by booster type alone, so a repeated removal could clear those a newer
// dialog has registered meanwhile; the flag lets only the first call through.
void OpenLevelDialog::removeListeners() {
    if (!listening) return;
    listening = false;
    GameData* data = GameData::getInstance();
    for (ItemButton& item : items) data->setBoosterListener(item.getType(), nullptr);
}

void OpenLevelDialog::onClose() {
    removeListeners();
    pro::Popup::onClose();
}
