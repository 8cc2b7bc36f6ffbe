// The custom-property component of layout nodes ("ComExtensionData" in the layout files): one
// text a designer attaches to a node, for example the name of the skeleton to show on it.
// It rides in the node's user-object slot, which layout-made nodes leave free for it; a node
// without the component answers null.
#pragma once

#include <string>

#include "engine/core/Ref.h"

namespace sugar {

class Node;

class ExtensionData : public Ref {
public:
    // The component's name in layout files and in the game's code.
    static constexpr const char* COMPONENT_NAME = "ComExtensionData";

    static RefPtr<ExtensionData> create(const std::string& customProperty);

    const std::string& getCustomProperty() const { return customProperty_; }
    void setCustomProperty(const std::string& text) { customProperty_ = text; }

    // The node's component, null when it has none (or null node).
    static ExtensionData* getFrom(const Node* node);
    // Gives the node the component (replacing one it had) and returns it; null for a null node.
    static ExtensionData* attachTo(Node* node, const std::string& customProperty);

private:
    ExtensionData() = default;
    std::string customProperty_;
};

}  // namespace sugar
