/*
 * Renders every effect layout into contact-sheet PNGs, so that an animation can be judged from
 * still pictures. Each layout's JSON is parsed into a node tree and a timeline; for each sampled
 * frame the tree is walked from the root, every node's pose is worked out from its tracks, and its
 * sprite is drawn inside its parent's transform. Only sprite nodes leave a mark, while other kinds
 * just pass their transform and opacity on to their children. One painter serves all pages, so a
 * picture used by several layouts is rendered once.
 */
#include "LayoutPreview.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "Effects.h"
#include "Output.h"
#include "Paint.h"
#include "engine/core/LayoutData.h"

namespace art {

namespace {

// One node's animatable values at a single moment, relative to its parent. Opacity stays in the 0
// to 255 range but as a double, so that interpolated values are not rounded.
struct Pose {
    double x, y, sx, sy, rotation, opacity;
    bool visible;
    std::string frame;
};

// The node's values at `frame` from the tracks that animate it.
Pose poseAt(const sugar::LayoutNodeDesc& n, const sugar::TimelineData& t, double frame) {
    // Start from the static values, so a property without a track keeps what the layout gives it.
    // Tracks match by node name, and a later match for the same property overwrites an earlier
    // one.
    Pose p{n.position.x, n.position.y, n.scaleX, n.scaleY, n.rotation, double(n.opacity), n.visible, n.frame};
    for (const sugar::TimelineTrack& track : t.tracks) {
        if (track.node != n.name || track.keys.empty()) continue;
        const sugar::Keyframe* a = &track.keys.front();
        const sugar::Keyframe* b = a;
        // Finds the keys around `frame`; the early exit relies on keys sorted by frame. Before the
        // first key or after the last, a and b end up on the same key, so its value holds.
        for (const sugar::Keyframe& k : track.keys) {
            if (k.frame <= frame) a = &k;
            if (k.frame >= frame) {
                b = &k;
                break;
            }
            b = &k;
        }
        const double span = b->frame - a->frame;
        // Keys at 0 and 10 sampled at 4 give f = 0.4, so an opacity going from 255 to 0 reads 153.
        // A zero span means a single key applies, and the test avoids dividing by zero.
        const double f = span > 0 ? std::clamp((frame - a->frame) / span, 0.0, 1.0) : 0.0;
        auto mix = [f](double u, double v) { return u + (v - u) * f; };
        switch (track.property) {
            case sugar::TimelineProperty::Position: p.x = mix(a->vec.x, b->vec.x), p.y = mix(a->vec.y, b->vec.y); break;
            case sugar::TimelineProperty::Scale: p.sx = mix(a->vec.x, b->vec.x), p.sy = mix(a->vec.y, b->vec.y); break;
            case sugar::TimelineProperty::Rotation: p.rotation = mix(a->number, b->number); break;
            case sugar::TimelineProperty::Opacity: p.opacity = mix(a->number, b->number); break;
            // Flags and frame names cannot be blended: the earlier key holds until the later one's
            // frame is reached.
            case sugar::TimelineProperty::Visible: p.visible = (frame >= b->frame ? b : a)->flag; break;
            case sugar::TimelineProperty::Frame: p.frame = (frame >= b->frame ? b : a)->text; break;
        }
    }
    return p;
}

// Owns the rendered surfaces and releases them on destruction. The catalogue is held by reference
// and must outlive the painter.
class Painter {
public:
    explicit Painter(const Catalogue& c) : catalogue_(c) {}
    ~Painter() {
        for (auto& [name, s] : surfaces_) cairo_surface_destroy(s);
    }

