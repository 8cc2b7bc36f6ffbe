// Nodes: reference counts, z-order with stable insertion order, transforms and conversions
// under scale and rotation, cascading opacity, and the clean-up that removal does.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/CompositeActions.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Node.h"
#include "engine/core/Renderer.h"
#include "engine/core/Sprite.h"
#include "engine/headless/HeadlessDriver.h"

using namespace sugar;

namespace {

class Probe : public Node {
public:
    explicit Probe(int* destroyed = nullptr) : destroyed_(destroyed) {}
    ~Probe() override {
        if (destroyed_) ++*destroyed_;
    }
    void onEnter() override {
        Node::onEnter();
        events.push_back("enter");
    }
    void onExit() override {
        events.push_back("exit");
        Node::onExit();
    }
    std::vector<std::string> events;

private:
    int* destroyed_;
};

// A pointer taken from a temporary RefPtr would dangle at once, so that conversion must not
// compile; lvalues convert, and owning parameters accept every form.
static_assert(!std::is_convertible_v<RefPtr<Node>&&, Node*>);
static_assert(std::is_convertible_v<RefPtr<Node>&, Node*>);
static_assert(std::is_convertible_v<RefPtr<Sprite>&&, RefPtr<Node>>);
static_assert(std::is_convertible_v<Sprite*, RefPtr<Node>>);

TEST(NodeRefs, ANewObjectIsOwnedByItsRefPtr) {
    int destroyed = 0;
    RefPtr<Probe> a = make<Probe>(&destroyed);
    EXPECT_EQ(a->getReferenceCount(), 1u);
    RefPtr<Node> b = a;
    EXPECT_EQ(a->getReferenceCount(), 2u);
    Probe* raw = a.get();
    a = nullptr;
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(b, raw);
    b.reset();
    EXPECT_EQ(destroyed, 1);
}

TEST(NodeRefs, ParentHoldsItsChildrenAndReleasesThemOnRemoval) {
    int destroyed = 0;
    auto parent = Node::create();
    {
        auto child = make<Probe>(&destroyed);
        parent->addChild(child);
        EXPECT_EQ(child->getReferenceCount(), 2u);
    }
    EXPECT_EQ(parent->getChildrenCount(), 1u);
    EXPECT_EQ(destroyed, 0);
    parent->removeAllChildren();
    EXPECT_EQ(destroyed, 1);
}

TEST(NodeRefs, DestroyingAParentReleasesTheWholeTree) {
    int destroyed = 0;
    {
        auto root = make<Probe>(&destroyed);
        auto mid = make<Probe>(&destroyed);
        mid->addChild(make<Probe>(&destroyed));
        root->addChild(mid);
    }
    EXPECT_EQ(destroyed, 3);
}

TEST(NodeRefs, AddChildRefusesASecondParentAndCycles) {
    auto a = Node::create();
    auto b = Node::create();
    auto c = Node::create();
    EXPECT_TRUE(a->addChild(b));
    EXPECT_FALSE(c->addChild(b)) << "already has a parent";
    EXPECT_TRUE(b->addChild(c));
    EXPECT_FALSE(c->addChild(a)) << "would make a cycle";
    EXPECT_FALSE(a->addChild(a));
    EXPECT_FALSE(a->addChild(nullptr));
}

TEST(NodeTree, EqualZKeepsInsertionOrderAndChildrenStaySorted) {
    auto parent = Node::create();
    struct Add {
        const char* name;
        int z;
    };
    const Add adds[] = {{"a", 0}, {"b", 1}, {"c", 0}, {"d", -1}, {"e", 1}, {"f", 0}};
    for (const Add& add : adds) {
        auto n = Node::create();
        parent->addChild(n, add.z, add.name);
    }
    auto names = [&] {
        std::string s;
        for (Node* n : parent->getChildren()) s += n->getName();
        return s;
    };
    EXPECT_EQ(names(), "dacfbe");
    parent->getChildByName("a")->setLocalZOrder(0);  // unchanged z: no move
    EXPECT_EQ(names(), "dacfbe");
    parent->reorderChild(parent->getChildByName("a"), 1);  // a new z counts as arriving now
    EXPECT_EQ(names(), "dcfbea");
    parent->getChildByName("e")->setLocalZOrder(-1);
    EXPECT_EQ(names(), "decfba");
}

TEST(NodeTree, LookupsByNameAndTag) {
    auto parent = Node::create();
    auto s = Sprite::create("candy_red.png");
    parent->addChild(s, 0, 42);
    s->setName("piece");
    EXPECT_EQ(parent->getChildByTag(42), s.get());
    EXPECT_EQ(parent->getChildByName<Sprite>("piece"), s.get());
    EXPECT_EQ(parent->getChildByName("none"), nullptr);
    parent->removeChildByTag(42);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

struct ConversionCase {
    const char* name;
    Vec2 position, anchor;
    Size size;
    float scaleX, scaleY, rotation;
    Vec2 local, world;  // `local` in the child's space maps to `world`
};

void PrintTo(const ConversionCase& c, std::ostream* os) { *os << c.name; }

class NodeConversions : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(NodeConversions, WorldAndLocalAgreeBothWays) {
    const ConversionCase& c = GetParam();
    auto parent = Node::create();
    parent->setAnchorPoint(Vec2::ZERO);
    parent->setPosition(100, 200);
    parent->setScale(2.0f);
    auto child = Node::create();
    child->setContentSize(c.size);
    child->setAnchorPoint(c.anchor);
    child->setPosition(c.position);
    child->setScale(c.scaleX, c.scaleY);
    child->setRotation(c.rotation);
    parent->addChild(child);

    const Vec2 world = child->convertToWorldSpace(c.local);
    EXPECT_NEAR(world.x, c.world.x, 1e-3f);
    EXPECT_NEAR(world.y, c.world.y, 1e-3f);
    const Vec2 back = child->convertToNodeSpace(c.world);
    EXPECT_NEAR(back.x, c.local.x, 1e-3f);
    EXPECT_NEAR(back.y, c.local.y, 1e-3f);
    const Vec2 ar = child->convertToNodeSpaceAR(c.world);
    EXPECT_NEAR(ar.x, c.local.x - c.anchor.x * c.size.width, 1e-3f);
    EXPECT_NEAR(ar.y, c.local.y - c.anchor.y * c.size.height, 1e-3f);
}

// The parent sits at (100, 200) with scale 2, so world = (100, 200) + 2 * (point in parent).
INSTANTIATE_TEST_SUITE_P(
    Cases, NodeConversions,
    ::testing::Values(
        // Anchor at the centre of a 40 x 20 box: local (20, 10) is the anchor, at the position.
        ConversionCase{"anchor", {10, 5}, {0.5f, 0.5f}, {40, 20}, 1, 1, 0, {20, 10}, {120, 210}},
        ConversionCase{"corner", {10, 5}, {0.5f, 0.5f}, {40, 20}, 1, 1, 0, {0, 0}, {80, 190}},
        // Scale 3 x 0.5 about the anchor: (40, 20) is (+20, +10) from it -> (+60, +5).
        ConversionCase{"scaled", {10, 5}, {0.5f, 0.5f}, {40, 20}, 3, 0.5f, 0, {40, 20}, {240, 220}},
        // 90 degrees clockwise: +x turns to -y, +y turns to +x.
        ConversionCase{"rotated", {10, 5}, {0, 0}, {40, 20}, 1, 1, 90, {4, 0}, {120, 202}},
        ConversionCase{"rotatedY", {10, 5}, {0, 0}, {40, 20}, 1, 1, 90, {0, 3}, {126, 210}},
        // Scale (2, 1) then 90 clockwise: local (1, 0) -> (2, 0) -> (0, -2) in the parent.
        ConversionCase{"scaledAndRotated", {0, 0}, {0, 0}, {0, 0}, 2, 1, 90, {1, 0}, {100, 196}},
        ConversionCase{"minus45", {0, 0}, {0, 0}, {0, 0}, 1, 1, -45, {1, 0}, {101.41421f, 201.41421f}}),
    [](const ::testing::TestParamInfo<ConversionCase>& info) { return std::string(info.param.name); });

TEST(NodeTransforms, SkewSlantsAlongEachAxisAndComposesWithScaleAndRotation) {
    auto node = Node::create();
    node->setAnchorPoint(Vec2(0.0f, 0.0f));
    node->setSkewX(45.0f);  // a point at height 10 moves right by 10
    Vec2 p = node->convertToWorldSpace(Vec2(0.0f, 10.0f));
    EXPECT_NEAR(p.x, 10.0f, 1e-4f);
    EXPECT_NEAR(p.y, 10.0f, 1e-4f);
    node->setSkewX(0.0f);
    node->setSkewY(45.0f);  // a point at x 4 moves up by 4
    p = node->convertToWorldSpace(Vec2(4.0f, 0.0f));
    EXPECT_NEAR(p.x, 4.0f, 1e-4f);
    EXPECT_NEAR(p.y, 4.0f, 1e-4f);
    // Scale first, then skew, then a quarter turn clockwise: (1, 0) -> scaled (2, 0) -> skewed
    // (2, 2) -> turned (2, -2).
    node->setScale(2.0f);
    node->setRotation(90.0f);
    p = node->convertToWorldSpace(Vec2(1.0f, 0.0f));
    EXPECT_NEAR(p.x, 2.0f, 1e-4f);
    EXPECT_NEAR(p.y, -2.0f, 1e-4f);
    // No finite slant at 90 degrees or more: the skew stays.
    for (float bad : {90.0f, -90.0f, 135.0f, std::numeric_limits<float>::quiet_NaN()}) {
        node->setSkewY(bad);
        EXPECT_FLOAT_EQ(node->getSkewY(), 45.0f) << bad;
    }
    // And back: the inverse brings the point home.
    EXPECT_NEAR(node->convertToNodeSpace(node->convertToWorldSpace(Vec2(3.0f, 7.0f))).x, 3.0f, 1e-3f);
}

TEST(NodeTransforms, BoundingBoxIsInTheParentSpace) {
    auto n = Node::create();
    n->setContentSize({40, 20});
    n->setPosition(100, 100);
    n->setRotation(90);
    n->setScale(2.0f);
    const Rect box = n->getBoundingBox();
    EXPECT_NEAR(box.size.width, 40.0f, 1e-3f);
    EXPECT_NEAR(box.size.height, 80.0f, 1e-3f);
    EXPECT_NEAR(box.getMidX(), 100.0f, 1e-3f);
    EXPECT_NEAR(box.getMidY(), 100.0f, 1e-3f);
    EXPECT_TRUE(n->containsWorldPoint({115, 130}));
    EXPECT_FALSE(n->containsWorldPoint({130, 115}));
}

TEST(NodeColour, OpacityCascadesToDescendants) {
    auto root = Node::create();
    auto mid = Node::create();
    auto leaf = Node::create();
    mid->addChild(leaf);
    root->addChild(mid);
    leaf->setOpacity(128);
    root->setOpacity(128);
    EXPECT_EQ(mid->getDisplayedOpacity(), 128);
    EXPECT_EQ(leaf->getDisplayedOpacity(), 64);
    EXPECT_EQ(leaf->getOpacity(), 128);
    mid->setCascadeOpacityEnabled(false);
    EXPECT_EQ(leaf->getDisplayedOpacity(), 128);
    mid->setCascadeOpacityEnabled(true);
    mid->removeChild(leaf, true);
    EXPECT_EQ(leaf->getDisplayedOpacity(), 128) << "off the tree it shows its own opacity";
    root->setColor({255, 0, 128});
    EXPECT_EQ(mid->getDisplayedColor(), Color3B(255, 0, 128));
}

// A node whose displayed value does not change passes nothing down; its subtree must still show
// the product of the whole chain after every kind of change on the way.
TEST(NodeColour, ASubtreeShowsTheWholeChainAfterChangesThatLeaveAParentAsItWas) {
    auto root = Node::create();
    auto mid = Node::create();
    auto leaf = Node::create();
    auto other = Node::create();
    mid->addChild(leaf);
    root->addChild(mid);
    root->setOpacity(128);
    leaf->setOpacity(128);
    mid->setCascadeOpacityEnabled(false);
    mid->setOpacity(255);  // mid still shows 128, and passes 255 on
    EXPECT_EQ(mid->getDisplayedOpacity(), 128);
    EXPECT_EQ(leaf->getDisplayedOpacity(), 128);
    mid->setCascadeOpacityEnabled(true);
    EXPECT_EQ(leaf->getDisplayedOpacity(), 64);
    root->setOpacity(128);  // the same value again
    EXPECT_EQ(leaf->getDisplayedOpacity(), 64);
    // Moved under a parent at full opacity: mid shows 255 again, its child the child's own.
    mid->removeFromParent(false);
    other->addChild(mid);
    EXPECT_EQ(mid->getDisplayedOpacity(), 255);
    EXPECT_EQ(leaf->getDisplayedOpacity(), 128);
    other->setOpacity(0);
    EXPECT_EQ(leaf->getDisplayedOpacity(), 0);
    other->setOpacity(255);
    EXPECT_EQ(leaf->getDisplayedOpacity(), 128);
    // Colours the same way.
    other->setColor({255, 0, 0});
    leaf->setColor({128, 128, 128});
    EXPECT_EQ(leaf->getDisplayedColor(), Color3B(128, 0, 0));
    mid->setCascadeColorEnabled(false);
    EXPECT_EQ(leaf->getDisplayedColor(), Color3B(128, 128, 128));
    mid->setCascadeColorEnabled(true);
    other->setColor({255, 0, 0});
    EXPECT_EQ(leaf->getDisplayedColor(), Color3B(128, 0, 0));
}

class Cleanup : public ::testing::Test {
protected:
    void SetUp() override {
        scene = driver.runScene();
        piece = make<Probe>();
        scene->addChild(piece);
        piece->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([this] { ++actionCalls; })));
        piece->scheduleOnce([this](float) { ++timerCalls; }, 0.1f, "stale");
        driver.step(3);
    }

