// Reusing layout trees: a node that played and left the scene, once reset, is the same as a new
// build on every getter of every node and plays frame by frame exactly like one; a tree that
// cannot be restored, or that is still in use, is refused and left as it is.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "DisplayTestSupport.h"
#include "engine/core/Display.h"
#include "engine/core/IntervalActions.h"

using namespace sugar;
using sugar::testing::DisplayFixture;

namespace {

using LayoutResetTest = DisplayFixture;

const char* const kBurst = "effect/test_burst.csb";

void addFloat(std::string& out, float v) {
    char text[32];
    std::snprintf(text, sizeof text, " %a", static_cast<double>(v));  // exact bits
    out += text;
}

// Everything a getter tells of the node and its subtree, floats to the bit.
void describe(const Node& n, std::string& out) {
    out += "[" + n.getName() + " tag " + std::to_string(n.getTag()) + " z " + std::to_string(n.getLocalZOrder());
    for (float v : {n.getPosition().x, n.getPosition().y, n.getAnchorPoint().x, n.getAnchorPoint().y,
                    n.getContentSize().width, n.getContentSize().height, n.getScaleX(), n.getScaleY(),
                    n.getRotation(), n.getSkewX(), n.getSkewY()}) {
        addFloat(out, v);
    }
    const AffineTransform t = n.getNodeToParentTransform();
    for (float v : {t.a, t.b, t.c, t.d, t.tx, t.ty}) addFloat(out, v);
    const Color3B c = n.getColor(), dc = n.getDisplayedColor();
    for (int v : {int(n.isVisible()), int(n.getOpacity()), int(n.getDisplayedOpacity()), int(c.r), int(c.g), int(c.b),
                  int(dc.r), int(dc.g), int(dc.b), int(n.isCascadeOpacityEnabled()), int(n.isCascadeColorEnabled()),
                  int(n.isIgnoreAnchorPointForPosition()), int(n.isRunning()),
                  int(n.getNumberOfRunningActions()), int(n.getParent() != nullptr)}) {
        out += " " + std::to_string(v);
    }
    out += n.getUserData() || n.getUserObject() || n.getUserInt() ? " user" : "";
    if (auto* s = dynamic_cast<const Sprite*>(&n)) {
        out += " frame " + s->getSpriteFrameName() + (s->isFlippedX() ? " fx" : "") + (s->isFlippedY() ? " fy" : "") +
               (s->isAdditiveBlend() ? " add" : "");
    }
    if (auto* layout = dynamic_cast<const LayoutNode*>(&n)) {
        const Timeline* tl = layout->getTimeline();
        out += " layout " + layout->getLayoutName() + " timeline " + std::to_string(tl->isPlaying()) + " " +
               std::to_string(tl->getStartFrame()) + " " + std::to_string(tl->getEndFrame()) + " " +
               std::to_string(tl->isLooping()) + " " + std::to_string(tl->getTarget() != nullptr);
        addFloat(out, static_cast<float>(tl->getCurrentFrame()));
        addFloat(out, tl->getTimeSpeed());
    }
    for (const Node* child : n.getChildren()) describe(*child, out);
    out += "]";
}

std::string describe(const Node& n) {
    std::string out;
    describe(n, out);
    return out;
}

// Places, plays and takes off the scene a node the way a burst does; the node outlives it.
void playThrough(HeadlessDriver& driver, Scene* scene, LayoutNode* node) {
    node->setPosition(Vec2(110.5f, 37.25f));
    node->setRotation(33.0f);
    node->setScale(0.81f);
    ASSERT_TRUE(scene->addChild(node, 3));
    int ended = 0;
    ASSERT_TRUE(node->playAnimation("animation0", false, [node, &ended] {
        ++ended;
        node->removeFromParent(true);
    }));
    driver.step(30);
    ASSERT_EQ(ended, 1);
    ASSERT_EQ(node->getParent(), nullptr);
}

TEST_F(LayoutResetTest, AResetNodeIsANewBuildOnEveryGetter) {
    RefPtr<LayoutNode> fresh = LayoutNode::create(kBurst);
    ASSERT_TRUE(fresh) << LayoutNode::getLastError();
    const std::string freshText = describe(*fresh);

    RefPtr<LayoutNode> used = LayoutNode::create(kBurst);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        playThrough(driver, scene, used.get());
        ASSERT_NE(describe(*used), freshText);  // the play changed it
        ASSERT_TRUE(used->resetToFresh());
        EXPECT_EQ(describe(*used), freshText);
    }
}

TEST_F(LayoutResetTest, AResetNodePlaysFrameByFrameLikeANewBuild) {
    RefPtr<LayoutNode> used = LayoutNode::create(kBurst);
    playThrough(driver, scene, used.get());
    ASSERT_TRUE(used->resetToFresh());
    RefPtr<LayoutNode> fresh = LayoutNode::create(kBurst);

    int endedFresh = 0, endedUsed = 0;
    for (LayoutNode* n : {fresh.get(), used.get()}) {
        n->setPosition(Vec2(-4.0f, 9.5f));
        n->setScale(1.3f);
        ASSERT_TRUE(scene->addChild(n, 1));
    }
    ASSERT_TRUE(fresh->playAnimation("animation0", false, [&endedFresh] { ++endedFresh; }));
    ASSERT_TRUE(used->playAnimation("animation0", false, [&endedUsed] { ++endedUsed; }));
    for (int frame = 1; frame <= 25; ++frame) {
        SCOPED_TRACE(frame);
        driver.step();
        // The two differ only in order of arrival; every value must be the same.
        ASSERT_EQ(describe(*used), describe(*fresh));
        ASSERT_EQ(endedUsed, endedFresh);
    }
    EXPECT_EQ(endedFresh, 1);
}

TEST_F(LayoutResetTest, NodesInUseOrNotRestorableAreRefusedAndLeftAsTheyAre) {
    RefPtr<LayoutNode> node = LayoutNode::create(kBurst);
    ASSERT_TRUE(node);
    node->getChildByName("bit0")->setPosition(Vec2(7.0f, 7.0f));

    ASSERT_TRUE(scene->addChild(node));  // in a tree
    std::string before = describe(*node);
    EXPECT_FALSE(node->resetToFresh());
    EXPECT_EQ(describe(*node), before);
    node->removeFromParent(true);

    {
        RefPtr<LayoutNode> other = node;  // held elsewhere too
        before = describe(*node);
        EXPECT_FALSE(node->resetToFresh());
        EXPECT_EQ(describe(*node), before);
    }

    RefPtr<Node> extra = Node::create();  // a child the file does not have
    node->addChild(extra);
    EXPECT_FALSE(node->resetToFresh());
    extra->removeFromParent(true);
    extra = nullptr;

    node->getChildByName("bit0")->runAction(DelayTime::create(1.0f));  // still runs an action
    EXPECT_FALSE(node->resetToFresh());
    node->getChildByName("bit0")->stopAllActions();
    EXPECT_TRUE(node->resetToFresh());
    EXPECT_EQ(describe(*node), describe(*LayoutNode::create(kBurst)));

    // Frame tracks change pictures and sizes, which a reset does not restore.
    RefPtr<LayoutNode> piece = LayoutNode::create("effect/test_piece.csb");
    ASSERT_TRUE(piece);
    EXPECT_FALSE(piece->resetToFresh());
    // A node not built from a file has nothing to go back to.
    EXPECT_FALSE(make<LayoutNode>()->resetToFresh());
}

}  // namespace
