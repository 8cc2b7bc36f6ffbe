// Every effect layout the game loads and the particle descriptions, built from the sprites of
// the atlases. Pieces have "spawn" (a pop-in) and a calm "normal" loop plus the animations their
// code plays; one-shot effects have "animation0" spanning the whole timeline, so playing the
// named animation or the whole file gives the same result and duration.
#include "Effects.h"

#include <cmath>
#include <functional>
#include <map>
#include <string>

#include "LayoutWriter.h"
#include "Output.h"
#include "Paint.h"

namespace art {

namespace {

const std::string C = "images/plist/img_candy/";
const std::string FX = "images/plist/img_effect/";
constexpr double kCellUnits = 75.0;  // one board cell in design units

struct Tint {
    int r, g, b;
};

Tint tintOf(int colorIndex) {
    const Rgb c = lighter(pieceTint(colorIndex), 0.25);
    return {int(c.r * 255 + 0.5), int(c.g * 255 + 0.5), int(c.b * 255 + 0.5)};
}

LKey key(int frame, double value, const std::string& ease = "") { return {frame, num(value), ease}; }
LKey key2(int frame, double x, double y, const std::string& ease = "") { return {frame, vec(x, y), ease}; }
LKey keyFlag(int frame, bool flag) { return {frame, flag ? "true" : "false", ""}; }

LTrack track(const std::string& node, const std::string& property, std::vector<LKey> keys) {
    return {node, property, std::move(keys)};
}

// Some pieces' layouts are drawn for a bigger cell than the board's 75 units and scaled down by
// the piece (planes 122, padlocks, buttons and chains 90): their content sits in a holder that
// scales one picture cell up to that size, so every piece fills its square alike.
LNode& designCell(LayoutWriter& w, double cellUnits) {
    LNode& holder = w.root.add(group("design"));
    holder.scale = cellUnits / kCellUnits;
    return holder;
}

// The pop-in of a piece entering the board and its calm idle loop.
void pieceAnimations(LayoutWriter& w, const std::string& content = "content") {
    w.animation("spawn", 14,
                {track(content, "scale", {key(0, 0.2), key(10, 1.08, "sineOut"), key(14, 1.0)}),
                 track(content, "opacity", {key(0, 0), key(6, 255)})});
    w.animation("normal", 60, {track(content, "scale", {key(0, 1.0), key(60, 1.0)})});
}

// A burst of `count` sprites flying out from the centre and fading, with a white flash.
void burst(LayoutWriter& w, LNode& holder, const std::string& frame, Tint t, int count, double distance, int frames,
           std::vector<LTrack>& tracks, double scale = 1.0) {
    LNode flash = tinted("flash", FX + "flash.png", 255, 255, 255, 0.2);
    holder.add(flash);
    tracks.push_back(track("flash", "scale", {key(0, 0.3), key(frames / 3, 1.4 * scale, "quadOut"), key(frames, 1.6 * scale)}));
    tracks.push_back(track("flash", "opacity", {key(0, 255), key(frames, 0, "quadIn")}));
    for (int i = 0; i < count; ++i) {
        const std::string name = "bit" + std::to_string(i);
        LNode bit = sprite(name, frame, 0, 0, 0.6 * scale);
        // White leaves a picture its own colours; effect sprites are white and take the tint.
        if (t.r != 255 || t.g != 255 || t.b != 255) {
            bit.fields += ", \"color\": [" + std::to_string(t.r) + ", " + std::to_string(t.g) + ", " + std::to_string(t.b) + "]";
        }
        holder.add(bit);
        const double a = i * 2 * M_PI / count + 0.3;
        const double d = distance * (0.8 + 0.25 * (i % 3));
        tracks.push_back(track(name, "position", {key2(0, 0, 0), key2(frames, d * std::cos(a), d * std::sin(a), "quadOut")}));
        tracks.push_back(track(name, "rotation", {key(0, 0), key(frames, (i % 2 ? 1 : -1) * 200.0)}));
        tracks.push_back(track(name, "opacity", {key(0, 255), key(frames * 2 / 3, 220), key(frames, 0)}));
        tracks.push_back(track(name, "scale", {key(0, 1.0 * scale), key(frames, 0.4 * scale)}));
    }
    (void)w;
}

std::map<std::string, std::string> buildLayouts() {
    std::map<std::string, std::string> files;
    auto put = [&files](const std::string& name, const LayoutWriter& w) { files["effect/" + name + ".csb"] = w.json(); };

    for (int i = 0; i < 6; ++i) {
        const std::string n = std::to_string(i);
        const Tint t = tintOf(i);
        {  // plain piece
            LayoutWriter w;
            w.root.add(group("content")).add(sprite("candy", C + "block_" + n + ".png"));
            pieceAnimations(w);
            put("normal_" + n, w);
        }
        for (int vertical = 0; vertical <= 1; ++vertical) {  // line pieces glow softly
            LayoutWriter w;
            LNode& content = w.root.add(group("content"));
            LNode glowNode = tinted("glow", FX + "flash.png", t.r, t.g, t.b, 0.9);
            glowNode.opacity = 90;
            content.add(glowNode);
            content.add(sprite("candy", C + (vertical ? "block_vert_" : "block_hori_") + n + ".png"));
            pieceAnimations(w);
            w.animation("shine", 60, {track("glow", "opacity", {key(0, 90), key(30, 200, "sineInOut"), key(60, 90, "sineInOut")})});
            put((vertical ? "vert_" : "hori_") + n, w);
        }
        {  // time bomb: clock face and the count
            LayoutWriter w;
            LNode& content = w.root.add(group("content"));
            content.add(sprite("candy", C + "timeBomb_" + n + ".png"));
            LNode count = label("lbl", "", 40);
            count.y = 1;
            content.add(count);
            pieceAnimations(w);
            put("timeBomb_" + n, w);
        }
        {  // explosion of a plain piece: shards of its own shape, 0.3 s
            LayoutWriter w;
            std::vector<LTrack> tracks;
            (void)t;
            burst(w, w.root, FX + "shard_" + n + ".png", {255, 255, 255}, 8, 60, 18, tracks);
            w.animation("animation0", 18, tracks);
            put("explode_simple_" + n, w);
        }
        {  // a plane taking off: it lifts, turns and leaves from "plane_flying1"
            LayoutWriter w;
            LNode& plane = w.root.add(group("plane_flying1"));
            plane.add(sprite("body", C + "plane" + std::to_string(i + 1) + ".png", 0, 0, 122.0 / kCellUnits));
            std::vector<LTrack> tracks = {
                track("plane_flying1", "position", {key2(0, 0, 0), key2(30, 0, 40, "quadOut")}),
                track("plane_flying1", "rotation", {key(0, 0), key(30, 360, "quadInOut")}),
                track("plane_flying1", "scale", {key(0, 1.0), key(15, 1.25), key(30, 1.0)})};
            burst(w, w.root, FX + "smoke.png", {255, 255, 255}, 6, 70, 30, tracks, 0.8);
            w.animation("animation0", 30, tracks);
            put("explode_plane_" + n, w);
        }
    }
    {  // bomb: the code sets the wrapped sweet of the colour on "candy"; the spark flickers
        LayoutWriter w;
        LNode& content = w.root.add(group("content"));
        content.add(sprite("candy", C + "block_bomb_0.png"));
        LNode spark = tinted("spark", FX + "spark.png", 255, 250, 200, 0.5);
        spark.x = 19;
        spark.y = 34;
        content.add(spark);
        pieceAnimations(w);
        w.animation("fuse", 30, {track("spark", "scale", {key(0, 0.4), key(15, 0.65), key(30, 0.4)})});
        put("bomb_new", w);
    }
    {  // plane piece: "body" inside "body" shows the plane of the colour
        LayoutWriter w;
        designCell(w, 122).add(group("content")).add(group("body")).add(sprite("body", C + "plane1.png"));
        pieceAnimations(w);
        put("plane", w);
    }
    {  // rainbow: turns slowly so it catches the eye
        LayoutWriter w;
        w.root.add(group("content")).add(sprite("candy", C + "rainbow.png"));
        w.animation("spawn", 14, {track("content", "scale", {key(0, 0.2), key(10, 1.08, "sineOut"), key(14, 1.0)})});
        w.animation("normal", 240, {track("candy", "rotation", {key(0, 0), key(240, 360)})});
        put("rainbow", w);
    }
    {  // padlock
        LayoutWriter w;
        designCell(w, 90).add(group("content")).add(sprite("lock", C + "padlock/ColorLock_1.png"));
        pieceAnimations(w);
        w.animation("explode", 24, {track("content", "scale", {key(0, 1), key(24, 1.6, "quadOut")}),
                                    track("content", "opacity", {key(0, 255), key(24, 0)})});
        put("padlock", w);
    }
    for (int v = 1; v <= 2; ++v) {  // drops: collectables that sway at each turn
        LayoutWriter w;
        w.root.add(group("content")).add(sprite("candy", C + "drop_" + std::to_string(v) + ".png"));
        pieceAnimations(w);
        w.animation("toggle", 20, {track("content", "rotation", {key(0, 0), key(5, -12), key(15, 12), key(20, 0)})});
        put("drop" + std::to_string(v), w);
    }
    {  // fireplace: its flame "icon" replaces the picture when it is hit
        LayoutWriter w;
        LNode& content = w.root.add(group("content"));
        content.add(sprite("candy", C + "fireplace.png"));
        // A small fire in the hearth; the piece shows its own big flame ("icon") when hit.
        content.add(sprite("hearth", C + "fire_flame.png", 0, -6, 0.5));
        pieceAnimations(w);
        w.animation("toggle", 20, {track("hearth", "scale", {key(0, 0.5), key(10, 0.7), key(20, 0.5)})});
        w.animation("fire", 30, {track("hearth", "scale", {key(0, 0.8), key(15, 1.0), key(30, 0.8)})});
        put("fireplace", w);
    }
    {  // key bag
        LayoutWriter w;
        w.root.add(group("content")).add(sprite("candy", C + "keybag.png"));
        pieceAnimations(w);
        w.animation("explode", 20, {track("content", "scale", {key(0, 1), key(8, 1.2), key(20, 1)})});
        put("keybag", w);
    }
    {  // crown: open (counts) and closed under its dome
        LayoutWriter w;
        LNode& content = w.root.add(group("content"));
        content.add(sprite("open", C + "crown_open.png"));
        LNode closed = sprite("closed", C + "crown_closed.png");
        closed.visible = false;
        content.add(closed);
        // Every track runs through the whole timeline, so the dome's state is keyed where each
        // animation leaves it: open from the start, closed after "hide", open again to explode.
        pieceAnimations(w);
        w.animation("show", 12, {track("content", "scale", {key(0, 1), key(6, 1.15), key(12, 1)})});
        w.animation("hide", 12, {track("content", "scale", {key(0, 1), key(6, 0.9), key(12, 1)})});
        w.animation("explode", 24, {track("content", "scale", {key(0, 1), key(24, 1.5, "quadOut")}),
                                    track("content", "opacity", {key(0, 255), key(24, 0)})});
        w.addTrack(track("closed", "visible", {keyFlag(0, false), keyFlag(w.startOf("show"), true),
                                               keyFlag(w.startOf("show") + 12, false), keyFlag(w.startOf("hide"), true),
                                               keyFlag(w.startOf("explode"), false)}));
        put("crown", w);
    }
    {  // crystal: closed, opened by a first hit
        LayoutWriter w;
        LNode& content = w.root.add(group("content"));
        content.add(sprite("closed", C + "crystal_closed.png"));
        LNode open = sprite("open", C + "crystal_open.png");
        open.visible = false;
        content.add(open);
        pieceAnimations(w);
        w.animation("show", 12, {track("content", "scale", {key(0, 1), key(6, 1.15), key(12, 1)})});
        w.animation("hide", 12, {track("content", "scale", {key(0, 1), key(6, 0.9), key(12, 1)})});
        const int show = w.startOf("show"), hide = w.startOf("hide");
        w.addTrack(track("open", "visible", {keyFlag(0, false), keyFlag(show, true), keyFlag(hide, false)}));
        w.addTrack(track("closed", "visible", {keyFlag(0, true), keyFlag(show, false), keyFlag(hide, true)}));
        put("crystal", w);
    }
    {  // lamp: dark until lit, then it glows
        LayoutWriter w;
        LNode& content = w.root.add(group("content"));
        content.add(sprite("off", C + "lamp_off.png"));
        LNode on = sprite("on", C + "lamp_on.png");
        on.visible = false;
        content.add(on);
        pieceAnimations(w);
        w.animation("turn_on", 40, {track("on", "scale", {key(0, 1.0), key(20, 1.06), key(40, 1.0)})});
        const int lit = w.startOf("turn_on");
        w.addTrack(track("on", "visible", {keyFlag(0, false), keyFlag(lit, true)}));
        w.addTrack(track("off", "visible", {keyFlag(0, true), keyFlag(lit, false)}));
        put("lamp", w);
    }
    {  // button: four lit parts, "off%d" darkens part %d
        LayoutWriter w;
        LNode& content = designCell(w, 90).add(group("content"));
        content.add(sprite("base", C + "button_base.png"));
        for (int p = 1; p <= 4; ++p) content.add(sprite("part" + std::to_string(p), C + "button_part" + std::to_string(p) + ".png"));
        pieceAnimations(w);
        // Lights go out from the fourth down; laid out in that order, each part's last key holds
        // dark through the animations that follow it and lit before.
        for (int p = 4; p >= 1; --p) {
            const std::string part = "part" + std::to_string(p);
            w.animation("off" + std::to_string(p), 12, {track(part, "opacity", {key(0, 255), key(12, 0)})});
        }
        put("button", w);
    }
    {  // the line between two linked buttons
        LayoutWriter w;
        w.root.add(sprite("line", C + "button_line.png"));
        for (int k = 1; k <= 2; ++k) {
            w.animation("explode" + std::to_string(k), 18,
                        {track("line", "scale", {key2(0, 1, 1), key2(18, k == 1 ? 1.4 : 0.2, 1.6)}),
                         track("line", "opacity", {key(0, 255), key(18, 0)})});
        }
        put("button_line", w);
    }
    for (int k = 1; k <= 2; ++k) {
        LayoutWriter w;
        std::vector<LTrack> tracks;
        burst(w, w.root, FX + "spark.png", {255, 230, 120}, 4 + 2 * k, 50, 24, tracks);
        w.animation("animation0", 24, tracks);
        put("explode_button_" + std::to_string(k), w);
    }
    {  // chain cover: "x" horizontal, "y" vertical run of links
        LayoutWriter w;
        LNode& content = designCell(w, 90).add(group("content"));
        content.add(sprite("x", C + "chain_x.png"));
        LNode y = sprite("y", C + "chain_y.png");
        y.visible = false;
        content.add(y);
        pieceAnimations(w);
        w.animation("hit", 12, {track("content", "position", {key2(0, 0, 0), key2(3, -4, 0), key2(6, 4, 0), key2(12, 0, 0)})});
        w.animation("explode", 20, {track("content", "scale", {key(0, 1), key(20, 1.4)}),
                                    track("content", "opacity", {key(0, 255), key(20, 0)})});
        put("chain", w);
    }
    for (int vertical = 0; vertical <= 1; ++vertical) {
        LayoutWriter w;
        w.root.add(sprite("link", C + (vertical ? "chain_link_v.png" : "chain_link_h.png")));
        w.animation("hit", 12, {track("link", "scale", {key(0, 1), key(6, 1.2), key(12, 1)})});
        w.animation("explode", 20, {track("link", "scale", {key(0, 1), key(20, 1.5)}), track("link", "opacity", {key(0, 255), key(20, 0)})});
        put(vertical ? "chain_link_v" : "chain_link_h", w);
    }
    for (int shape = 1; shape <= 4; ++shape) {  // ground: earth under the pieces
        LayoutWriter w;
        // Ground layouts are drawn at half scale by the board, so the picture is twice a cell.
        w.root.add(group("content")).add(sprite("ground", C + "ground_" + std::to_string(shape) + ".png", 0, 0, 2.0));
        pieceAnimations(w);
        w.animation("explode", 24, {track("content", "scale", {key(0, 1), key(24, 1.3)}),
                                    track("content", "opacity", {key(0, 255), key(24, 0)})});
        put("ground" + std::to_string(shape), w);
    }
    // Big pieces: the board stands the master at the centre of the 2 x 2 squares it covers, so
    // the picture is centred on the piece's own place.
    {
        LayoutWriter w;
        LNode& content = w.root.add(group("content"));
        LNode open = sprite("inside", C + "vault_open.png");
        content.add(open);
        for (int g = 1; g <= 6; ++g) {
            content.add(sprite(std::to_string(g), C + "glod_bar.png", ((g - 1) % 3 - 1) * 34.0, ((g - 1) / 3) * -30.0 + 15, 0.45));
        }
        content.add(sprite("door", C + "vault.png"));
        w.animation("spawn", 14, {track("content", "scale", {key(0, 0.2), key(10, 1.05, "sineOut"), key(14, 1.0)})});
        w.animation("open", 30, {track("door", "scale", {key2(0, 1, 1), key2(30, 0.05, 1, "quadIn")}),
                                 track("door", "position", {key2(0, 0, 0), key2(30, -70, 0, "quadIn")})});
        w.animation("normal", 60, {});
        w.addTrack(track("door", "visible", {keyFlag(0, true), keyFlag(w.startOf("normal"), false)}));
        put("vault", w);
    }
    {
        LayoutWriter w;
        w.root.add(group("content")).add(sprite("cup", C + "block_escape-big.png"));
        pieceAnimations(w);
        put("block_escape-big", w);
    }
    {
        LayoutWriter w;
        LNode& content = w.root.add(group("content"));
        content.add(sprite("shelf", C + "bookshelf.png"));
        for (int b = 1; b <= 5; ++b) {
            const double x = b <= 3 ? (b - 2) * 40.0 : (b - 4.5) * 40.0;
            const double y = b <= 3 ? 31.0 : -31.0;
            content.add(sprite("book" + std::to_string(b), C + "book_" + std::to_string(b - 1) + ".png", x, y, 0.6));
        }
        pieceAnimations(w);
        put("bookshelf", w);
    }
    {
        LayoutWriter w;
        LNode& content = w.root.add(group("content"));
        content.add(sprite("umbrella", C + "umbrella.png"));
        LNode& empty = content.add(group("empty"));
        for (int p = 0; p < 5; ++p) {
            LNode panel = sprite("piece_" + std::to_string(p), C + "umbrella_piece_" + std::to_string(p) + ".png");
            panel.visible = false;
            empty.add(panel);
        }
        pieceAnimations(w);
        w.animation("shake", 24, {track("content", "rotation", {key(0, 0), key(6, -6), key(12, 6), key(18, -3), key(24, 0)})});
        w.animation("hit", 12, {track("content", "scale", {key(0, 1), key(6, 0.95), key(12, 1)})});
        put("umbrella", w);
    }

    // One-shot effects of the special pieces.
    auto oneShot = [&put](const std::string& name, int frames, const std::function<void(LayoutWriter&, std::vector<LTrack>&)>& build) {
        LayoutWriter w;
        std::vector<LTrack> tracks;
        build(w, tracks);
        w.animation("animation0", frames, tracks);
        put(name, w);
    };
    oneShot("convert_special", 24, [](LayoutWriter& w, std::vector<LTrack>& t) {
        w.root.add(tinted("ring", FX + "ring.png", 255, 255, 255, 0.3));
        t.push_back(track("ring", "scale", {key(0, 0.2), key(24, 0.8, "quadOut")}));
        t.push_back(track("ring", "opacity", {key(0, 255), key(24, 0)}));
        burst(w, w.root, FX + "spark.png", {255, 250, 200}, 6, 45, 24, t, 0.7);
    });
    oneShot("timeBomb_bang", 48, [](LayoutWriter& w, std::vector<LTrack>& t) {
        w.root.add(tinted("ring", FX + "ring.png", 255, 90, 60, 0.4));
        t.push_back(track("ring", "scale", {key(0, 0.3), key(48, 3.0, "quadOut")}));
        t.push_back(track("ring", "opacity", {key(0, 255), key(48, 0)}));
        burst(w, w.root, FX + "smoke.png", {120, 110, 110}, 8, 90, 48, t, 1.2);
    });
    // The line sweep: two beams run from the piece to both ends of a row (the vertical sweep
    // turns the whole layout), 0.4 s.
    oneShot("explode_hori_new_frame", 24, [](LayoutWriter& w, std::vector<LTrack>& t) {
        LNode& flash = w.root.add(tinted("flash", FX + "flash.png", 255, 255, 255, 1.0));
        (void)flash;
        for (int s = 0; s < 2; ++s) {
            const std::string n = s ? "beam_left" : "beam_right";
            LNode beam = tinted(n, FX + "beam.png", 255, 250, 220, 1.0);
            beam.rotation = s ? 180 : 0;
            w.root.add(beam);
            t.push_back(track(n, "position", {key2(0, 0, 0), key2(24, (s ? -1 : 1) * 9 * kCellUnits, 0, "quadIn")}));
            t.push_back(track(n, "opacity", {key(0, 255), key(18, 255), key(24, 0)}));
        }
        t.push_back(track("flash", "opacity", {key(0, 255), key(12, 0)}));
        t.push_back(track("flash", "scale", {key2(0, 1, 1), key2(12, 3, 0.6)}));
    });
    // The bomb's shock wave: a ring two squares out, 0.5 s.
    oneShot("explode_bomb_frame", 30, [](LayoutWriter& w, std::vector<LTrack>& t) {
        w.root.add(tinted("ring", FX + "ring.png", 255, 230, 160, 0.3));
        w.root.add(tinted("flash", FX + "flash.png", 255, 255, 255, 0.5));
        t.push_back(track("ring", "scale", {key(0, 0.3), key(24, 2.4, "quadOut")}));
        t.push_back(track("ring", "opacity", {key(0, 255), key(30, 0)}));
        t.push_back(track("flash", "scale", {key(0, 0.5), key(12, 3.5, "quadOut")}));
        t.push_back(track("flash", "opacity", {key(0, 255), key(20, 0)}));
    });
    oneShot("explode_bomb_new", 30, [](LayoutWriter& w, std::vector<LTrack>& t) {
        w.root.add(sprite("candy", C + "block_bomb_0.png"));
        t.push_back(track("candy", "scale", {key(0, 1), key(18, 1.4, "sineOut"), key(30, 0.2)}));
        t.push_back(track("candy", "opacity", {key(0, 255), key(24, 255), key(30, 0)}));
    });
    oneShot("explode_bigplane", 30, [](LayoutWriter& w, std::vector<LTrack>& t) {
        w.root.add(sprite("body", C + "plane1.png", 0, 0, 122.0 / kCellUnits));
        for (int p = 1; p <= 3; ++p) {
            const std::string n = "plane_flying" + std::to_string(p);
            LNode& holder = w.root.add(group(n));
            holder.add(sprite("plane" + std::to_string(p), C + "plane1.png", 0, 0, 122.0 / kCellUnits));
            const double a = (p - 2) * 0.9 + M_PI / 2;
            t.push_back(track(n, "position", {key2(0, 0, 0), key2(30, 60 * std::cos(a), 60 * std::sin(a), "quadOut")}));
            t.push_back(track(n, "rotation", {key(0, 0), key(30, (p - 2) * 50.0)}));
        }
        t.push_back(track("body", "opacity", {key(0, 255), key(12, 0)}));
    });
    // Played at 75 / 122, so drawn that much larger.
    oneShot("explode_by_plane", 18, [](LayoutWriter& w, std::vector<LTrack>& t) {
        burst(w, w.root, FX + "spark.png", {255, 245, 200}, 6, 90, 18, t, 1.5);
    });
    oneShot("explode_rainbow_light_zoo", 18, [](LayoutWriter& w, std::vector<LTrack>& t) {
        w.root.add(tinted("light", FX + "light.png", 255, 240, 255, 1.0));
        t.push_back(track("light", "opacity", {key(0, 255), key(12, 255), key(18, 0)}));
    });
    oneShot("explode_rainbow_light_tail_zoo", 18, [](LayoutWriter& w, std::vector<LTrack>& t) {
        w.root.add(tinted("tail", FX + "spark.png", 255, 255, 255, 0.6));
        t.push_back(track("tail", "rotation", {key(0, 0), key(18, 180)}));
        t.push_back(track("tail", "opacity", {key(0, 255), key(18, 0)}));
    });
    // The rainbow swirl while its beams go out (1.67 s) and the whole-board sweep (2.6 s).
    for (int big = 0; big <= 1; ++big) {
        const int frames = big ? 156 : 100;
        oneShot(big ? "explode_bigrainbow_zoo" : "explode_rainbow", frames, [big, frames](LayoutWriter& w, std::vector<LTrack>& t) {
            for (int i = 0; i < 6; ++i) {
                const Tint c = tintOf(i);
                const std::string n = "ray" + std::to_string(i);
                LNode ray = tinted(n, FX + "beam.png", c.r, c.g, c.b, big ? 1.6 : 0.8);
                ray.rotation = i * 60;
                w.root.add(ray);
                t.push_back(track(n, "rotation", {key(0, i * 60.0), key(frames, i * 60.0 + (big ? 540 : 360))}));
                t.push_back(track(n, "opacity", {key(0, 0), key(12, 220), key(frames - 12, 220), key(frames, 0)}));
            }
            w.root.add(sprite("ball", C + "rainbow.png"));
            t.push_back(track("ball", "scale", {key(0, 1), key(frames / 2, big ? 1.8 : 1.3), key(frames, 0.2)}));
        });
    }
    oneShot("explode_bookshelf", 40, [](LayoutWriter& w, std::vector<LTrack>& t) {
        burst(w, w.root, C + "book_2.png", {255, 255, 255}, 6, 100, 40, t, 0.8);
    });
    // The umbrella opens: it lifts and spins once while a wave runs across the whole board, in
    // the 2.625 s the board waits before the last hit.
    oneShot("explode_umbrella", 158, [](LayoutWriter& w, std::vector<LTrack>& t) {
        w.root.add(tinted("wave", FX + "ring.png", 200, 230, 255, 0.5));
        w.root.add(sprite("umbrella", C + "umbrella.png"));
        t.push_back(track("wave", "scale", {key(0, 0.5), key(150, 9.0, "quadOut")}));
        t.push_back(track("wave", "opacity", {key(0, 255), key(120, 200), key(158, 0)}));
        t.push_back(track("umbrella", "scale", {key(0, 1), key(30, 1.35, "backOut"), key(130, 1.35), key(158, 0.2, "quadIn")}));
        t.push_back(track("umbrella", "rotation", {key(0, 0), key(30, -15), key(100, 345, "sineInOut"), key(130, 360)}));
        t.push_back(track("umbrella", "opacity", {key(0, 255), key(130, 255), key(158, 0)}));
    });
    // Flying bonus coin: the layer moves it; its "particle" child sparkles behind it.
    {
        LayoutWriter w;
        w.root.add(particle("particle", "effect/particle/coin_trail.plist"));
        w.root.add(sprite("coin", "images/plist/UI/coin.png", 0, 0, 0.6));
        w.animation("animation0", 30, {track("coin", "scale", {key2(0, 0.6, 0.6), key2(15, 0.1, 0.6), key2(30, 0.6, 0.6)})});
        put("efx_flying_coin", w);
    }
    {  // plane in flight with its smoke trail
        LayoutWriter w;
        w.root.add(particle("smoke", "effect/particle/plane_smoke.plist"));
        // Shown at 75 / 122 like the plane piece.
        w.root.add(sprite("body", C + "plane1.png", 0, 0, 122.0 / kCellUnits));
        w.animation("animation0", 30, {track("body", "scale", {key(0, 122.0 / kCellUnits), key(15, 1.8), key(30, 122.0 / kCellUnits)})});
        put("plane_flying", w);
    }
    oneShot("efx_score_star_small", 30, [](LayoutWriter& w, std::vector<LTrack>& t) {
        burst(w, w.root, FX + "star_small.png", {255, 255, 255}, 6, 40, 30, t, 0.6);
    });
    oneShot("gamewindlg_star", 30, [](LayoutWriter& w, std::vector<LTrack>& t) {
        burst(w, w.root, FX + "star_small.png", {255, 255, 255}, 10, 110, 30, t, 1.0);
    });
    // Targets met: a full-screen burst of stars and a banner, 1.5 s.
    oneShot("efx_win_celebration", 90, [](LayoutWriter& w, std::vector<LTrack>& t) {
        w.root.x = 360;
        w.root.y = 640;
        w.root.add(sprite("banner", "images/plist/UI/star.png", 0, 0, 0.1));
        t.push_back(track("banner", "scale", {key(0, 0.1), key(24, 2.5, "backOut"), key(70, 2.5), key(90, 0.1)}));
        t.push_back(track("banner", "rotation", {key(0, -30), key(24, 0, "backOut")}));
        burst(w, w.root, FX + "star_small.png", {255, 255, 255}, 16, 320, 90, t, 1.5);
    });
    // Five moves left: a pulsing "5" over a clock, language-free.
    oneShot("five_left", 90, [](LayoutWriter& w, std::vector<LTrack>& t) {
        w.root.add(sprite("badge", FX + "five_left.png", 0, 0, 0.1));
        t.push_back(track("badge", "scale", {key(0, 0.1), key(18, 1.2, "backOut"), key(70, 1.2), key(90, 0.1, "quadIn")}));
        t.push_back(track("badge", "opacity", {key(0, 255), key(75, 255), key(90, 0)}));
    });
    oneShot("use_booster", 36, [](LayoutWriter& w, std::vector<LTrack>& t) {
        w.root.add(tinted("ring", FX + "ring.png", 160, 220, 255, 0.3));
        t.push_back(track("ring", "scale", {key(0, 0.2), key(36, 1.2, "quadOut")}));
        t.push_back(track("ring", "opacity", {key(0, 255), key(36, 0)}));
        burst(w, w.root, FX + "spark.png", {200, 240, 255}, 8, 70, 36, t, 0.8);
    });
    {  // a start item lands on its piece
        LayoutWriter w;
        // Played at cell width / 122.
        w.root.add(tinted("ring", FX + "ring.png", 255, 240, 160, 0.5));
        std::vector<LTrack> t = {track("ring", "scale", {key(0, 2.0), key(30, 0.5, "quadIn")}),
                                 track("ring", "opacity", {key(0, 0), key(10, 255), key(30, 0)})};
        burst(w, w.root, FX + "star_small.png", {255, 255, 255}, 6, 100, 30, t, 1.0);
        w.animation("spawn", 30, t);
        put("spawn_start_item", w);
    }
    {  // the hammer booster swings down on the board
        LayoutWriter w;
        w.root.add(sprite("hammer", "images/plist/img_atlas2/Item_1_1.png", 0, 0, 0.8));
        w.animation("hammer", 36, {track("hammer", "rotation", {key(0, -60), key(24, 20, "quadIn"), key(30, 0)}),
                                   track("hammer", "opacity", {key(0, 0), key(6, 255), key(30, 255), key(36, 0)})});
        put("board_effect", w);
    }
    {  // exit marker: an arrow that bobs towards the exit, looping
        LayoutWriter w;
        LNode arrow = sprite("arrow", C + "move_arrow.png", 0, -34, 0.6);
        arrow.rotation = 90;  // the arrow picture points right; pieces leave downwards
        w.root.add(arrow);
        w.animation("animation0", 60, {track("arrow", "position", {key2(0, 0, -30), key2(30, 0, -40, "sineInOut"), key2(60, 0, -30, "sineInOut")}),
                                       track("arrow", "opacity", {key(0, 255), key(30, 150), key(60, 255)})});
        put("drop_out", w);
    }
    return files;
}

struct ParticleDef {
    const char* name;
    std::string json;
};

std::vector<ParticleDef> particles() {
    return {
        // A breaking piece: the layer sets the texture of the piece's shape.
        {"effect/particle/particle_die_normal_candy.plist",
         "{\"duration\": 0.1, \"life\": 0.5, \"lifeVariance\": 0.15, \"emissionRate\": 120, \"maxParticles\": 12, "
         "\"texture\": \"images/particlePieces/mission - block_0.png\", \"startSize\": 26, \"startSizeVariance\": 6, "
         "\"endSize\": 8, \"speed\": 180, \"speedVariance\": 60, \"angle\": 90, \"angleVariance\": 180, "
         "\"gravity\": [0, -600], \"startColor\": [255, 255, 255, 255], \"endColor\": [255, 255, 255, 0]}"},
        {"effect/particle/bonus_flying.plist",
         "{\"duration\": -1, \"life\": 0.4, \"lifeVariance\": 0.1, \"emissionRate\": 60, \"maxParticles\": 40, "
         "\"texture\": \"images/plist/img_effect/spark.png\", \"startSize\": 30, \"endSize\": 6, \"speed\": 30, "
         "\"speedVariance\": 20, \"angle\": 90, \"angleVariance\": 180, \"startColor\": [255, 240, 160, 255], "
         "\"endColor\": [255, 200, 80, 0], \"additive\": true}"},
        {"effect/particle/bonus_convert.plist",
         "{\"duration\": 0.2, \"life\": 0.5, \"lifeVariance\": 0.1, \"emissionRate\": 100, \"maxParticles\": 20, "
         "\"texture\": \"images/plist/img_effect/star_small.png\", \"startSize\": 24, \"endSize\": 6, \"speed\": 120, "
         "\"speedVariance\": 40, \"angle\": 90, \"angleVariance\": 180, \"startColor\": [255, 255, 255, 255], "
         "\"endColor\": [255, 255, 255, 0], \"additive\": true}"},
        {"effect/particle/coin_trail.plist",
         "{\"duration\": -1, \"life\": 0.3, \"emissionRate\": 40, \"maxParticles\": 16, "
         "\"texture\": \"images/plist/img_effect/spark.png\", \"startSize\": 18, \"endSize\": 4, \"speed\": 10, "
         "\"angleVariance\": 180, \"startColor\": [255, 230, 120, 255], \"endColor\": [255, 200, 60, 0], \"additive\": true}"},
        {"effect/particle/plane_smoke.plist",
         "{\"duration\": -1, \"life\": 0.5, \"lifeVariance\": 0.1, \"emissionRate\": 30, \"maxParticles\": 20, "
         "\"texture\": \"images/plist/img_effect/smoke.png\", \"startSize\": 22, \"endSize\": 40, \"speed\": 20, "
         "\"angle\": 270, \"angleVariance\": 30, \"startColor\": [255, 255, 255, 200], \"endColor\": [255, 255, 255, 0]}"},
    };
}

}  // namespace

std::vector<std::pair<std::string, std::string>> effectLayouts() {
    const std::map<std::string, std::string> files = buildLayouts();
    return {files.begin(), files.end()};
}

std::vector<std::string> effectLayoutNames() {
    std::vector<std::string> names;
    for (const auto& [name, text] : buildLayouts()) names.push_back(name);
    for (const ParticleDef& p : particles()) names.push_back(p.name);
    return names;
}

bool writeEffects(const std::string& outDir) {
    bool ok = true;
    for (const auto& [name, text] : buildLayouts()) {
        // "effect/x.csb" -> layout/effect/x.json
        ok = writeTextFile(outDir + "/layout/" + name.substr(0, name.size() - 4) + ".json", text) && ok;
    }
    for (const ParticleDef& p : particles()) {
        const std::string name = p.name;
        ok = writeTextFile(outDir + "/particle/" + name.substr(0, name.size() - 6) + ".json", p.json + "\n") && ok;
    }
    return ok;
}

}  // namespace art
