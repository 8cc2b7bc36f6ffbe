// Input: touches go to the listener of the node drawn on top first, a swallowing claimer keeps
// the touch from the rest, paused and removed listeners get nothing, and a handled key stops.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListener.h"
#include "engine/core/Node.h"
#include "engine/headless/HeadlessDriver.h"

using namespace sugar;

namespace {

// Sends touches and keys through a headless driver and checks which listeners hear them and in
// what order. A test hangs nodes on the running scene, ties listeners to them through the driver's
// dispatcher, feeds input to the driver and calls step before looking at the result. Most
// listeners append to the fixture's shared log, so one comparison covers both who was called and
// when. Tests that send input twice either clear the log or expect the entries to pile up.
class InputTest : public ::testing::Test {
protected:
    void SetUp() override { scene = driver.runScene(); }
    EventDispatcher& dispatcher() { return *driver.director().getEventDispatcher(); }

    RefPtr<Node> addNode(Node* parent, int z, const std::string& name) {
        auto n = Node::create();
        n->setName(name);
        parent->addChild(n, z);
        return n;
    }

    // A touch listener that logs "<name>:<phase>" and claims touches when `claim` is set.
    RefPtr<EventListenerTouchOneByOne> touchListener(const std::string& name, bool claim, bool swallow) {
        auto l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallow);
        // Name and claim are captured by value because the parameters are gone by the time a touch
        // arrives. The result decides whether this listener gets the later phases of the same
        // touch.
        l->onTouchBegan = [this, name, claim](Touch*, Event*) {
            log.push_back(name + ":began");
            return claim;
        };
        l->onTouchMoved = [this, name](Touch*, Event*) { log.push_back(name + ":moved"); };
        l->onTouchEnded = [this, name](Touch*, Event*) { log.push_back(name + ":ended"); };
        l->onTouchCancelled = [this, name](Touch*, Event*) { log.push_back(name + ":cancelled"); };
        return l;
    }

