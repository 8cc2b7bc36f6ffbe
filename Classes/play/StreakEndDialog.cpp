/*
 * Builds the win-streak warning from its layout and turns a press on either button into one
 * answer: answer() marks the dialog as answered, closes it and then runs the handler the scene has
 * set. The button callbacks read the handlers at the press, so these may be set after create().
 */
#include "play/StreakEndDialog.h"

#include <string>

#include "engine/core/LayoutNode.h"
#include "data/GameData.h"
#include "host/FirebaseAnalyticsHelper.h"
#include "play/DialogTools.h"
#include "pro/UITools.h"

sugar::RefPtr<StreakEndDialog> StreakEndDialog::create() {
    auto dialog = sugar::make<StreakEndDialog>();
    if (!dialog->init()) return nullptr;
    return dialog;
}

bool StreakEndDialog::init() {
    if (!initWithMask(true, sugar::Color4B(0, 0, 0, dialog_tools::kMaskAlpha))) return false;
    setName("StreakEndDialog");  // what the scripted driver reports of the open dialogs
    closeOnBack = true;
    root = dialog_tools::loadLayout(this, "dialog/StreakEndDlg.csb");
    if (!root) return false;
    UITools::addSpine(sugar::findChildByNameRecursive(root, "Node_1"), "idle", true, "");
    dialog_tools::setLabel(root, "lbl_streak", std::to_string(GameData::getInstance()->curWinStreak));
    dialog_tools::bindButton(root, "btn_return", [this] { answer(onReturn); });
    dialog_tools::bindButton(root, "btn_close", [this] { answer(onQuit); });
    FirebaseAnalyticsHelper::setCurrentDialog("winstreak_end");
    return true;
}

void StreakEndDialog::answer(const std::function<void()>& handler) {
    if (answered || isClosing()) return;  // one answer, even to a second press during the close
    // Set before close() and the handler, so a press that arrives while either of them runs stops
    // at the test above.
    answered = true;
    close();
    if (handler) handler();
}
