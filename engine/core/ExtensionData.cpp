/*
 * Keeps one text per node in the node's user-object slot and finds it again with a checked cast.
 */
#include "engine/core/ExtensionData.h"

#include "engine/core/Node.h"

namespace sugar {

RefPtr<ExtensionData> ExtensionData::create(const std::string& customProperty) {
    RefPtr<ExtensionData> data = RefPtr<ExtensionData>::adopt(new ExtensionData());
    data->customProperty_ = customProperty;
    return data;
}

ExtensionData* ExtensionData::getFrom(const Node* node) {
    // A user object of another type also gives null here.
    return node ? dynamic_cast<ExtensionData*>(node->getUserObject()) : nullptr;
}

ExtensionData* ExtensionData::attachTo(Node* node, const std::string& customProperty) {
    if (!node) return nullptr;
    RefPtr<ExtensionData> data = create(customProperty);
    // Taken before the move below, which may leave data empty.
    ExtensionData* raw = data.get();
    node->setUserObject(std::move(data));
    return raw;
}

}  // namespace sugar