    HeadlessDriver driver;
    Scene* scene = nullptr;
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

TEST_F(InputTest, TheNodeDrawnOnTopGetsTheTouchFirst) {
    auto back = addNode(scene, 0, "back");
    auto front = addNode(scene, 5, "front");
    auto frontChild = addNode(front, -1, "frontChild");  // drawn before its parent
    auto later = addNode(scene, 0, "later");               // same z as back, arrived later: above it
    // Registered in an order that differs from the expected one, so the result must come from the
    // tree and not from registration.
    for (Node* n : {back.get(), front.get(), frontChild.get(), later.get()}) {
        dispatcher().addEventListenerWithSceneGraphPriority(touchListener(n->getName(), false, false), n);
    }
    driver.tap({10, 10});
    driver.step();
    // Drawing goes back, later, frontChild, front, and touches run through it backwards. Nobody
    // claims, so each listener logs its began and nothing after it.
    EXPECT_EQ(log, (Log{"front:began", "frontChild:began", "later:began", "back:began"}));
}

// Deeper trees: a subtree behind its parent, grandchildren behind their own parent only, and
// the scene itself between its children behind and in front of it.
TEST_F(InputTest, TouchOrderFollowsTheDrawingOrderThroughTheWholeTree) {
    auto a = addNode(scene, -2, "a");
    auto a1 = addNode(a, 3, "a1");
    auto b = addNode(scene, 1, "b");
    auto b2 = addNode(b, 0, "b2");
    auto b1 = addNode(b, -1, "b1");  // added later, drawn first: its z is lower
    // Has the lowest z in the tree, but z only counts among siblings and against the parent: b2a
    // goes behind b2 and still in front of b.
    auto b2a = addNode(b2, -5, "b2a");
    for (Node* n : std::vector<Node*>{scene, a.get(), a1.get(), b.get(), b1.get(), b2.get(), b2a.get()}) {
        // The scene was not named by addNode, so its log entry gets a fixed name here.
        const std::string name = n == scene ? "scene" : n->getName();
        dispatcher().addEventListenerWithSceneGraphPriority(touchListener(name, false, false), n);
    }
    driver.tap({10, 10});
    driver.step();
    // Drawn: a, a1, scene, b1, b, b2a, b2; touched in the reverse order.
    EXPECT_EQ(log, (Log{"b2:began", "b2a:began", "b:began", "b1:began", "scene:began", "a1:began", "a:began"}));
}

TEST_F(InputTest, FixedPrioritiesSurroundTheSceneGraph) {
    auto node = addNode(scene, 0, "node");
    dispatcher().addEventListenerWithFixedPriority(touchListener("p5", false, false), 5);
    dispatcher().addEventListenerWithSceneGraphPriority(touchListener("graph", false, false), node);
    dispatcher().addEventListenerWithFixedPriority(touchListener("m1", false, false), -1);
    dispatcher().addEventListenerWithFixedPriority(touchListener("m9", false, false), -9);
    // A fixed priority of 0 is refused: negative ones run before the scene graph and positive ones
    // after it, which leaves zero without a side. The log below confirms that "zero" is not
    // called.
    EXPECT_FALSE(dispatcher().addEventListenerWithFixedPriority(touchListener("zero", false, false), 0));
    driver.tap({1, 1});
    driver.step();
    EXPECT_EQ(log, (Log{"m9:began", "m1:began", "graph:began", "p5:began"}));
}

struct SwallowCase {
    const char* name;
    bool topClaims, topSwallows;
    Log expected;
};

// Found by googletest through argument-dependent lookup, so it must stay in the namespace of
// SwallowCase. Failures then show the case's name instead of raw bytes.
void PrintTo(const SwallowCase& c, std::ostream* os) { *os << c.name; }

// InputTest already derives from testing::Test, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class Swallowing : public InputTest, public ::testing::WithParamInterface<SwallowCase> {};

TEST_P(Swallowing, OnlyClaimersFollowTheTouchAndASwallowingClaimerKeepsIt) {
    const SwallowCase& c = GetParam();
    auto bottom = addNode(scene, 0, "bottom");
    auto top = addNode(scene, 1, "top");
    dispatcher().addEventListenerWithSceneGraphPriority(touchListener("top", c.topClaims, c.topSwallows), top);
    // The bottom listener claims whatever reaches it and swallows nothing, so its entries depend
    // only on what the top one does.
    dispatcher().addEventListenerWithSceneGraphPriority(touchListener("bottom", true, false), bottom);
    // The id 3 ties the three phases together as one touch; a claim made at began holds for the
    // moves and the end with the same id.
    driver.touchBegan(3, {5, 5});
    driver.touchMoved(3, {6, 6});
    driver.touchEnded(3, {7, 7});
    driver.step();
    EXPECT_EQ(log, c.expected);
}

// In "decline" the top listener has swallowing switched on but returns false from began, and the
// bottom one still gets the whole touch: swallowing counts only together with a claim. The last
// argument turns the case names into test names, so they must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, Swallowing,
    ::testing::Values(
        SwallowCase{"claimAndSwallow", true, true, {"top:began", "top:moved", "top:ended"}},
        SwallowCase{"claimOnly", true, false,
                    {"top:began", "bottom:began", "top:moved", "bottom:moved", "top:ended", "bottom:ended"}},
        SwallowCase{"decline", false, true, {"top:began", "bottom:began", "bottom:moved", "bottom:ended"}}),
    [](const ::testing::TestParamInfo<SwallowCase>& info) { return std::string(info.param.name); });

TEST_F(InputTest, PausedListenersOfANodeAndItsChildrenGetNothing) {
    auto panel = addNode(scene, 1, "panel");
    auto button = addNode(panel, 0, "button");
    auto other = addNode(scene, 0, "other");
    dispatcher().addEventListenerWithSceneGraphPriority(touchListener("panel", false, false), panel);
    dispatcher().addEventListenerWithSceneGraphPriority(touchListener("button", false, false), button);
    dispatcher().addEventListenerWithSceneGraphPriority(touchListener("other", false, false), other);
    // The true extends the pause to the panel's descendants, which is why the button falls silent
    // without being named. The unrelated node goes on hearing touches.
    dispatcher().pauseEventListenersForTarget(panel, true);
    driver.tap({1, 1});
    driver.step();
    EXPECT_EQ(log, (Log{"other:began"}));
    log.clear();
    dispatcher().resumeEventListenersForTarget(panel, true);
    driver.tap({1, 1});
    driver.step();
    // The button comes before the panel because a child with z 0 is drawn over its parent.
    EXPECT_EQ(log, (Log{"button:began", "panel:began", "other:began"}));
}

