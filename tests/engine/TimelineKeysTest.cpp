// Timeline keys as a playing timeline finds them: it remembers where each track was and applies
// held values worked out in advance, and every frame must still give, bit for bit, what searching
// the keys afresh and interpolating gives, forwards, backwards, across loops and at any speed.
// Held values are set again on every frame, so a change made by someone else does not stand.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "DisplayTestSupport.h"
#include "engine/core/Easing.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/LayoutData.h"
#include "engine/core/Sprite.h"
#include "engine/core/Timeline.h"

using namespace sugar;
using sugar::testing::DisplayFixture;

namespace {

// Segments of every ease, flat segments (equal ends, also with zeros of both signs), equal key
// frames, holds before the first key and after the last, and tracks of one property on one
// node where the last one wins, also over a node reached by two paths.
const char* const kLayout = R"({
  "root": { "type": "node", "children": [
    { "type": "node", "name": "a", "children": [ { "type": "sprite", "name": "b", "frame": "x.png" } ] } ] },
  "timeline": { "fps": 60, "duration": 60,
    "animations": [ { "name": "all", "start": 0, "end": 60 }, { "name": "late", "start": 33, "end": 52 } ],
    "tracks": [
      { "node": "a", "property": "position", "keys": [
          { "frame": 4, "value": [0, 0], "ease": "sineIn" }, { "frame": 12, "value": [5.5, -3.25], "ease": "quadOut" },
          { "frame": 20, "value": [5.5, -3.25], "ease": "backOut" }, { "frame": 31, "value": [-7.1, 2.9], "ease": "sineInOut" },
          { "frame": 31, "value": [1, 1], "ease": "quadInOut" }, { "frame": 45, "value": [0.3, -0.0] } ] },
      { "node": "a", "property": "scale", "keys": [
          { "frame": 0, "value": 1.25 }, { "frame": 15, "value": 1.25, "ease": "sineOut" }, { "frame": 40, "value": [0.1, 3] } ] },
      { "node": "a", "property": "scale", "keys": [ { "frame": 10, "value": 2 }, { "frame": 50, "value": 0.5, "ease": "sineOut" } ] },
      { "node": "a", "property": "rotation", "keys": [
          { "frame": 0, "value": -0.0 }, { "frame": 10, "value": -0.0, "ease": "quadIn" }, { "frame": 22, "value": 0 },
          { "frame": 30, "value": 0, "ease": "constant" }, { "frame": 50, "value": 90 } ] },
      { "node": "a", "property": "opacity", "keys": [
          { "frame": 0, "value": 0 }, { "frame": 17, "value": 254.6 }, { "frame": 25, "value": 254.6 },
          { "frame": 37, "value": 0.5, "ease": "constant" }, { "frame": 44, "value": 200 } ] },
      { "node": "a/b", "property": "opacity", "keys": [ { "frame": 8, "value": 10 }, { "frame": 58, "value": 250 } ] },
      { "node": "b", "property": "opacity", "keys": [ { "frame": 20, "value": 128 }, { "frame": 30, "value": 64 } ] },
      { "node": "b", "property": "visible", "keys": [ { "frame": 5, "value": false }, { "frame": 26, "value": true } ] },
      { "node": "b", "property": "frame", "keys": [
          { "frame": 0, "value": "y.png" }, { "frame": 21, "value": "z.png" }, { "frame": 43, "value": "y.png" } ] }
    ] } })";

float reference(KeyframeEase ease, float t) {
    switch (ease) {
        case KeyframeEase::Linear: return t;
        case KeyframeEase::Constant: return 0.0f;
        case KeyframeEase::SineIn: return easing::sineIn(t);
        case KeyframeEase::SineOut: return easing::sineOut(t);
        case KeyframeEase::SineInOut: return easing::sineInOut(t);
        case KeyframeEase::QuadIn: return easing::quadIn(t);
        case KeyframeEase::QuadOut: return easing::quadOut(t);
        case KeyframeEase::QuadInOut: return easing::quadInOut(t);
        case KeyframeEase::BackOut: return easing::backOut(t);
    }
    return t;
}

// What the node shows after the timeline applied `frame`, found the plain way.
struct Shown {
    Vec2 position, scale;
    float rotation = 0.0f;
    int opacityA = 0, opacityB = 0;
    bool visibleB = true;
    std::string frameB;
};

