// A small builder for layout files of our JSON format: a node tree and named animations laid
// one after another on a 60 frames-per-second timeline, each with keyframe tracks on named
// nodes. Keys are given relative to the animation's start frame.
#pragma once

#include <string>
#include <vector>

namespace art {

struct LNode {
    std::string type = "node";
    std::string name;
    std::string fields;  // extra JSON members of this node, already formatted (", \"frame\": ...")
    double x = 0, y = 0;
    double scale = 1;
    double rotation = 0;
    int opacity = 255;
    bool visible = true;
    int z = 0;
    std::vector<LNode> children;

    LNode& add(LNode child) {
        children.push_back(std::move(child));
        return children.back();
    }
};

// Node shorthands; frames are atlas frame names.
LNode group(const std::string& name, double x = 0, double y = 0);
LNode sprite(const std::string& name, const std::string& frame, double x = 0, double y = 0, double scale = 1);
LNode tinted(const std::string& name, const std::string& frame, int r, int g, int b, double scale = 1, bool additive = true);
LNode label(const std::string& name, const std::string& text, double fontSize);
LNode particle(const std::string& name, const std::string& file);

struct LKey {
    int frame;
    std::string value;  // JSON value
    std::string ease;   // "" linear
};

struct LTrack {
    std::string node;
    std::string property;
    std::vector<LKey> keys;
};

std::string num(double v);
std::string vec(double x, double y);

class LayoutWriter {
public:
    LNode root;

    // Appends an animation of `frames` frames after the previous one.
    void animation(const std::string& name, int frames, std::vector<LTrack> tracks);
    // A track in absolute frames (for state that several animations key).
    void addTrack(LTrack track) { tracks_.push_back(std::move(track)); }
    // The start frame of an animation added before; 0 when there is none.
    int startOf(const std::string& name) const;
    // The file's JSON text.
    std::string json() const;

private:
    struct Anim {
        std::string name;
        int start, end;
    };
    std::vector<Anim> anims_;
    std::vector<LTrack> tracks_;
    int cursor_ = 0;
};

}  // namespace art