TEST_F(InputTest, ListenersOfNodesOffTheRunningSceneGetNothing) {
    auto loose = Node::create();
    // The listener would claim the touch and log it, so an empty log means it was not even asked.
    dispatcher().addEventListenerWithSceneGraphPriority(touchListener("loose", true, false), loose);
    driver.tap({1, 1});
    driver.step();
    EXPECT_TRUE(log.empty());
}

// A node's listeners sleep while it is off the scene and wake when it is back, whether the
// listener was tied to it before it ever joined, while it was on the scene, or while it was off.
TEST_F(InputTest, ListenersSleepWhileTheirNodeIsOffTheSceneAndWakeWhenItIsBack) {
    enum class Tied { BeforeJoining, OnTheScene, WhileOff };
    for (const Tied tied : {Tied::BeforeJoining, Tied::OnTheScene, Tied::WhileOff}) {
        SCOPED_TRACE(static_cast<int>(tied));
        // The log belongs to the fixture and not to the round, so entries of the previous round
        // have to go.
        log.clear();
        auto holder = addNode(scene, 0, "holder");
        auto node = Node::create();
        auto listener = touchListener("node", false, false);
        // ASSERT_TRUE needs a function that returns void, which this lambda is. A failure leaves
        // only the lambda, not the test.
        const auto tie = [&] { ASSERT_TRUE(dispatcher().addEventListenerWithSceneGraphPriority(listener, node)); };
        if (tied == Tied::BeforeJoining) tie();
        holder->addChild(node);
        if (tied == Tied::OnTheScene) tie();
        // With false the node is taken off without cleanup, so the listener stays tied and is only
        // paused. The same listener has to wake further down.
        node->removeFromParent(false);
        if (tied == Tied::WhileOff) tie();
        if (tied != Tied::WhileOff) {
            EXPECT_TRUE(listener->isPaused());
        }
        holder->removeFromParent(false);
        holder->addChild(node);  // back on a node that is itself off the scene: not yet awake
        if (tied != Tied::WhileOff) {
            EXPECT_TRUE(listener->isPaused());
        }
        // The node is not touched here: its listener wakes because an ancestor joined the running
        // scene.
        scene->addChild(holder);
        EXPECT_FALSE(listener->isPaused());
        driver.tap({0, 0});
        driver.step();
        EXPECT_EQ(log, (Log{"node:began"}));
        holder->removeFromParent(false);
        EXPECT_TRUE(listener->isPaused());
        // The node's death takes its listener away.
        holder = nullptr;
        // The holder's reference went with the holder, so this drops the last one and destroys the
        // node.
        node = nullptr;
        // The test still holds the listener, so it can be asked after the dispatcher has let go of
        // it.
        EXPECT_FALSE(listener->isRegistered());
        // Also makes sure that the next round starts without leftovers.
        EXPECT_EQ(dispatcher().getListenerCount(), 0u);
    }
}

TEST_F(InputTest, AListenerRemovedDuringATouchGetsNoMore) {
    auto a = addNode(scene, 1, "a");
    auto b = addNode(scene, 0, "b");
    auto lb = touchListener("b", true, false);
    auto la = touchListener("a", true, false);
    // Replaces the logging handler with one that removes the other listener in the middle of a
    // dispatch. Node a has the higher z and hears the move first, so b, though it claimed the
    // touch, must miss this move and the end.
    la->onTouchMoved = [&](Touch*, Event*) {
        log.push_back("a:moved");
        dispatcher().removeEventListener(lb);
    };
    dispatcher().addEventListenerWithSceneGraphPriority(la, a);
    dispatcher().addEventListenerWithSceneGraphPriority(lb, b);
    driver.touchBegan(1, {0, 0});
    driver.touchMoved(1, {1, 0});
    driver.touchEnded(1, {2, 0});
    driver.step();
    EXPECT_EQ(log, (Log{"a:began", "b:began", "a:moved", "a:ended"}));
}

