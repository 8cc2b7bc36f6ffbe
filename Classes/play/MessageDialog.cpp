#include "play/MessageDialog.h"

#include "engine/core/Label.h"
#include "engine/core/LayoutNode.h"
#include "play/DialogTools.h"

sugar::RefPtr<MessageDialog> MessageDialog::createWithText(const std::string& text) {
    auto dialog = sugar::make<MessageDialog>();
    if (!dialog->initWithText(text)) return nullptr;
    return dialog;
}

bool MessageDialog::initWithText(const std::string& textIn) {
    text = textIn;
    if (!initWithMask(true, sugar::Color4B(0, 0, 0, dialog_tools::kMaskAlpha))) return false;
    setName("MessageDialog");  // what the scripted driver reports of the open dialogs
    closeOnBack = true;
    sugar::Node* root = dialog_tools::loadLayout(this, "dialog/MessageDlg.csb");
    if (!root) {
        // Without its layout the notice still shows: the one thing it must do is tell the player.
        auto label = sugar::Label::createWithSystemFont(text, "", 32.0f);
        label->setName("lbl_text");
        label->setPosition(360.0f, 640.0f);
        addChild(label);
        closeOnTouch = true;
        return true;
    }
    dialog_tools::setLabel(root, "lbl_text", text);
    dialog_tools::bindButton(root, "btn_ok", [this] { close(); });
    dialog_tools::bindButton(root, "btn_close", [this] { close(); });
    return true;
}
