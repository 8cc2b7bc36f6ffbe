/*
 * Wires dialog buttons to the click sound and an action, with or without the press animation, and
 * looks up widgets and labels by name with a type check, so a node of the wrong type counts as
 * missing.
 */
#include "meta/DialogButtons.h"

#include "engine/core/Label.h"
#include "engine/core/Widget.h"
#include "pro/SoundEffects.h"
#include "pro/SoundTable.h"
#include "pro/Util.h"

namespace meta {

void bindPress(sugar::Widget* button, std::function<void()> action) {
    if (!button) return;
    button->addClickEventListener([action = std::move(action)](sugar::Ref* sender) {
        pro::playEffect(pro::kClickSound);
        pro::Util::doButtonClick(static_cast<sugar::Widget*>(sender), action);
    });
}

void bindInstantPress(sugar::Widget* button, std::function<void()> action) {
    if (!button) return;
    button->addClickEventListener([action = std::move(action)](sugar::Ref*) {
        pro::playEffect(pro::kClickSound);
        // Calling an empty std::function throws, so a button bound without an action just plays
        // the sound.
        if (action) action();
    });
}

sugar::Widget* findButton(const sugar::Node* root, const std::string& name) {
    return dynamic_cast<sugar::Widget*>(pro::Util::getChildByName(root, name));
}

bool setLabelText(const sugar::Node* root, const std::string& name, const std::string& text) {
    auto* label = dynamic_cast<sugar::Label*>(pro::Util::getChildByName(root, name));
    if (!label) return false;
    label->setString(text);
    return true;
}

}  // namespace meta
