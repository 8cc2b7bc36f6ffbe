// The plain-data form of one of our layout files: a tree of node descriptions (type, name,
// placement, look, custom property, children) and a timeline (frame rate, named animations
// with start and end frames, keyframe tracks on named nodes). parseLayout reads our JSON into
// it and refuses malformed files with a message naming the place; building nodes from it is
// LayoutNode's job. The format is described at parseLayout in LayoutData.cpp.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"

namespace sugar {

enum class LayoutNodeType {
    Node,
    Sprite,
    Label,
    Button,
    CheckBox,
    LoadingBar,
    ScrollView,
    Particle,
    ColorLayer,
    Layout
};

struct LayoutNodeDesc {
    LayoutNodeType type = LayoutNodeType::Node;
    std::string name;
    int tag = -1;
    Vec2 position;
    Vec2 anchor{0.5f, 0.5f};
    Size size;
    bool hasSize = false;
    float scaleX = 1.0f, scaleY = 1.0f;
    float rotation = 0.0f;  // degrees, clockwise
    int opacity = 255;
    Color3B color;
    bool visible = true;
    int z = 0;
    bool hasCustomProperty = false;
    std::string customProperty;  // the "ComExtensionData" component

    // sprite: frame or file; button: normal frame; check box: background; loading bar: bar
    std::string frame;
    bool frameIsFile = false;  // "file" given instead of "frame" (a picture file)
    std::string pressedFrame, disabledFrame;  // button
    std::string crossFrame;                   // check box
    bool flipX = false, flipY = false, additive = false;  // sprite

    std::string text, font;  // label text and font, button title
    float fontSize = 0.0f;   // 0: the font's own size
    int hAlign = 0, vAlign = 0;  // label: 0 left/top, 1 centre, 2 right/bottom
    Color4B textColor = Color4B::WHITE;

    bool enabled = true;    // button, check box, scroll view
    bool selected = false;  // check box
    float percent = 0.0f;   // loading bar
    bool fillFromRight = false;  // loading bar
    int scrollDirection = 1;     // scroll view: 0 none, 1 vertical, 2 horizontal, 3 both
    Size innerSize;              // scroll view content
    Color4B fill = Color4B::WHITE;  // colour layer

    std::string file;  // particle: ".plist" name; nested layout: ".csb" name
    std::string playAnimation;  // nested layout: animation to play when built ("" none)
    bool playLoop = true;
    bool autoRemove = false;  // particle

    std::vector<LayoutNodeDesc> children;
};

enum class TimelineProperty { Position, Scale, Rotation, Opacity, Visible, Frame };

// How a segment runs from one keyframe to the next.
enum class KeyframeEase { Linear, Constant, SineIn, SineOut, SineInOut, QuadIn, QuadOut, QuadInOut, BackOut };

struct Keyframe {
    int frame = 0;
    KeyframeEase ease = KeyframeEase::Linear;
    Vec2 vec;             // position, scale
    float number = 0.0f;  // rotation, opacity
    bool flag = true;     // visible
    std::string text;     // frame name
};

// What a key gives while it holds (before the first key, after the last, or through a segment
// whose ends are equal), worked out once so that a frame that changes nothing costs no
// arithmetic: exactly the values interpolation would give there.
struct KeyframeHold {
    Vec2 vec;                  // position, scale
    float number = 0.0f;       // rotation
    std::uint8_t opacity = 0;  // opacity, rounded as applied
    // The segment from this key to the next gives the hold value at every point of it.
    bool flatToNext = false;
};

struct TimelineTrack {
    // The animated node: "" the node the timeline runs on, else a child name, or a path of
    // names separated by "/" (each found anywhere below the previous one).
    std::string node;
    TimelineProperty property = TimelineProperty::Position;
    std::vector<Keyframe> keys;  // sorted by frame; equal frames keep file order

    // Filled by prepareTimeline: the entry of TimelineData::nodePaths naming `node`, one hold
    // per key, and whether a later track sets the same plain value of the same node, so that
    // what this one sets never stands.
    std::size_t nodePath = 0;
    std::vector<KeyframeHold> holds;
    bool overridden = false;
};

// A track node as its names in path order (none: the timeline's own node).
struct TimelineNodePath {
    std::vector<std::string> names;
    bool framed = false;  // a frame track animates it, so it is looked at as a sprite
};

struct AnimationInfo {
    std::string name;
    int startFrame = 0;
    int endFrame = 0;
};

struct TimelineData {
    static constexpr float DEFAULT_FRAMES_PER_SECOND = 60.0f;

    float framesPerSecond = DEFAULT_FRAMES_PER_SECOND;
    float speed = 1.0f;
    int durationFrames = 0;  // the whole timeline: 0 .. durationFrames
    std::vector<AnimationInfo> animations;
    std::vector<TimelineTrack> tracks;

    // Filled by prepareTimeline: each different track node once, so that tracks on one node
    // look it up once.
    std::vector<TimelineNodePath> nodePaths;
    bool prepared = false;

    const AnimationInfo* findAnimation(const std::string& name) const;
};

// Works out the derived fields of the tracks from their keys and node names (parseLayout does
// it; data put together by hand must be prepared before it plays).
void prepareTimeline(TimelineData& data);

struct LayoutData {
    std::string logicalName;  // the name it was loaded by ("" when parsed from text directly)
    LayoutNodeDesc root;
    std::shared_ptr<const TimelineData> timeline;  // never null after parsing (may be empty)
};

// Limits that keep a malformed file from costing unbounded time or memory.
constexpr int LAYOUT_MAX_DEPTH = 64;
constexpr int LAYOUT_MAX_FRAME = 1000000;

// Parses our layout JSON. False with "place: message" in error when it is malformed.
bool parseLayout(const std::string& text, LayoutData& out, std::string& error);

}  // namespace sugar
