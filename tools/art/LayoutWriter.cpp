/*
 * Builds a layout file as text: the shorthands make nodes, the writer places animations one after
 * another on a shared timeline, and json() prints the tree, the animation ranges and the tracks.
 * Node-specific members and key values travel as ready-made JSON fragments that are inserted
 * unchanged, so whoever supplies them must format them correctly. Animations have to be added in
 * playing order, because each one starts where the running cursor stands.
 */
#include "LayoutWriter.h"

#include "Output.h"

namespace art {

std::string num(double v) { return jsonNumber(v); }
std::string vec(double x, double y) {
    std::string out = "[";
    out += num(x);
    out += ", ";
    out += num(y);
    out += ']';
    return out;
}

LNode group(const std::string& name, double x, double y) {
    LNode n;
    n.name = name;
    n.x = x;
    n.y = y;
    return n;
}

LNode sprite(const std::string& name, const std::string& frame, double x, double y, double scale) {
    LNode n = group(name, x, y);
    n.type = "sprite";
    n.scale = scale;
    // This assigns `fields`, so further members must be appended afterwards, each with its leading
    // comma, as tinted() does.
    n.fields = ", \"frame\": " + jsonString(frame);
    return n;
}

LNode tinted(const std::string& name, const std::string& frame, int r, int g, int b, double scale, bool additive) {
    LNode n = sprite(name, frame, 0, 0, scale);
    n.fields += ", \"color\": [" + std::to_string(r) + ", " + std::to_string(g) + ", " + std::to_string(b) + "]";
    if (additive) n.fields += ", \"additive\": true";
    return n;
}

LNode label(const std::string& name, const std::string& text, double fontSize) {
    LNode n = group(name);
    n.type = "label";
    n.fields = ", \"text\": " + jsonString(text) + ", \"font\": \"Font/fnt_common.fnt\", \"fontSize\": " + num(fontSize) +
               ", \"align\": \"center\", \"valign\": \"center\"";
    return n;
}

LNode particle(const std::string& name, const std::string& file) {
    LNode n = group(name);
    n.type = "particle";
    n.fields = ", \"file\": " + jsonString(file);
    return n;
}

void LayoutWriter::animation(const std::string& name, int frames, std::vector<LTrack> tracks) {
    // Animations of 30 and then 20 frames occupy 0 to 30 and 31 to 51, both ends included.
    anims_.push_back({name, cursor_, cursor_ + frames});
    for (LTrack& t : tracks) {
        // Only keys passed in here are shifted; those given to addTrack() are already absolute and
        // stay as they are.
        for (LKey& k : t.keys) k.frame += cursor_;
        tracks_.push_back(std::move(t));
    }
    // One frame between animations, so the last key of one and the first of the next never
    // share a frame (the later would win at the end of the earlier).
    cursor_ += frames + 1;
}

// The first match wins if a name was added twice. An animation that really starts at 0 gives the
// same answer as an unknown name.
int LayoutWriter::startOf(const std::string& name) const {
    for (const Anim& a : anims_) {
        if (a.name == name) return a.start;
    }
    return 0;
}

namespace {

// Members equal to LNode's defaults are left out, so a change to those defaults changes what an
// omitted member stands for. The type is always written first, which lets every later member,
// including the raw `fields`, begin with a comma.
void writeNode(const LNode& n, const std::string& indent, std::string& out) {
    out += indent + "{\"type\": " + jsonString(n.type);
    if (!n.name.empty()) out += ", \"name\": " + jsonString(n.name);
    if (n.x != 0 || n.y != 0) out += ", \"position\": " + vec(n.x, n.y);
    if (n.scale != 1) out += ", \"scale\": " + num(n.scale);
    if (n.rotation != 0) out += ", \"rotation\": " + num(n.rotation);
    if (n.opacity != 255) out += ", \"opacity\": " + std::to_string(n.opacity);
    if (!n.visible) out += ", \"visible\": false";
    if (n.z != 0) out += ", \"z\": " + std::to_string(n.z);
    out += n.fields;
    if (!n.children.empty()) {
        out += ", \"children\": [\n";
        for (std::size_t i = 0; i < n.children.size(); ++i) {
            writeNode(n.children[i], indent + "  ", out);
            out += i + 1 < n.children.size() ? ",\n" : "\n";
        }
        out += indent + "]";
    }
    out += "}";
}

}  // namespace

std::string LayoutWriter::json() const {
    std::string out = "{\n\"root\":\n";
    writeNode(root, "  ", out);
    // The last animation's end is used rather than the cursor, which is already one frame further:
    // 51 instead of 52 for animations of 30 and 20 frames. Keys from addTrack() do not lengthen
    // it.
    const int duration = anims_.empty() ? 0 : anims_.back().end;
    out += ",\n\"timeline\": {\"fps\": 60, \"duration\": " + std::to_string(duration) + ",\n  \"animations\": [";
    for (std::size_t i = 0; i < anims_.size(); ++i) {
        out += std::string(i ? ", " : "") + "{\"name\": " + jsonString(anims_[i].name) +
               ", \"start\": " + std::to_string(anims_[i].start) + ", \"end\": " + std::to_string(anims_[i].end) + "}";
    }
    out += "],\n  \"tracks\": [";
    // Tracks keep the order in which they were added, whether through animation() or addTrack().
    for (std::size_t i = 0; i < tracks_.size(); ++i) {
        const LTrack& t = tracks_[i];
        out += std::string(i ? "," : "") + "\n    {\"node\": " + jsonString(t.node) + ", \"property\": " +
               jsonString(t.property) + ", \"keys\": [";
        for (std::size_t k = 0; k < t.keys.size(); ++k) {
            out += std::string(k ? ", " : "") + "{\"frame\": " + std::to_string(t.keys[k].frame) +
                   ", \"value\": " + t.keys[k].value;
            // A linear key carries no ease member at all.
            if (!t.keys[k].ease.empty()) out += ", \"ease\": " + jsonString(t.keys[k].ease);
            out += "}";
        }
        out += "]}";
    }
    out += "\n  ]}\n}\n";
    return out;
}

}  // namespace art
