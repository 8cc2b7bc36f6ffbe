/*
 * Drives the nodes of one booster button: selection mark, owned count and hint pulse. A press runs
 * from the button through onPress to the owner's two callbacks, and setSelected follows when the
 * click callback agrees. The nodes are looked up by name at each use and a missing one is skipped.
 */
#include "play/BoosterItem.h"

#include <string>

#include "engine/core/Button.h"
#include "engine/core/CompositeActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Label.h"
#include "engine/core/LayoutNode.h"
#include "engine/core/Sprite.h"
#include "data/BoosterManager.h"
#include "data/GameData.h"

void BoosterItem::initWithType(BoosterType typeIn, sugar::Node* rootIn) {
    type = typeIn;
    root = rootIn;
    selected = false;
    hinting = false;
    if (!root) return;
    // The scale the layout gave the node is the base of the pulse and what stopHint restores, so
    // it is read while no hint is running.
    layoutScale = root->getScale();
    if (auto* icon = sugar::findChildByNameRecursive<sugar::Sprite>(root, "icon"))
        icon->setSpriteFrame(BoosterManager::getInstance()->getItemImageFilename(type));
    if (sugar::Node* mark = sugar::findChildByNameRecursive(root, "selected")) mark->setVisible(false);
    if (auto* button = sugar::findChildByNameRecursive<sugar::Button>(root, "btn"))
        button->addClickEventListener([this](sugar::Ref*) { onPress(); });
    refresh();
}

void BoosterItem::onPress() {
    // An empty canUse allows the press; an empty onClick makes the press do nothing.
    if (canUse && !canUse(type)) return;
    const bool wanted = !selected;
    if (onClick && onClick(type, wanted)) setSelected(wanted);
}

void BoosterItem::setSelected(bool value) {
    selected = value;
    if (!root) return;
    if (sugar::Node* mark = sugar::findChildByNameRecursive(root, "selected")) mark->setVisible(selected);
    // The mark and the count take turns: one is hidden while the other shows.
    if (auto* label = sugar::findChildByNameRecursive(root, "lbl_count")) label->setVisible(!selected);
}

void BoosterItem::refresh() {
    if (!root) return;
    if (auto* label = sugar::findChildByNameRecursive<sugar::Label>(root, "lbl_count"))
        label->setString(std::to_string(GameData::getInstance()->getBoosterCount(type)));
}

void BoosterItem::showHint() {
    if (!root || hinting) return;
    hinting = true;
    // With a layout scale of 0.8 the pulse swings between 0.88 and 0.76. The `hinting` test above
    // keeps a second pulse from running on the same node.
    auto pulse = sugar::RepeatForever::create(sugar::Sequence::create(sugar::ScaleTo::create(1.0f, layoutScale * 1.1f),
                                                                       sugar::ScaleTo::create(1.0f, layoutScale * 0.95f)));
    pulse->setTag(kHintActionTag);
    root->runAction(pulse);
}

void BoosterItem::stopHint() {
    if (!root) return;
    hinting = false;
    root->stopActionByTag(kHintActionTag);
    // The action may stop halfway through a swing, so the scale is put back by hand.
    root->setScale(layoutScale);
}
