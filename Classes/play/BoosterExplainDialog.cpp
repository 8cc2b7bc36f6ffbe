/*
 * Shows the explanation panel of a booster and publishes it through the static _instance.
 * initWithType sets that pointer as its last step, so a panel that failed to build is not found
 * there. onClose and the destructor clear it.
 */
#include "play/BoosterExplainDialog.h"

#include "engine/core/Director.h"
#include "engine/core/LayoutNode.h"
#include "engine/core/Sprite.h"
#include "play/BoosterTexts.h"
#include "play/DialogTools.h"

BoosterExplainDialog* BoosterExplainDialog::_instance = nullptr;

sugar::RefPtr<BoosterExplainDialog> BoosterExplainDialog::createWithType(BoosterType type) {
    auto dialog = sugar::make<BoosterExplainDialog>();
    if (!dialog->initWithType(type)) return nullptr;
    return dialog;
}

BoosterExplainDialog::~BoosterExplainDialog() {
    // The comparison matters when a newer panel is registered: an older one that goes away must
    // leave the newer one's pointer alone. This also covers a panel destroyed without onClose.
    if (_instance == this) _instance = nullptr;
}

bool BoosterExplainDialog::initWithType(BoosterType type) {
    if (!initWithMask(false, sugar::Color4B::TRANSPARENT_BLACK)) return false;
    setName("BoosterExplainDialog");  // what the scripted driver reports of the open dialogs
    sugar::RefPtr<sugar::LayoutNode> root = sugar::LayoutNode::create("dialog/BoosterExplainDlg.csb");
    if (!root) return false;
    addChild(root);
    if (auto* picture = sugar::findChildByNameRecursive<sugar::Sprite>(root.get(), "eSprite"))
        picture->setSpriteFrame(booster_texts::getPicture(type));
    dialog_tools::setLabel(root.get(), "eLabel", booster_texts::getExplainText(type));
    // The whole screen is hot: the player picks the target on the board below.
    hotRectEnabled = true;
    hotRect = sugar::Rect(0.0f, 0.0f, sugar::Director::DESIGN_WIDTH, sugar::Director::DESIGN_HEIGHT);
    _instance = this;
    return true;
}

void BoosterExplainDialog::onClose() {
    // Cleared before the base class closes, so code run from there no longer finds this panel.
    if (_instance == this) _instance = nullptr;
    pro::Popup::onClose();
}