Shown expectedAt(const TimelineData& data, double frame, const Shown& before) {
    Shown shown = before;
    for (const TimelineTrack& track : data.tracks) {
        // The last key at or before the frame, and the one after it.
        std::size_t from = 0;
        while (from + 1 < track.keys.size() && static_cast<double>(track.keys[from + 1].frame) <= frame) ++from;
        const bool beforeFirst = frame < static_cast<double>(track.keys[0].frame);
        const Keyframe& a = track.keys[from];
        const Keyframe& b = (beforeFirst || from + 1 == track.keys.size()) ? a : track.keys[from + 1];
        float t = 0.0f;
        if (&a != &b) t = reference(a.ease, static_cast<float>((frame - a.frame) / static_cast<double>(b.frame - a.frame)));
        const auto mix = [t](float x, float y) { return x + (y - x) * t; };
        const auto opacity = [&] { return static_cast<int>(std::lround(std::clamp(mix(a.number, b.number), 0.0f, 255.0f))); };
        switch (track.property) {
            case TimelineProperty::Position: shown.position = Vec2(mix(a.vec.x, b.vec.x), mix(a.vec.y, b.vec.y)); break;
            case TimelineProperty::Scale: shown.scale = Vec2(mix(a.vec.x, b.vec.x), mix(a.vec.y, b.vec.y)); break;
            case TimelineProperty::Rotation: shown.rotation = mix(a.number, b.number); break;
            case TimelineProperty::Opacity: (track.node == "a" ? shown.opacityA : shown.opacityB) = opacity(); break;
            case TimelineProperty::Visible: shown.visibleB = a.flag; break;
            case TimelineProperty::Frame: shown.frameB = a.text; break;
        }
    }
    return shown;
}

std::uint32_t bits(float v) { return std::bit_cast<std::uint32_t>(v); }

class TimelineKeysTest : public DisplayFixture {
protected:
    void SetUp() override {
        DisplayFixture::SetUp();
        std::string error;
        ASSERT_TRUE(parseLayout(kLayout, layout, error)) << error;
        root = Node::create();
        RefPtr<Node> aNode = Node::create();
        aNode->setName("a");
        RefPtr<Sprite> bNode = Sprite::create("x.png");
        bNode->setName("b");
        aNode->addChild(bNode);
        root->addChild(aNode);
        scene->addChild(root);
        a = aNode.get();
        b = bNode.get();
        timeline = Timeline::create(layout.timeline);
        root->runAction(timeline);
    }

    Shown shown() const {
        return {a->getPosition(), Vec2(a->getScaleX(), a->getScaleY()), a->getRotation(), a->getOpacity(),
                b->getOpacity(), b->isVisible(), b->getSpriteFrameName()};
    }

    // Compares the nodes with the plain evaluation of the timeline's current frame.
    void expectShowsCurrentFrame() {
        const double frame = timeline->getCurrentFrame();
        SCOPED_TRACE(frame);
        const Shown want = expectedAt(*layout.timeline, frame, Shown{});
        const Shown got = shown();
        EXPECT_EQ(bits(got.position.x), bits(want.position.x));
        EXPECT_EQ(bits(got.position.y), bits(want.position.y));
        EXPECT_EQ(bits(got.scale.x), bits(want.scale.x));
        EXPECT_EQ(bits(got.scale.y), bits(want.scale.y));
        EXPECT_EQ(bits(got.rotation), bits(want.rotation));
        EXPECT_EQ(got.opacityA, want.opacityA);
        EXPECT_EQ(got.opacityB, want.opacityB);
        EXPECT_EQ(got.visibleB, want.visibleB);
        EXPECT_EQ(got.frameB, want.frameB);
    }

    LayoutData layout;
    RefPtr<Node> root;
    Node* a = nullptr;
    Sprite* b = nullptr;
    RefPtr<Timeline> timeline;
};

TEST_F(TimelineKeysTest, EveryFrameMatchesAFreshSearchAtAnySpeed) {
    // Speeds that land between keys, on keys, and jump several segments in one step.
    for (const float speed : {1.0f, 0.37f, 2.5f, 7.0f, 13.0f}) {
        SCOPED_TRACE(speed);
        timeline->setTimeSpeed(speed);
        ASSERT_TRUE(timeline->play("all", true));
        expectShowsCurrentFrame();
        for (int i = 0; i < 200; ++i) {
            driver.step();
            expectShowsCurrentFrame();
        }
    }
}