TEST_F(InputTest, ANodeDestroyedByItsOwnTouchIsSafe) {
    auto dialog = addNode(scene, 0, "dialog");
    auto l = EventListenerTouchOneByOne::create();
    // Destroys the node whose listener is running at that moment. The dispatcher has to survive
    // the listener being unregistered during its own call, and then a claim for a touch whose end
    // is still to come.
    l->onTouchBegan = [&](Touch*, Event*) {
        dialog->removeFromParent();
        dialog = nullptr;  // last reference: the node and its listeners go
        return true;
    };
    dispatcher().addEventListenerWithSceneGraphPriority(l, dialog);
    // Gives up the test's own reference, so that the listener is not kept alive from here while
    // its node dies.
    l = nullptr;
    driver.tap({0, 0});
    driver.step();
    EXPECT_EQ(dispatcher().getListenerCount(), 0u);
}

TEST_F(InputTest, TouchLocationsAreInDesignUnits) {
    auto node = addNode(scene, 0, "n");
    std::vector<Vec2> seen;
    auto l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch* t, Event*) {
        seen.push_back(t->getLocation());
        return true;
    };
    l->onTouchMoved = [&](Touch* t, Event*) {
        seen.push_back(t->getDelta());
        seen.push_back(t->getStartLocation());
    };
    dispatcher().addEventListenerWithSceneGraphPriority(l, node);
    driver.touchBegan(0, {360, 640});
    driver.touchMoved(0, {370, 600});
    driver.step();
    // The delta is 370 - 360 = 10 and 600 - 640 = -40, measured from the previous position. The
    // start location stays at the first point after the move.
    EXPECT_EQ(seen, (std::vector<Vec2>{{360, 640}, {10, -40}, {360, 640}}));
}

TEST_F(InputTest, AHandledKeyStopsPropagating) {
    auto map = addNode(scene, 0, "map");
    auto popup = addNode(scene, 10, "popup");
    std::vector<std::string> keys;
    auto mapKeys = EventListenerKeyboard::create();
    mapKeys->onKeyReleased = [&](KeyCode k, Event*) {
        if (k == KeyCode::Back) keys.push_back("map:back");
    };
    auto popupKeys = EventListenerKeyboard::create();
    // The popup has z 10 against the map's 0, so it hears the key first, as with touches. Unlike a
    // touch, a key has no claim: it goes on to the next listener unless the handler stops the
    // event.
    popupKeys->onKeyReleased = [&](KeyCode k, Event* e) {
        if (k != KeyCode::Back) return;  // not handled: others see it
        keys.push_back("popup:back");
        e->stopPropagation();
    };
    dispatcher().addEventListenerWithSceneGraphPriority(mapKeys, map);
    dispatcher().addEventListenerWithSceneGraphPriority(popupKeys, popup);
    driver.pressKey(KeyCode::Back);
    driver.step();
    EXPECT_EQ(keys, (std::vector<std::string>{"popup:back"}));
    // Once the popup is gone nothing stops the key, so the map hears the second press. The keys
    // list is not cleared, which is why the popup's first entry is expected again.
    popup->removeFromParent();
    driver.pressKey(KeyCode::Back);
    driver.step();
    EXPECT_EQ(keys, (std::vector<std::string>{"popup:back", "map:back"}));
}

TEST_F(InputTest, NodePauseAlsoPausesItsListeners) {
    auto node = addNode(scene, 0, "node");
    dispatcher().addEventListenerWithSceneGraphPriority(touchListener("node", false, false), node);
    // The pause is made on the node alone, without a call to the dispatcher, and must still reach
    // the listener.
    node->pause();
    driver.tap({0, 0});
    driver.step();
    EXPECT_TRUE(log.empty());
    node->resume();
    driver.tap({0, 0});
    driver.step();
    EXPECT_EQ(log, (Log{"node:began"}));
}

}  // namespace
