// pro::ScaledLayer: undoing the design area's stretch for chosen nodes. The 720 x 1280 layouts
// are stretched to the real screen in both directions without keeping the aspect ratio; these
// rules rescale a node so that it keeps its own aspect (fit inside or fill), keep it anchored to
// a screen edge, and centre a dialog's root layout. The screen metrics are process-wide.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Layer.h"
#include "engine/core/Ref.h"

namespace pro {

enum ScaleMode {
    SCALE_NONE = 0,  // leave the stretched scale
    SCALE_FIT = 1,   // keep the aspect ratio at the smaller of the two real scales
    SCALE_FILL = 2,  // keep the aspect ratio at the larger one
};

enum VerticalAnchor { V_ANCHOR_NONE = 0, V_ANCHOR_TOP = 1, V_ANCHOR_BOTTOM = 2 };
enum HorizontalAnchor { H_ANCHOR_NONE = 0, H_ANCHOR_RIGHT = 1, H_ANCHOR_LEFT = 2 };

class ScaledLayer : public sugar::Layer {
public:
    // The real frame in pixels, the design size, the two stretch factors and their ratio
    // _scaleY / _scaleX (above 1 on screens taller than 9:16). Computed on first use and again
    // only while _rateYX is 0, which it stays while the frame size is unknown (zero or not a
    // number): the factors are then 1 and every rule leaves nodes unchanged.
    static sugar::Size _screenSize;
    static sugar::Size _designSize;
    static float _scaleX;
    static float _scaleY;
    static float _rateYX;

    static sugar::RefPtr<ScaledLayer> create();
    bool init() override;

    // Computes the metrics from the director's frame and design sizes if not yet known.
    static void initValues();
    // Forgets the metrics, so the next use computes them again (a backend whose frame size is
    // known only after start-up, and tests).
    static void resetValues();

    // Multiplies the node's scale so that it keeps its aspect ratio (null node: nothing).
    static void adjustNodeScale(sugar::Node* node, int mode);
    // Adds the node inside a new plain wrapper node (returned) that undoes the stretch and keeps
    // the node's distance to the anchored edges in real pixels. Null node: nothing, null.
    sugar::Node* addChildLayout(sugar::Node* node, int mode, const sugar::Vec2& position, int verticalAnchor,
                                int horizontalAnchor, int zOrder);
    // Adds a dialog's root layout to `parent`, shrunk to fit and centred on the screen.
    static void addRootChild(sugar::Node* parent, sugar::Node* node);

private:
    // _rateYX, or 1 while the metrics are unknown.
    static float rate();
};

// The same as ScaledLayer::addRootChild, for dialogs.
void addRootChild(sugar::Node* parent, sugar::Node* node);

}  // namespace pro
