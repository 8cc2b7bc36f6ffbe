#include "candy/CandyAssets.h"

#include "engine/core/Sprite.h"

namespace candy_assets {

bool isLayoutFile(const std::string& name) {
    return name.size() > 4 && name.compare(name.size() - 4, 4, ".csb") == 0;
}

sugar::RefPtr<sugar::Node> loadLayout(const std::string& file, sugar::Timeline** timeline) {
    if (timeline) *timeline = nullptr;
    // Until the layout reader is wired in, a layout is an empty node named after its file: the
    // piece keeps a picture node to scale and position, and named parts are simply absent.
    sugar::RefPtr<sugar::Node> node = sugar::Node::create();
    node->setName(file);
    return node;
}

sugar::RefPtr<sugar::Node> createSprite(const std::string& frameName) {
    return sugar::Sprite::create(frameName);
}

bool setSpriteFrame(sugar::Node* node, const std::string& frameName) {
    auto* sprite = dynamic_cast<sugar::Sprite*>(node);
    if (!sprite) return false;
    sprite->setSpriteFrame(frameName);
    return true;
}

bool hasAnimation(const sugar::Timeline*, const std::string&) { return false; }

void playAnimation(sugar::Timeline*, const std::string&, bool, std::function<void()>) {}

void releaseTimeline(sugar::Timeline*) {}

sugar::RefPtr<sugar::Node> loadParticles(const std::string& file) {
    // Until the particle reader is wired in, an empty node named after its file.
    sugar::RefPtr<sugar::Node> node = sugar::Node::create();
    node->setName(file);
    return node;
}

void restartParticles(sugar::Node*, const std::string&) {}

}  // namespace candy_assets