    // Draws the node tree; the context is at the parent's origin in design units, y up.
    void draw(cairo_t* cr, const sugar::LayoutNodeDesc& n, const sugar::TimelineData& t, double frame, double alpha) {
        const Pose p = poseAt(n, t, frame);
        // A hidden node hides its whole subtree, since the children are drawn further down in this
        // call.
        if (!p.visible) return;
        alpha *= p.opacity / 255.0;
        cairo_save(cr);
        cairo_translate(cr, p.x, p.y);
        cairo_rotate(cr, -p.rotation * M_PI / 180.0);  // clockwise in a y-up space
        cairo_scale(cr, p.sx, p.sy);
        if (n.type == sugar::LayoutNodeType::Sprite && !p.frame.empty()) {
            // A frame name that the catalogue lacks draws nothing, but the node's children still
            // appear.
            if (const Picture* pic = catalogue_.find(p.frame)) {
                cairo_surface_t* s = surface(*pic);
                const double w = pic->width / kScale, h = pic->height / kScale;
                // The inner save keeps the flip, the centring offset and the additive operator
                // away from the children drawn below.
                cairo_save(cr);
                cairo_scale(cr, 1.0 / kScale, -1.0 / kScale);  // pictures are drawn y down
                cairo_translate(cr, -w * kScale / 2, -h * kScale / 2);
                if (n.additive) cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
                const bool tinted = n.color.r != 255 || n.color.g != 255 || n.color.b != 255;
                if (tinted) {
                    cairo_set_source_rgba(cr, n.color.r / 255.0, n.color.g / 255.0, n.color.b / 255.0, alpha);
                    // Here the picture serves only as a stencil: its alpha shapes a flat fill of
                    // the node's colour.
                    cairo_mask_surface(cr, s, 0, 0);
                } else {
                    cairo_set_source_surface(cr, s, 0, 0);
                    cairo_paint_with_alpha(cr, alpha);
                }
                cairo_restore(cr);
            }
        }
        for (const sugar::LayoutNodeDesc& child : n.children) draw(cr, child, t, frame, alpha);
        cairo_restore(cr);
    }

private:
    // Renders on first use and caches by picture name. The map keeps ownership, so callers must
    // not destroy the result.
    cairo_surface_t* surface(const Picture& p) {
        auto it = surfaces_.find(p.name);
        if (it != surfaces_.end()) return it->second;
        cairo_surface_t* s = renderPicture(p);
        surfaces_[p.name] = s;
        return s;
    }

    const Catalogue& catalogue_;
    std::map<std::string, cairo_surface_t*> surfaces_;
};

}  // namespace

bool writeLayoutPreview(const Catalogue& catalogue, const std::string& dir) {
    const std::vector<std::pair<std::string, std::string>> all = effectLayouts();
    const int shots = 6, cell = 300;  // a cell shows 150 x 150 design units around the node
    constexpr std::size_t kRowsPerPage = 10;
    Painter painter(catalogue);
    bool ok = true;
    // 23 layouts would give pages of 10, 10 and 3 rows; the sheet's height follows the actual row
    // count.
    for (std::size_t first = 0; first < all.size(); first += kRowsPerPage) {
    const std::vector<std::pair<std::string, std::string>> layouts(
        all.begin() + first, all.begin() + std::min(all.size(), first + kRowsPerPage));
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, shots * cell + 260, int(layouts.size()) * cell);
    cairo_t* cr = cairo_create(sheet);
    setColor(cr, rgb255(40, 55, 100));
    cairo_paint(cr);
    for (std::size_t row = 0; row < layouts.size(); ++row) {
        sugar::LayoutData data;
        std::string error;
        // A layout that fails to parse leaves its row empty and does not affect the return value.
        if (!sugar::parseLayout(layouts[row].second, data, error)) continue;
        const sugar::TimelineData& t = *data.timeline;
        cairo_save(cr);
        cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr, 16);
        setColor(cr, {1, 1, 1});
        cairo_move_to(cr, 8, row * cell + cell / 2.0);
        cairo_show_text(cr, layouts[row].first.c_str());
        cairo_restore(cr);
        for (int k = 0; k < shots; ++k) {
            // Dividing by shots - 1 includes both ends: a duration of 60 is sampled at 0, 12, 24,
            // 36, 48 and 60.
            const double frame = t.durationFrames * k / double(shots - 1);
            const double x0 = 260 + k * cell, y0 = row * cell;
            cairo_save(cr);
            cairo_rectangle(cr, x0 + 2, y0 + 2, cell - 4, cell - 4);
            // Clipping keeps a large effect from spilling into neighbouring cells; the restore
            // after drawing lifts it again.
            cairo_clip(cr);
            setColor(cr, (row + k) % 2 ? rgb255(52, 72, 128) : rgb255(64, 88, 150));
            cairo_paint(cr);
            // The layout root at the cell's centre, design units doubled, y up.
            cairo_translate(cr, x0 + cell / 2.0, y0 + cell / 2.0);
            cairo_scale(cr, kScale, -kScale);
            // A big layout (full-screen effects) keeps its own offset; centre it instead.
            sugar::LayoutNodeDesc root = data.root;
            if (std::abs(root.position.x) > 100) root.position = {0, 0};
            painter.draw(cr, root, t, frame, 1.0);
            cairo_restore(cr);
        }
    }
    cairo_destroy(cr);
    const std::string path = dir + "/effects_" + std::to_string(first / kRowsPerPage + 1) + ".png";
    // `ok` comes last so that an earlier failure does not short-circuit the writing of later
    // pages, yet still shows in the result.
    ok = makeParentDirs(path) && cairo_surface_write_to_png(sheet, path.c_str()) == CAIRO_STATUS_SUCCESS && ok;
    cairo_surface_destroy(sheet);
    }
    return ok;
}

}  // namespace art
