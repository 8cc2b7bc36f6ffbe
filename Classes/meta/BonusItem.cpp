#include "meta/BonusItem.h"

#include <cstdio>
#include <string>

#include "data/BoosterManager.h"
#include "engine/core/CompositeActions.h"
#include "engine/core/EaseActions.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Node.h"
#include "engine/core/Sprite.h"
#include "engine/core/SpriteFactory.h"
#include "meta/DialogButtons.h"
#include "meta/MapHost.h"
#include "pro/ParabolicSpline1To.h"
#include "pro/Util.h"

namespace {

constexpr float kApexOffset = 40.0f;    // design units beyond the start height
constexpr float kEndScale = 0.33f;      // scale factor at the end of the flight
constexpr float kOffScreenX = 720.0f;   // the bottom-right corner of the design screen
constexpr float kOffScreenY = 0.0f;

std::string formatCount(const char* format, int n) {
    char text[32];
    std::snprintf(text, sizeof text, format, n);
    return text;
}

void showChild(sugar::Node* node, const char* name) {
    if (sugar::Node* child = node->getChildByName(name)) child->setVisible(true);
}

}  // namespace

void BonusItem::init(sugar::Node* itemNode, int itemType, int itemCount) {
    node = itemNode;
    type = itemType;
    count = itemCount;
    if (!node) return;
    for (sugar::Node* child : node->getChildren()) child->setVisible(false);
    const bool coins = type == TYPE_COINS;
    const bool booster = type >= 1 && type <= 7;
    const bool lives = type == TYPE_LIVES;
    if (!coins && !booster && !lives) return;
    if (count == -1) count = coins ? 100 : 1;
    showChild(node, "count");
    meta::setLabelText(node, "count", formatCount(lives ? "%dh" : "x%d", count));
    if (coins) {
        showChild(node, "coin");
    } else if (lives) {
        showChild(node, "energy");
    } else if (auto* picture = dynamic_cast<sugar::Sprite*>(node->getChildByName("booster"))) {
        picture->setVisible(true);
        const std::string& frame = BoosterManager::getInstance()->getItemImageFilename(static_cast<BoosterType>(type));
        if (!frame.empty()) sugar::setSpriteFrameAndSize(*picture, frame);
    }
}

sugar::Vec2 BonusItem::targetWorldPosition(const MapHost* map) const {
    if (type != TYPE_COINS) return {kOffScreenX, kOffScreenY};
    if (map) return map->getCoinCounterWorldPosition();
    return {NO_MAP_COIN_TARGET_X, NO_MAP_COIN_TARGET_Y};
}

void BonusItem::playGetAnimation(float duration, sugar::Node* parent, const MapHost* map) {
    if (!node) return;
    if (parent && node->getParent() != parent) {
        const sugar::Vec2 world = pro::Util::getWorldPosition(node);
        pro::Util::changeParent(node, parent);
        node->setPosition(parent->convertToNodeSpace(world));
    }
    const sugar::Vec2 start = node->getPosition();
    const sugar::Node* space = node->getParent();
    const sugar::Vec2 world = targetWorldPosition(map);
    const sugar::Vec2 target = space ? space->convertToNodeSpace(world) : world;
    // The apex lies below a target above the start and above a target below it, so the item
    // first dips (or rises) a little and then swings towards its target.
    const float apex = target.y >= start.y ? start.y - kApexOffset : start.y + kApexOffset;
    auto flight = sugar::Spawn::create(pro::ParabolicSpline1To::create(duration, start, target, apex),
                                       sugar::ScaleBy::create(duration, kEndScale),
                                       sugar::EaseSineIn::create(sugar::FadeOut::create(duration)));
    node->runAction(sugar::Sequence::create(flight, sugar::RemoveSelf::create()));
    // The node leaves its parent at the end of the flight: the item no longer shows anything.
    node = nullptr;
}
