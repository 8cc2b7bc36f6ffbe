#include "candy/kinds/ImageParts.h"

#include <cstdio>

#include "candy/CandyAssets.h"
#include "engine/core/Node.h"

sugar::Node* findImagePart(sugar::Node* root, std::initializer_list<const char*> path) {
    sugar::Node* node = root;
    for (const char* name : path) {
        if (!node) return nullptr;
        node = node->getChildByName(name);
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
