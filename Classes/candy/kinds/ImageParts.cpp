#include "candy/kinds/ImageParts.h"

#include <cstdio>
#include <vector>

#include "candy/CandyAssets.h"
#include "engine/core/Node.h"

namespace {

// The nearest node named `name` below `root` (children first, then their children, ...).
sugar::Node* findNearest(sugar::Node* root, const char* name) {
    std::vector<sugar::Node*> level{root};
    while (!level.empty()) {
        std::vector<sugar::Node*> next;
        for (sugar::Node* node : level) {
            for (sugar::Node* child : node->getChildren()) {
                if (child->getName() == name) return child;
                next.push_back(child);
            }
        }
        level = std::move(next);
    }
    return nullptr;
}

}  // namespace

sugar::Node* findImagePart(sugar::Node* root, std::initializer_list<const char*> path) {
    if (!root || path.size() == 0) return root;
    // Pictures drawn at another size than a cell hold their parts in scaling groups, so the
    // first part is looked for at any depth; the rest of the path names children.
    sugar::Node* node = findNearest(root, *path.begin());
    for (auto name = path.begin() + 1; name != path.end(); ++name) {
        if (!node) return nullptr;
        node = node->getChildByName(*name);
    }
    return node;
}

void setPartFrame(sugar::Node* root, std::initializer_list<const char*> path,
                  const std::string& frameName) {
    sugar::Node* part = findImagePart(root, path);
    if (part) candy_assets::setSpriteFrame(part, frameName);
}

std::string formatWithNumber(const char* pattern, int value) {
    char buffer[128];
    const int length = std::snprintf(buffer, sizeof buffer, pattern, value);
    if (length < 0) return std::string();
    return std::string(buffer);
}
