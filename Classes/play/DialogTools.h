// Helpers every in-level dialog shares: loading the dialog's layout into the popup (shrunk to
// fit and centred), wiring a named button to an action with the click sound and the press
// animation, and setting the text of a named label. A missing node is skipped, never a crash.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace sugar {
class Node;
}
namespace pro {
class Popup;
}

namespace dialog_tools {

// The standard dimming of a dialog: black at this alpha.
constexpr int kMaskAlpha = 180;
constexpr int kClickSound = 26;

// Loads the layout file and adds it to the popup as its root layout; null when it is missing.
sugar::Node* loadLayout(pro::Popup* popup, const std::string& file);
// The button (or check box) named `name` under root runs `action` after the click sound and
// the press animation. False when there is no such widget.
bool bindButton(sugar::Node* root, const std::string& name, std::function<void()> action);
// Sets the text of the label named `name`; false when there is none.
bool setLabel(sugar::Node* root, const std::string& name, const std::string& text);
// Plays the effect layout once as a child of `parent` at `position` (parent space), removing it
// when its timeline ends; nothing when the file is missing.
void playEffectOnce(sugar::Node* parent, const std::string& file, float x, float y);
// The class names of the dialogs open under `root` (popups that are not closing), outermost
// first, a dialog opened over another after it: what the scripted driver reports as "dialogs".
std::vector<std::string> openDialogNames(const sugar::Node* root);
// Shows or hides the node named `name`.
void setVisible(sugar::Node* root, const std::string& name, bool visible);

}  // namespace dialog_tools
