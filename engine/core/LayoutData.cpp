/*
 * Turns layout JSON text into a LayoutData. parseLayout opens the document, parseNode walks the
 * node tree recursively, parseTimeline and parseKeyframe read the animation part, and
 * prepareTimeline then works out the derived fields. One error string is handed down to the
 * readers, and a false return travels straight up, so parsing ends at a failed entry. The result
 * is gathered in a local object and reaches the caller's only after everything has succeeded.
 */
#include "engine/core/LayoutData.h"

#include <algorithm>
#include <set>

#include "engine/core/AssetJson.h"

namespace sugar {

// Our layout format (every field but "root" optional; sizes and positions in design units):
// {
//   "root": { "type": "node", "name": "root", "size": [720, 1280], "children": [ ... ] },
//   "timeline": {
//     "fps": 60, "speed": 1, "duration": 90,
//     "animations": [ { "name": "spawn", "start": 0, "end": 30 } ],
//     "tracks": [ { "node": "star1", "property": "scale",
//                   "keys": [ { "frame": 0, "value": 0, "ease": "backOut" }, { "frame": 20, "value": 1 } ] } ]
//   }
// }
// A node: "type" (node, sprite, label, button, checkbox, loadingbar, scrollview, particle,
// colorlayer, layout), "name", "tag", "position" [x, y], "anchor" [x, y], "size" [w, h],
// "scale" (n or [x, y]), "rotation" (degrees, clockwise), "opacity" 0..255, "color" [r, g, b],
// "visible", "z", "custom" (the ComExtensionData text), "children", and by type:
//   sprite: "frame" (atlas frame) or "file" (picture), "flipX", "flipY", "additive"
//   label: "text", "font" (".fnt" bitmap, ".ttf" TrueType, else a system font), "fontSize",
//          "align" (left, center, right), "valign" (top, center, bottom), "textColor" [r, g, b(, a)]
//   button: "normal", "pressed", "disabled" (frames), "title", "font", "fontSize", "textColor", "enabled"
//   checkbox: "background", "cross" (frames), "selected", "enabled"
//   loadingbar: "frame", "percent" 0..100, "direction" (left, right)
//   scrollview: "direction" (none, vertical, horizontal, both), "innerSize" [w, h], "enabled";
//               its children go into the scrolled container
//   particle: "file" (".plist" name), "autoRemove"
//   colorlayer: "fill" [r, g, b(, a)]
//   layout: "file" (".csb" name of the nested layout), "play" (animation to start), "loop"
// Track properties and their values: position [x, y], scale (n or [x, y]), rotation (n),
// opacity (0..255), visible (true/false, holds until the next key), frame (a frame name, holds).
// Eases (of the segment that starts at the key): linear, constant, sineIn, sineOut, sineInOut,
// quadIn, quadOut, quadInOut, backOut.

namespace {

using assetjson::FieldReader;

struct NamedValue {
    const char* name;
    int value;
};

// Reads a string field that must be one of the names; leaves `out` unchanged when absent.
void readChoice(FieldReader& r, const char* key, const NamedValue* choices, std::size_t count, int& out) {
    // The caller's preset in `out` thus serves as the default, such as Linear for "ease", or as a
    // mark of absence, such as -1 for "property".
    if (!r.ok() || !r.has(key)) return;
    std::string text;
    r.readString(key, text);
    if (!r.ok()) return;
    // The match is exact, case included: "sprite" is found, "Sprite" is refused.
    for (std::size_t i = 0; i < count; ++i) {
        if (text == choices[i].name) {
            out = choices[i].value;
            return;
        }
    }
    std::string names;
    for (std::size_t i = 0; i < count; ++i) names += (i ? ", " : "") + std::string(choices[i].name);
    r.fail(key, "\"" + text + "\" is not one of " + names);
}

const NamedValue NODE_TYPES[] = {
    {"node", static_cast<int>(LayoutNodeType::Node)},
    {"sprite", static_cast<int>(LayoutNodeType::Sprite)},
    {"label", static_cast<int>(LayoutNodeType::Label)},
    {"button", static_cast<int>(LayoutNodeType::Button)},
    {"checkbox", static_cast<int>(LayoutNodeType::CheckBox)},
    {"loadingbar", static_cast<int>(LayoutNodeType::LoadingBar)},
    {"scrollview", static_cast<int>(LayoutNodeType::ScrollView)},
    {"particle", static_cast<int>(LayoutNodeType::Particle)},
    {"colorlayer", static_cast<int>(LayoutNodeType::ColorLayer)},
    {"layout", static_cast<int>(LayoutNodeType::Layout)},
};
// Building a label casts these numbers straight to TextHAlignment and TextVAlignment, so they must
// agree with those enums.
const NamedValue H_ALIGN[] = {{"left", 0}, {"center", 1}, {"right", 2}};
const NamedValue V_ALIGN[] = {{"top", 0}, {"center", 1}, {"bottom", 2}};
const NamedValue BAR_DIRECTION[] = {{"left", 0}, {"right", 1}};
// Cast to ScrollView::Direction when the node is built, so the numbers must follow that enum.
const NamedValue SCROLL_DIRECTION[] = {{"none", 0}, {"vertical", 1}, {"horizontal", 2}, {"both", 3}};
const NamedValue PROPERTIES[] = {
    {"position", static_cast<int>(TimelineProperty::Position)},
    {"scale", static_cast<int>(TimelineProperty::Scale)},
    {"rotation", static_cast<int>(TimelineProperty::Rotation)},
    {"opacity", static_cast<int>(TimelineProperty::Opacity)},
    {"visible", static_cast<int>(TimelineProperty::Visible)},
    {"frame", static_cast<int>(TimelineProperty::Frame)},
};
const NamedValue EASES[] = {
    {"linear", static_cast<int>(KeyframeEase::Linear)},     {"constant", static_cast<int>(KeyframeEase::Constant)},
    {"sineIn", static_cast<int>(KeyframeEase::SineIn)},     {"sineOut", static_cast<int>(KeyframeEase::SineOut)},
    {"sineInOut", static_cast<int>(KeyframeEase::SineInOut)}, {"quadIn", static_cast<int>(KeyframeEase::QuadIn)},
    {"quadOut", static_cast<int>(KeyframeEase::QuadOut)},   {"quadInOut", static_cast<int>(KeyframeEase::QuadInOut)},
    {"backOut", static_cast<int>(KeyframeEase::BackOut)},
};

// Takes the row count from the array's type, so a table can grow without a count to keep in step.
template <std::size_t N>
void readChoice(FieldReader& r, const char* key, const NamedValue (&choices)[N], int& out) {
    readChoice(r, key, choices, N, out);
}

// Bound on rotations, in degrees either way, for nodes and for rotation keys.
constexpr float BIG = 1.0e7f;

// Fills `out` with one entry, then its children, depth first. `out` should be freshly made,
// because fields that belong to other types are not touched and keep their defaults. `place` is
// the entry's path for messages; `depth` is 0 for the root.
bool parseNode(const rapidjson::Value& value, const std::string& place, int depth, LayoutNodeDesc& out,
               std::string& error) {
    FieldReader r(value, place, error);
    if (!r.ok()) return false;
    // Tested before any field is read, which bounds the recursion here and in the code that later
    // walks the tree. With the root at 0 and a limit of 64, an entry at depth 64 passes and one at
    // 65 fails.
    if (depth > LAYOUT_MAX_DEPTH) {
        r.fail("children", "nested deeper than " + std::to_string(LAYOUT_MAX_DEPTH) + " levels");
        return false;
    }
    int type = static_cast<int>(LayoutNodeType::Node);
    // An unknown type leaves Node in place and the reads below still run; the ok() test after the
    // switch turns the failure into a false return.
    readChoice(r, "type", NODE_TYPES, type);
    out.type = static_cast<LayoutNodeType>(type);
    r.readString("name", out.name);
    // -1 means no tag: building sets a tag only from 0 up.
    r.readInt("tag", out.tag, -1, 1 << 30);
    r.readVec2("position", out.position);
    r.readVec2("anchor", out.anchor);
    // Without a size in the file, building leaves the node the size it was created with, such as a
    // nested layout's own.
    r.readSize("size", out.size, &out.hasSize);
    r.readScale("scale", out.scaleX, out.scaleY);
    r.readFloat("rotation", out.rotation, -BIG, BIG);
    // The range lets the later cast to an 8-bit opacity keep the value.
    r.readInt("opacity", out.opacity, 0, 255);
    r.readColor3("color", out.color);
    r.readBool("visible", out.visible);
    r.readInt("z", out.z, -(1 << 30), 1 << 30);
    // The flag tells an empty text from an absent field: with "custom" given as "", building still
    // attaches the data.
    if (r.has("custom")) {
        r.readString("custom", out.customProperty);
        out.hasCustomProperty = true;
    }

    switch (out.type) {
        case LayoutNodeType::Sprite:
            // "file" wins when both fields are given, and "frame" is then not read. Either name
            // lands in the same member, so frameIsFile must be set for building to pick the right
            // way to load it.
            if (r.has("file")) {
                r.readString("file", out.frame);
                out.frameIsFile = true;
            } else {
                r.readString("frame", out.frame);
            }
            r.readBool("flipX", out.flipX);
            r.readBool("flipY", out.flipY);
            r.readBool("additive", out.additive);
            break;
        case LayoutNodeType::Label:
            r.readString("text", out.text);
            r.readString("font", out.font);
            r.readFloat("fontSize", out.fontSize, 0.0f, 10000.0f);
            readChoice(r, "align", H_ALIGN, out.hAlign);
            readChoice(r, "valign", V_ALIGN, out.vAlign);
            r.readColor4("textColor", out.textColor);
            break;
        case LayoutNodeType::Button:
            r.readString("normal", out.frame);
            r.readString("pressed", out.pressedFrame);
            r.readString("disabled", out.disabledFrame);
            r.readString("title", out.text);
            r.readString("font", out.font);
            r.readFloat("fontSize", out.fontSize, 0.0f, 10000.0f);
            r.readColor4("textColor", out.textColor);
            r.readBool("enabled", out.enabled);
            break;
        case LayoutNodeType::CheckBox:
            r.readString("background", out.frame);
            r.readString("cross", out.crossFrame);
            r.readBool("selected", out.selected);
            r.readBool("enabled", out.enabled);
            break;
        case LayoutNodeType::LoadingBar: {
            r.readString("frame", out.frame);
            r.readFloat("percent", out.percent, 0.0f, 100.0f);
            int direction = 0;
            readChoice(r, "direction", BAR_DIRECTION, direction);
            out.fillFromRight = direction == 1;
            break;
        }
        case LayoutNodeType::ScrollView:
            readChoice(r, "direction", SCROLL_DIRECTION, out.scrollDirection);
            r.readSize("innerSize", out.innerSize);
            r.readBool("enabled", out.enabled);
            break;
        case LayoutNodeType::Particle:
            r.requireString("file", out.file);
            r.readBool("autoRemove", out.autoRemove);
            break;
        case LayoutNodeType::ColorLayer:
            r.readColor4("fill", out.fill);
            break;
        case LayoutNodeType::Layout:
            r.requireString("file", out.file);
            // Only the name is kept here. Whether the nested file has such an animation shows when
            // the tree is built, and an unknown name fails that build.
            r.readString("play", out.playAnimation);
            r.readBool("loop", out.playLoop);
            break;
        case LayoutNodeType::Node:
            break;
    }
    const rapidjson::Value* children = r.array("children");
    // Must come before the null test: a null list counts as "no children" only while the reader is
    // ok.
    if (!r.ok()) return false;
    if (!children) return true;
    // Sized up front so that each child is parsed in place; the recursion grows only the child's
    // own list, so the reference to it stays valid.
    out.children.resize(children->Size());
    for (unsigned i = 0; i < children->Size(); ++i) {
        // Indexes count from 0: the third child of the root is "root.children[2]", spelt as
        // LayoutPlace spells it for build errors.
        if (!parseNode((*children)[i], place + ".children[" + std::to_string(i) + "]", depth + 1, out.children[i],
                       error)) {
            return false;
        }
    }
    return true;
}

// Reads one key of a track. The track's property decides which member of the key takes "value";
// the other value members keep their defaults.
bool parseKeyframe(const rapidjson::Value& value, const std::string& place, TimelineProperty property, Keyframe& key,
                   std::string& error) {
    FieldReader r(value, place, error);
    r.readInt("frame", key.frame, 0, LAYOUT_MAX_FRAME);
    // 0 is both a valid frame and the default, so a key without a frame would otherwise pass as
    // one at frame 0.
    if (r.ok() && !r.has("frame")) r.fail("frame", "missing");
    int ease = static_cast<int>(KeyframeEase::Linear);
    readChoice(r, "ease", EASES, ease);
    key.ease = static_cast<KeyframeEase>(ease);
    if (r.ok() && !r.has("value")) r.fail("value", "missing");
    switch (property) {
        case TimelineProperty::Position: r.readVec2("value", key.vec); break;
        case TimelineProperty::Scale: r.readScale("value", key.vec.x, key.vec.y); break;
        case TimelineProperty::Rotation: r.readFloat("value", key.number, -BIG, BIG); break;
        case TimelineProperty::Opacity: r.readFloat("value", key.number, 0.0f, 255.0f); break;
        case TimelineProperty::Visible: r.readBool("value", key.flag); break;
        case TimelineProperty::Frame: r.readString("value", key.text); break;
    }
    return r.ok();
}

// On failure `out` may be left partly filled; parseLayout then drops it.
bool parseTimeline(const rapidjson::Value& value, TimelineData& out, std::string& error) {
    FieldReader r(value, "timeline", error);
    // The lower bounds here and for the speed keep a file from giving zero or a negative value.
    r.readFloat("fps", out.framesPerSecond, 1.0f, 1000.0f);
    r.readFloat("speed", out.speed, 0.001f, 1000.0f);
    // Kept apart from the value: a given duration of 0 is a real limit, while an absent one is
    // worked out at the end.
    bool hasDuration = r.has("duration");
    r.readInt("duration", out.durationFrames, 0, LAYOUT_MAX_FRAME);
    const rapidjson::Value* animations = r.array("animations");
    const rapidjson::Value* tracks = r.array("tracks");
    if (!r.ok()) return false;

    int lastFrame = 0;
    std::set<std::string> names;
    for (unsigned i = 0; animations && i < animations->Size(); ++i) {
        AnimationInfo info;
        FieldReader a((*animations)[i], "timeline.animations[" + std::to_string(i) + "]", error);
        a.requireString("name", info.name);
        a.readInt("start", info.startFrame, 0, LAYOUT_MAX_FRAME);
        a.readInt("end", info.endFrame, 0, LAYOUT_MAX_FRAME);
        // Both default to 0, so without this test an entry lacking them would pass as the range 0
        // to 0.
        if (a.ok() && (!a.has("start") || !a.has("end"))) a.fail("end", "start and end frames are required");
        // Equal frames are allowed and make an animation of a single frame.
        if (a.ok() && info.endFrame < info.startFrame) a.fail("end", "ends before it starts");
        // findAnimation returns the first match, so a second entry of the same name could never be
        // reached.
        if (a.ok() && !names.insert(info.name).second) a.fail("name", "\"" + info.name + "\" is named twice");
        // The duration itself is still inside: with 90, an end of 90 passes and 91 fails.
        if (a.ok() && hasDuration && info.endFrame > out.durationFrames) a.fail("end", "lies past the duration");
        if (!a.ok()) return false;
        lastFrame = std::max(lastFrame, info.endFrame);
        out.animations.push_back(std::move(info));
    }
    for (unsigned i = 0; tracks && i < tracks->Size(); ++i) {
        const std::string place = "timeline.tracks[" + std::to_string(i) + "]";
        FieldReader t((*tracks)[i], place, error);
        TimelineTrack track;
        t.readString("node", track.node);
        // -1 is no TimelineProperty, as those count from 0, so it still being there means the
        // field was absent.
        int property = -1;
        readChoice(t, "property", PROPERTIES, property);
        if (t.ok() && property < 0) t.fail("property", "missing");
        const rapidjson::Value* keys = t.array("keys");
        if (t.ok() && (!keys || keys->Size() == 0)) t.fail("keys", "a track needs at least one key");
        // The cast and the uses of `keys` below rely on this return: past it the property is a
        // known one and the list is neither null nor empty.
        if (!t.ok()) return false;
        track.property = static_cast<TimelineProperty>(property);
        track.keys.resize(keys->Size());
        for (unsigned k = 0; k < keys->Size(); ++k) {
            if (!parseKeyframe((*keys)[k], place + ".keys[" + std::to_string(k) + "]", track.property, track.keys[k],
                               error)) {
                return false;
            }
            // Written into `error` directly, because the key's own reader ended with
            // parseKeyframe.
            if (hasDuration && track.keys[k].frame > out.durationFrames) {
                error = place + ".keys[" + std::to_string(k) + "].frame: lies past the duration";
                return false;
            }
            lastFrame = std::max(lastFrame, track.keys[k].frame);
        }
        // A file may list keys in any order. Frames 20, 0, 20 become 0, 20, 20 with the two 20s in
        // file order. Sorting waits until the keys are checked, so the index in a message is the
        // one in the file.
        std::stable_sort(track.keys.begin(), track.keys.end(),
                         [](const Keyframe& x, const Keyframe& y) { return x.frame < y.frame; });
        out.tracks.push_back(std::move(track));
    }
    // The timeline then ends at the last frame in use: an animation ending at 30 and a key at 45
    // give 45, and an empty timeline gives 0.
    if (!hasDuration) out.durationFrames = lastFrame;
    return true;
}

}  // namespace

// Searches in file order and gives null for an unknown name. The pointer leads into `animations`,
// so it holds only while that list is unchanged.
const AnimationInfo* TimelineData::findAnimation(const std::string& name) const {
    for (const AnimationInfo& info : animations) {
        if (info.name == name) return &info;
    }
    return nullptr;
}

// Success replaces the whole of `out`, logicalName included, so a loader has to set that name
// after the call, as readLayout does.
bool parseLayout(const std::string& text, LayoutData& out, std::string& error) {
    rapidjson::Document doc;
    if (!assetjson::parse(text, doc, error)) return false;
    FieldReader top(doc, "layout", error);
    const rapidjson::Value* root = top.object("root");
    const rapidjson::Value* timeline = top.object("timeline");
    if (top.ok() && !root) top.fail("root", "missing");
    if (!top.ok()) return false;

    LayoutData parsed;
    if (!parseNode(*root, "root", 0, parsed.root, error)) return false;
    // Building makes the root a LayoutNode whatever its type says, while addChildren casts by
    // type: a "scrollview" root would be cast to a class it is not.
    if (parsed.root.type != LayoutNodeType::Node) {
        error = "root.type: the root of a layout is a plain node";
        return false;
    }
    // Made even when the file has no timeline, so that a LayoutNode can create its Timeline from
    // it without a null check.
    auto data = std::make_shared<TimelineData>();
    if (timeline && !parseTimeline(*timeline, *data, error)) return false;
    // Has to run after the keys are sorted, since each hold belongs to a key by position, and
    // before the move below, after which the data is const.
    prepareTimeline(*data);
    parsed.timeline = std::move(data);
    out = std::move(parsed);
    return true;
}

}  // namespace sugar