TEST_F(TimelineKeysTest, JumpsBackAndForthMatchAFreshSearch) {
    for (const int frame : {60, 0, 31, 30, 32, 12, 11, 45, 44, 46, 4, 3, 59, 20, 21, 19, 0, 60}) {
        timeline->gotoFrameAndPause(frame);
        expectShowsCurrentFrame();
    }
    // A short loop in the middle wraps back over many keys every pass.
    timeline->setTimeSpeed(1.7f);
    ASSERT_TRUE(timeline->play("late", true));
    for (int i = 0; i < 120; ++i) {
        driver.step();
        expectShowsCurrentFrame();
    }
}

TEST_F(TimelineKeysTest, HeldValuesAreSetAgainAfterSomeoneElseChangedTheNode) {
    ASSERT_TRUE(timeline->play("all", false));
    driver.step(5);
    // Frame 6: the last scale track holds its first key, the rotation holds (a zero segment).
    a->setScale(3.0f, 4.0f);
    a->setRotation(17.0f);
    a->setOpacity(99);
    b->setVisible(true);
    b->setSpriteFrame("other.png");
    driver.step();
    expectShowsCurrentFrame();
    EXPECT_EQ(a->getScaleX(), 2.0f);
    EXPECT_EQ(b->getSpriteFrameName(), "y.png");
    // After the last key everything holds; still set on every frame.
    driver.step(70);
    a->setPosition(9, 9);
    b->setOpacity(3);
    timeline->gotoFrameAndPause(60);
    expectShowsCurrentFrame();
    EXPECT_EQ(a->getPosition(), Vec2(0.3f, 0.0f));
}

// An idle loop whose tracks all hold over long stretches (as a piece's breathing does between
// its keys): the held values are set again on every step even though nothing of the timeline
// changes, and a stretch ending inside the loop hands over to interpolation on the right frame.
TEST_F(TimelineKeysTest, HeldStretchesOfALoopSetTheirValuesAgainOnEveryStep) {
    const char* const kIdle = R"({
      "root": { "type": "node" },
      "timeline": { "fps": 60, "duration": 40, "animations": [ { "name": "idle", "start": 10, "end": 40 } ],
        "tracks": [
          { "node": "a", "property": "position", "keys": [ { "frame": 0, "value": [2, 3] } ] },
          { "node": "a", "property": "scale", "keys": [ { "frame": 10, "value": 1 }, { "frame": 40, "value": 1 } ] },
          { "node": "a", "property": "rotation", "keys": [ { "frame": 0, "value": 5 }, { "frame": 31, "value": 5 }, { "frame": 37, "value": 65 } ] },
          { "node": "a", "property": "opacity", "keys": [ { "frame": 0, "value": 0 }, { "frame": 6, "value": 255 } ] },
          { "node": "b", "property": "opacity", "keys": [ { "frame": 20, "value": 40 } ] },
          { "node": "b", "property": "visible", "keys": [ { "frame": 0, "value": true } ] },
          { "node": "b", "property": "frame", "keys": [ { "frame": 0, "value": "y.png" } ] }
        ] } })";
    std::string error;
    layout = LayoutData{};
    ASSERT_TRUE(parseLayout(kIdle, layout, error)) << error;
    root->stopAllActions();
    timeline = Timeline::create(layout.timeline);
    root->runAction(timeline);
    ASSERT_TRUE(timeline->play("idle", true));
    int disturbed = 0;
    for (int i = 0; i < 100; ++i) {
        // Someone else moves, turns, fades, hides and repaints the nodes between two steps.
        a->setPosition(-1.0f, -1.0f);
        a->setScale(0.25f, 4.0f);
        a->setRotation(-90.0f);
        a->setOpacity(7);
        b->setOpacity(200);
        b->setVisible(false);
        b->setSpriteFrame("other.png");
        driver.step();
        expectShowsCurrentFrame();
        if (a->getRotation() != 5.0f) ++disturbed;
    }
    // Frames 31..37 of each pass turn the node instead of holding it.
    EXPECT_GT(disturbed, 10);
    EXPECT_EQ(a->getScaleX(), 1.0f);
    EXPECT_EQ(b->getSpriteFrameName(), "y.png");
}

