/*
 * Builds the popup for a lost level and passes the player's answer to the scene. The close and
 * replay buttons share the flag `answered`, so the first press decides. Replay calls the retry
 * listener and leaves the dialog open, while close goes through the popup's normal closing.
 */
#include "play/GameLoseDialog.h"

#include <string>

#include "engine/core/LayoutNode.h"
#include "host/AdsControl.h"
#include "host/FirebaseAnalyticsHelper.h"
#include "level/Level.h"
#include "play/DialogTools.h"
#include "play/Texts.h"
#include "pro/Math.h"
#include "pro/UITools.h"

sugar::RefPtr<GameLoseDialog> GameLoseDialog::createWithLevel(Level* level) {
    auto dialog = sugar::make<GameLoseDialog>();
    if (!dialog->initWithLevel(level)) return nullptr;
    return dialog;
}

bool GameLoseDialog::initWithLevel(Level* level) {
    // The null test comes first, since the rest reads the level.
    if (!level || !initWithMask(true, sugar::Color4B(0, 0, 0, dialog_tools::kMaskAlpha))) return false;
    setName("GameLoseDialog");  // what the scripted driver reports of the open dialogs
    sugar::Node* root = dialog_tools::loadLayout(this, "dialog/GameLoseDlg.csb");
    if (!root) return false;
    UITools::addSpine(sugar::findChildByNameRecursive(root, "Node_1"), "idle", true, "");
    dialog_tools::setLabel(root, "lbl_level",
                           level->isChallenge ? tr("Challenge ") + std::to_string(level->getChallengeIndex())
                                              : tr("Level ") + std::to_string(level->index));
    layoutTargetList(level, sugar::findChildByNameRecursive(root, "TargetNodeBox"), "Target", 80.0f, items, true);
    dialog_tools::bindButton(root, "btn_close", [this] {
        if (answered) return;
        answered = true;
        close();
    });
    dialog_tools::bindButton(root, "btnReplay", [this] {
        if (answered) return;
        answered = true;
        // There is no close() here: a close handler set by the owner would run and could let the
        // lost game go on while the restart is under way.
        if (onRetry) onRetry();
        FirebaseAnalyticsHelper::setCurrentDialog("level_retry");
    });
    // Starts with level 6. The random part adds 0 to 0.5 to 0.3, so a draw of 0.4 gives a delay of
    // 0.5. The second argument turns true from level 31.
    if (level->index > 5) AdsControl::delayFullAds(pro::Math::random(0.0f, 1.0f) * 0.5f + 0.3f, level->index > 30);
    FirebaseAnalyticsHelper::setCurrentDialog("level_fail");
    return true;
}
