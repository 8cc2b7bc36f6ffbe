#include "play/LevelTaskDialog.h"

#include "engine/core/LayoutNode.h"
#include "play/DialogTools.h"
#include "pro/UITools.h"

sugar::RefPtr<LevelTaskDialog> LevelTaskDialog::createWithLevel(Level* level) {
    auto dialog = sugar::make<LevelTaskDialog>();
    if (!dialog->initWithLevel(level)) return nullptr;
    return dialog;
}

bool LevelTaskDialog::initWithLevel(Level* level) {
    if (!level || !initWithMask(true, sugar::Color4B(0, 0, 0, dialog_tools::kMaskAlpha))) return false;
    setName("LevelTaskDialog");  // what the scripted driver reports of the open dialogs
    sugar::Node* root = dialog_tools::loadLayout(this, "dialog/LevelTaskDlg.csb");
    if (!root) return false;
    shownTargets = layoutTargetList(level, sugar::findChildByNameRecursive(root, "targetBoxNode"), "task", 100.0f,
                                    items, false);
    // The dialog waits for the character's one idle round, then closes itself.
    sugar::Node* character = sugar::findChildByNameRecursive(root, "Node_1");
    if (!UITools::addSpine(character, "idle", [this] { close(); })) {
        autoClose = true;
        autoCloseDelay = kFallbackSeconds;
    }
    return true;
}