TEST_F(TimelineKeysTest, TimelineDataPutTogetherByHandIsPreparedWhenItPlays) {
    auto data = std::make_shared<TimelineData>();
    data->durationFrames = 10;
    TimelineTrack track;
    track.node = "a";
    track.property = TimelineProperty::Rotation;
    Keyframe first, last;
    first.frame = 0;
    first.number = 10.0f;
    last.frame = 10;
    last.number = 30.0f;
    track.keys = {first, last};
    data->tracks.push_back(track);
    ASSERT_FALSE(data->prepared);
    RefPtr<Timeline> byHand = Timeline::create(data);
    ASSERT_TRUE(byHand);
    EXPECT_TRUE(byHand->getData().prepared);
    EXPECT_EQ(byHand->getData().tracks[0].holds.size(), 2u);
    root->stopAllActions();
    root->runAction(byHand);
    byHand->gotoFrameAndPause(5);
    EXPECT_FLOAT_EQ(a->getRotation(), 20.0f);
    byHand->gotoFrameAndPause(10);
    EXPECT_FLOAT_EQ(a->getRotation(), 30.0f);
}

TEST_F(TimelineKeysTest, TracksOnOneNodeShareOneLookup) {
    const TimelineData& data = *layout.timeline;
    ASSERT_TRUE(data.prepared);
    // "a" (five tracks), "a/b" and "b" (three tracks): three different paths, in first use order.
    ASSERT_EQ(data.nodePaths.size(), 3u);
    EXPECT_EQ(data.nodePaths[0].names, std::vector<std::string>{"a"});
    EXPECT_EQ(data.nodePaths[1].names, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(data.nodePaths[2].names, std::vector<std::string>{"b"});
    EXPECT_FALSE(data.nodePaths[0].framed);
    EXPECT_TRUE(data.nodePaths[2].framed);
    std::vector<std::size_t> used;
    for (const TimelineTrack& track : data.tracks) used.push_back(track.nodePath);
    EXPECT_EQ(used, (std::vector<std::size_t>{0, 0, 0, 0, 0, 1, 2, 2, 2}));
    // Only the first scale track of "a" is overridden: the second sets scale last. The opacity
    // of "a/b" and of "b" is the same node by two paths, which is left to run.
    std::vector<bool> overridden;
    for (const TimelineTrack& track : data.tracks) overridden.push_back(track.overridden);
    EXPECT_EQ(overridden, (std::vector<bool>{false, true, false, false, false, false, false, false, false}));
    // Empty parts of a path are skipped, as when it is searched.
    EXPECT_EQ(findTrackNode(root.get(), "//a//b/"), b);
    EXPECT_EQ(findTrackNode(root.get(), ""), root.get());
    EXPECT_EQ(findTrackNode(root.get(), "a/zz"), nullptr);
}

// Track opacities round through the channel rounding of the fade actions.
TEST(KeyframeOpacityTest, RoundsAsTheLibraryDoesOverTheWholeRange) {
    // Every 1/4096 step of 0..255, the floats right around every half and every whole, and
    // values beyond both ends.
    std::vector<float> values;
    for (int k = 0; k <= 255 * 4096; ++k) values.push_back(static_cast<float>(k) / 4096.0f);
    for (int k = 0; k <= 255; ++k) {
        for (const float centre : {static_cast<float>(k), static_cast<float>(k) + 0.5f}) {
            float below = centre, above = centre;
            for (int step = 0; step < 4; ++step) {
                below = std::nextafter(below, -1.0f);
                above = std::nextafter(above, 1000.0f);
                values.push_back(below);
                values.push_back(above);
            }
        }
    }
    for (const float v : {-0.0f, -0.4f, -3.0f, 255.49f, 255.5f, 256.0f, 1.0e9f, -1.0e9f}) values.push_back(v);
    int mismatches = 0;
    for (const float v : values) {
        const auto want = static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 255.0f)));
        if (roundedChannel(v) != want && ++mismatches <= 5) ADD_FAILURE() << "value " << v;
    }
    EXPECT_EQ(mismatches, 0);
    EXPECT_EQ(roundedChannel(0.49999997f), 0);
    EXPECT_EQ(roundedChannel(0.5f), 1);
    EXPECT_EQ(roundedChannel(254.5f), 255);
}

}  // namespace