    HeadlessDriver driver;
    Scene* scene = nullptr;
    RefPtr<Probe> piece;
    int actionCalls = 0;
    int timerCalls = 0;
};

TEST_F(Cleanup, RemovalWithCleanupStopsActionsAndTimers) {
    piece->removeFromParent();
    EXPECT_EQ(piece->events, (std::vector<std::string>{"enter", "exit"}));
    scene->addChild(piece);  // back from the pool
    driver.step(30);
    EXPECT_EQ(actionCalls, 0);
    EXPECT_EQ(timerCalls, 0);
    EXPECT_EQ(piece->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(piece->isScheduled("stale"));
}

TEST_F(Cleanup, RemovalWithoutCleanupKeepsThemPausedUntilTheNodeReturns) {
    piece->removeFromParent(false);
    driver.step(30);
    EXPECT_EQ(actionCalls, 0) << "off the running scene nothing runs";
    EXPECT_EQ(timerCalls, 0);
    scene->addChild(piece);
    driver.step(2);
    EXPECT_EQ(actionCalls, 0);
    driver.step(1);
    EXPECT_EQ(actionCalls, 1) << "3 + 3 frames make the 0.1 s";
    EXPECT_EQ(timerCalls, 1);
}

TEST_F(Cleanup, CleanupReachesDescendants) {
    auto child = Node::create();
    piece->addChild(child);
    int childCalls = 0;
    child->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++childCalls; })));
    piece->removeFromParent();
    scene->addChild(piece);
    driver.step(30);
    EXPECT_EQ(childCalls, 0);
}

