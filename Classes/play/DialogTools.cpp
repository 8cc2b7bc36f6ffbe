/*
 * Gives the dialogs their common building steps and reports which dialogs are open. Nodes are
 * found by name below the given root, and the functions tell the caller through null or false when
 * one is missing, or just do nothing. The report walks the node tree and names dialogs by their
 * C++ class.
 */
#include "play/DialogTools.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/core/InstantActions.h"
#include "engine/core/Label.h"
#include "engine/core/LayoutNode.h"
#include "engine/core/Widget.h"
#include "pro/Popup.h"
#include "pro/ScaledLayer.h"
#include "pro/SoundEffects.h"
#include "pro/Util.h"

namespace dialog_tools {

sugar::Node* loadLayout(pro::Popup* popup, const std::string& file) {
    if (!popup) return nullptr;
    sugar::RefPtr<sugar::LayoutNode> root = sugar::LayoutNode::create(file);
    if (!root) return nullptr;
    sugar::Node* node = root.get();
    pro::addRootChild(popup, node);
    // The local reference ends here. The popup's tree keeps the layout, so the returned pointer is
    // good as long as the layout stays in it.
    return node;
}

bool bindButton(sugar::Node* root, const std::string& name, std::function<void()> action) {
    auto* widget = sugar::findChildByNameRecursive<sugar::Widget>(root, name);
    if (!widget) return false;
    // The action is moved into the listener, so it can be run on each press, and what it captures
    // must live as long as the button can be pressed.
    widget->addClickEventListener([widget, action = std::move(action)](sugar::Ref*) {
        pro::playEffect(kClickSound);
        pro::Util::doButtonClick(widget, action);
    });
    return true;
}

bool setLabel(sugar::Node* root, const std::string& name, const std::string& text) {
    auto* label = sugar::findChildByNameRecursive<sugar::Label>(root, name);
    if (!label) return false;
    label->setString(text);
    return true;
}

void playEffectOnce(sugar::Node* parent, const std::string& file, float x, float y) {
    if (!parent) return;
    sugar::RefPtr<sugar::LayoutNode> effect = sugar::LayoutNode::create(file);
    if (!effect) return;
    effect->setPosition(x, y);
    sugar::LayoutNode* raw = effect.get();
    parent->addChild(effect, 10);
    // Removal runs as an action of the node instead of a direct call inside its own timeline
    // callback.
    raw->playWholeTimeline(false, [raw] { raw->runAction(sugar::RemoveSelf::create()); });
}

namespace {
// A dialog's class name without its namespace ("GameWinDialog"), whatever its node is called.
std::string classNameOf(const sugar::Node* node) {
    const char* mangled = typeid(*node).name();
    int status = 0;
    // The demangler allocates its result with malloc, so free releases it. If it fails, the raw
    // type name is used.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    const std::size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

void collectDialogs(const sugar::Node* node, std::vector<std::string>& out, int depth) {
    // Dialogs sit on screens and on other dialogs, never deep inside layouts.
    if (!node || depth > 8) return;
    for (const sugar::Node* child : node->getChildren()) {
        const auto* popup = dynamic_cast<const pro::Popup*>(child);
        if (popup && !popup->isClosing()) out.push_back(classNameOf(popup));
        // From the root every child is entered, below it only popups. From a scene, the search
        // passes the game layer at depth 0 and finds its dialogs at depth 1. A closing popup is
        // not named, but the dialogs on it are still looked for.
        if (popup || depth == 0) collectDialogs(child, out, depth + 1);
    }
}
}  // namespace

std::vector<std::string> openDialogNames(const sugar::Node* root) {
    std::vector<std::string> out;
    collectDialogs(root, out, 0);
    return out;
}

void setVisible(sugar::Node* root, const std::string& name, bool visible) {
    if (sugar::Node* node = sugar::findChildByNameRecursive(root, name)) node->setVisible(visible);
}

}  // namespace dialog_tools
