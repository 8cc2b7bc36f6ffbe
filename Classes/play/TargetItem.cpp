/*
 * Puts one level target on the nodes of a layout box and lays out whole rows of such boxes for
 * dialogs. initWithType() binds the nodes, picks the picture by target code and fits it;
 * setCount() changes only the count. Both end in updateState(), which decides between count, tick
 * and failure mark.
 */
#include "play/TargetItem.h"

#include <algorithm>

#include "engine/core/Label.h"
#include "engine/core/LayoutNode.h"
#include "engine/core/Sprite.h"
#include "level/Level.h"

namespace {

// Pictures by target code; codes 1-6 are the six candy colours.
constexpr const char* kTargetPictures[] = {
    "transparent_candy_sprite.png", "mission-block_0.png", "mission-block_1.png", "mission-block_2.png",
    "mission-block_3.png", "mission-block_4.png", "mission-block_5.png", "Mission_Line.png", "Mission_Bomb.png",
    "rainbow_bomb.png", "mission-pot_normal.png", "mission-escape1.png", "mission-escape2.png", "mission-box.png",
    "mission-color_box.png", "mission-fireflame.png", "key.png", "nachimpan.png", "mission-crown.png",
    "letter0.png", "Oven_ball.png", "mission-iron_box.png", "mission-lava.png", "mission-bear.png",
    "mission-lamp.png", "button.png", "mission-goldbar.png", "mission-escape-big.png", "book_one.png",
    "mission-umbrella.png", "mission-ground.png", "mission-tile.png", "mission-jelly.png", "mission-prison_1.png",
    "mission-ice.png"};
// A target's code is its index in the table, so the order of the pictures matters: one inserted in
// the middle would shift the codes after it. The count follows the table's length and bounds the
// lookup below.
constexpr int kTargetPictureCount = static_cast<int>(sizeof(kTargetPictures) / sizeof(kTargetPictures[0]));

// Takes null because updateState() hands over whatever its searches found, and a layout may lack a
// mark.
void show(sugar::Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

}  // namespace

std::string TargetItem::getTargetFrameName(int code) {
    if (code < 0 || code >= kTargetPictureCount) return "";
    return std::string("images/plist/img_target/") + kTargetPictures[code];
}

void TargetItem::initWithType(int codeIn, int countIn, bool failedIn, sugar::Node* rootIn) {
    code = codeIn;
    count = countIn;
    failed = failedIn;
    root = rootIn;
    icon = root ? sugar::findChildByNameRecursive(root, "centerCandy") : nullptr;
    if (auto* sprite = dynamic_cast<sugar::Sprite*>(icon)) sprite->setSpriteFrame(getTargetFrameName(code));
    if (icon) {
        // The picture fits a square as large as the larger side of the box the layout gives it.
        const sugar::Size box = icon->getContentSize();
        // A box of 80 by 60 becomes 80 by 80.
        const float side = std::max(box.width, box.height);
        // Kept before the size changes and set again after it, so the resize can't alter the
        // scale; ajScaleTo() multiplies this value.
        fitScale = icon->getScale();
        if (side > 0.0f) icon->setContentSize(sugar::Size(side, side));
        icon->setScale(fitScale);
    }
    updateState();
}

void TargetItem::setCount(int countIn) {
    count = countIn;
    updateState();
}

void TargetItem::updateState() {
    if (!root) return;
    auto* label = sugar::findChildByNameRecursive<sugar::Label>(root, "lbl_count");
    if (label) label->setString(std::to_string(std::max(0, count)));
    sugar::Node* done = sugar::findChildByNameRecursive(root, "mark_done");
    sugar::Node* fail = sugar::findChildByNameRecursive(root, "mark_fail");
    // The failed flag counts only while pieces remain: a failed item with 2 left shows the failure
    // mark, and after setCount(0) it shows the tick.
    if (failed && count > 0) {
        show(label, false);
        show(done, false);
        show(fail, true);
        return;
    }
    show(fail, false);
    show(label, count >= 1);
    show(done, count < 1);
}

void TargetItem::ajScaleTo(float factor) {
    if (icon) icon->setScale(fitScale * factor);
}

// `items` needs room for as many entries as the level has targets, up to kMaxLevelTargets. With
// three targets and a spacing of 100 the boxes stand at x -100, 0 and 100; with four at -150, -50,
// 50 and 150. A null level counts as no targets and hides the boxes.
int layoutTargetList(Level* level, sugar::Node* box, const std::string& prefix, float spacing, TargetItem* items,
                     bool markFailed) {
    if (!box) return 0;
    const int n = level ? std::min(level->getTargetCount(), kMaxLevelTargets) : 0;
    for (int i = 0; i < kMaxLevelTargets; ++i) {
        sugar::Node* node = sugar::findChildByNameRecursive(box, prefix + std::to_string(i + 1));
        if (!node) continue;
        if (i >= n) {
            node->setVisible(false);
            continue;
        }
        node->setVisible(true);
        // Centred in a row: target i at (i - n/2 + 0.5) spacings from the middle.
        node->setPositionX((static_cast<float>(i) - static_cast<float>(n) / 2.0f + 0.5f) * spacing);
        const LevelTarget& target = level->targets[i];
        // Only a target with pieces left is marked as failed, so the targets met in a lost level
        // keep their tick.
        items[i].initWithType(target.code, target.remaining, markFailed && target.remaining > 0, node);
        if (n == 2) items[i].ajScaleTo(1.3f);
        if (n == 1) items[i].ajScaleTo(1.5f);
    }
    return n;
}