class Recorder : public Renderer {
public:
    void drawNode(const Node& node, const AffineTransform& toWorld) override {
        drawn.push_back(node.getName() + "@" + std::to_string(static_cast<int>(toWorld.tx)));
    }
    std::vector<std::string> drawn;
};

TEST(NodeVisit, DrawsBackToFrontAndSkipsInvisibleSubtrees) {
    auto root = Node::create();
    root->setName("root");
    root->setAnchorPoint(Vec2::ZERO);
    auto add = [&](const char* name, int z, float x) {
        auto n = Node::create();
        n->setName(name);
        n->setAnchorPoint(Vec2::ZERO);
        n->setPositionX(x);
        root->addChild(n, z);
        return n;
    };
    add("top", 2, 1);
    add("below", -1, 2);
    auto hidden = add("hidden", 0, 3);
    hidden->addChild(Node::create());
    hidden->setVisible(false);
    add("mid", 0, 4);
    Recorder r;
    root->visit(r, AffineTransform::translation(10, 0));
    EXPECT_EQ(r.drawn, (std::vector<std::string>{"below@12", "root@10", "mid@14", "top@11"}));
}

}  // namespace

// A node's timer callback holds its node through the call, whatever kind of callable it is.
TEST(NodeTimers, ACallbackThatRemovesTheLastReferenceStillFindsItsNodeAlive) {
    HeadlessDriver driver;
    Scene* scene = driver.runScene();
    int destroyed = 0;
    std::vector<int> seenTags;
    {
        auto node = make<Probe>(&destroyed);
        node->setTag(7);
        scene->addChild(node);
        Probe* raw = node.get();
        // A big capture (a std::function) and a small one: the two ways the callback is stored.
        std::function<void()> note = [&seenTags, raw] { seenTags.push_back(raw->getTag()); };
        raw->scheduleOnce(
            [raw, note, &destroyed](float) {
                raw->removeFromParent();  // the scene held the last other reference
                EXPECT_EQ(destroyed, 0) << "destroyed while its own callback ran";
                raw->setTag(8);  // under the sanitizer, a use after free if the node were gone
                note();
            },
            0.0f, "big");
    }
    driver.step(2);
    EXPECT_EQ(seenTags, std::vector<int>{8});
    EXPECT_EQ(destroyed, 1) << "released right after its callback";

    auto small = make<Probe>(&destroyed);
    scene->addChild(small);
    Probe* raw = small.get();
    small = nullptr;
    raw->scheduleOnce(
        [raw](float) {
            raw->removeFromParent();
            raw->events.push_back("after removal");
        },
        0.0f, "small");
    driver.step(2);
    EXPECT_EQ(destroyed, 2);
}

TEST(NodeTimers, StatefulCallablesKeepTheirStateAndEmptyFunctionsScheduleNothing) {
    HeadlessDriver driver;
    Scene* scene = driver.runScene();
    auto node = Node::create();
    scene->addChild(node);
    std::vector<int> counts;
    node->schedule([&counts, n = 0](float) mutable { counts.push_back(++n); }, "count");
    // A named std::function is copied: the caller's stays usable.
    int calls = 0;
    std::function<void(float)> tick = [&calls](float) { ++calls; };
    node->schedule(tick, 0.0f, 1, 0.0f, "twice");
    ASSERT_TRUE(static_cast<bool>(tick));
    node->scheduleOnce(std::function<void(float)>(), 0.0f, "empty");
    EXPECT_FALSE(node->isScheduled("empty"));
    // An empty callback leaves a timer of the same key alone.
    node->scheduleOnce(std::function<void(float)>(), 0.0f, "count");
    EXPECT_TRUE(node->isScheduled("count"));
    driver.step(4);
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(calls, 2) << "one call and one repeat";
    tick(0.0f);
    EXPECT_EQ(calls, 3);
}
