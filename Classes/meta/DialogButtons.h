// The press of a button in the meta-game dialogs: the click effect, then the press animation,
// and the action once that animation ends (the button takes no second press meanwhile). A null
// button is ignored, so a layout without that button simply offers no such action.
#pragma once

#include <functional>
#include <string>

namespace sugar {
class Node;
class Widget;
}  // namespace sugar

namespace meta {

// Effect 26, the press animation, then the action.
void bindPress(sugar::Widget* button, std::function<void()> action);
// Effect 26 and the action at once, without the animation (a close that must not wait).
void bindInstantPress(sugar::Widget* button, std::function<void()> action);
// The button of that name anywhere below root, or null when there is none or it is no button.
sugar::Widget* findButton(const sugar::Node* root, const std::string& name);
// Sets the text of the label of that name below root; false when there is no such label.
bool setLabelText(const sugar::Node* root, const std::string& name, const std::string& text);

}  // namespace meta
