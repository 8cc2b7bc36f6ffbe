/*
 * Corrects nodes for a screen whose shape differs from the design's, where the two axes are
 * stretched by different factors. The frame and design sizes are measured on first use and kept in
 * static members shared by all layers, with the ratio of the vertical to the horizontal factor
 * deciding which axis to correct. Nodes are either rescaled directly or put in a wrapper that
 * carries the correction and an edge-anchored position.
 */
#include "pro/ScaledLayer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Director.h"

namespace pro {

sugar::Size ScaledLayer::_screenSize;
sugar::Size ScaledLayer::_designSize;
float ScaledLayer::_scaleX = 1.0f;
float ScaledLayer::_scaleY = 1.0f;
// Zero means not measured yet; a ratio above 1 means the vertical stretch is the larger one.
float ScaledLayer::_rateYX = 0.0f;

namespace {

bool isUsable(const sugar::Size& size) {
    return std::isfinite(size.width) && std::isfinite(size.height) && size.width > 0.0f && size.height > 0.0f;
}

}  // namespace

sugar::RefPtr<ScaledLayer> ScaledLayer::create() { return sugar::makeInit<ScaledLayer>(); }

bool ScaledLayer::init() {
    if (!sugar::Layer::init()) return false;
    initValues();
    return true;
}

void ScaledLayer::initValues() {
    // Once measured, the values stay: a later change of frame size has no effect until
    // resetValues() clears the ratio.
    if (_rateYX != 0.0f) return;
    const sugar::Director* director = sugar::Director::getInstance();
    _screenSize = director->getFrameSize();
    _designSize = director->getDesignResolutionSize();
    // Without a usable frame (no window yet) a division would give infinities; the metrics stay
    // unknown instead and are computed at the next use.
    if (!isUsable(_screenSize) || !isUsable(_designSize)) {
        _scaleX = _scaleY = 1.0f;
        _rateYX = 0.0f;
        return;
    }
    _scaleX = _screenSize.width / _designSize.width;
    _scaleY = _screenSize.height / _designSize.height;
    _rateYX = _scaleY / _scaleX;
}

void ScaledLayer::resetValues() {
    _screenSize = sugar::Size();
    _designSize = sugar::Size();
    _scaleX = _scaleY = 1.0f;
    _rateYX = 0.0f;
}

float ScaledLayer::rate() {
    initValues();
    // An unknown ratio reads as 1, which callers treat as no correction.
    return _rateYX > 0.0f ? _rateYX : 1.0f;
}

// Multiplies into the node's current scale, so a second call on the same node compounds. With
// factors 1 and 1.25 the ratio is 1.25: fill widens x to 1.25, fit divides y by 1.25, and both
// axes end up equal on screen.
void ScaledLayer::adjustNodeScale(sugar::Node* node, int mode) {
    if (!node) return;
    const float r = rate();
    if (r == 1.0f) return;
    float sx = node->getScaleX();
    float sy = node->getScaleY();
    if (mode == SCALE_FILL) {
        if (r > 1.0f) sx *= r; else sy /= r;
    } else if (mode == SCALE_FIT) {
        if (r > 1.0f) sy /= r; else sx *= r;
    } else {
        return;
    }
    node->setScale(sx, sy);
}

sugar::Node* ScaledLayer::addChildLayout(sugar::Node* node, int mode, const sugar::Vec2& position, int verticalAnchor,
                                         int horizontalAnchor, int zOrder) {
    if (!node) return nullptr;
    const float r = rate();
    // The wrapper takes the correction, so the node's own scale stays as the layout set it.
    sugar::RefPtr<sugar::Node> wrapper = sugar::Node::create();
    sugar::Vec2 p = position;
    // Read after rate(), which fills in the factors. This is the uniform factor the corrected node
    // gets in real pixels.
    const float f = mode == SCALE_FILL ? std::max(_scaleX, _scaleY) : std::min(_scaleX, _scaleY);
    if (r != 1.0f && (mode == SCALE_FILL || mode == SCALE_FIT)) {
        const bool horizontal = (mode == SCALE_FILL && r > 1.0f) || (mode == SCALE_FIT && r < 1.0f);
        if (horizontal) {
            wrapper->setScale(r, 1.0f);
            // f x (distance to the edge) real pixels, back in stretched design units.
            if (horizontalAnchor == H_ANCHOR_LEFT) {
                p.x = f * p.x / _scaleX;
            } else if (horizontalAnchor == H_ANCHOR_RIGHT) {
                // With factors 1 and 1.5, fill, and a width of 640 for both screen and design, x =
                // 600 becomes 640 - 1.5 * 40 = 580.
                p.x = (_screenSize.width - f * (_designSize.width - p.x)) / _scaleX;
            }
        } else {
            wrapper->setScale(1.0f, 1.0f / r);
            if (verticalAnchor == V_ANCHOR_BOTTOM) {
                p.y = f * p.y / _scaleY;
            } else if (verticalAnchor == V_ANCHOR_TOP) {
                p.y = (_screenSize.height - f * (_designSize.height - p.y)) / _scaleY;
            }
        }
    }
    // The wrapper now holds the position, so a caller moves the returned node instead.
    node->setPosition(0.0f, 0.0f);
    wrapper->setPosition(p);
    wrapper->addChild(sugar::RefPtr<sugar::Node>(node));
    sugar::Node* raw = wrapper.get();
    addChild(wrapper, zOrder);
    return raw;
}

void ScaledLayer::addRootChild(sugar::Node* parent, sugar::Node* node) {
    if (!parent || !node) return;
    const float r = rate();
    // Once shrunk along one axis, the layout is moved by half of what it lost, which centres it.
    if (r > 1.0f) {
        // At a ratio of 1.25 the height shrinks to 0.8, so the shift is a tenth of the design
        // height.
        node->setPositionY((1.0f - 1.0f / r) * sugar::Director::DESIGN_HEIGHT * 0.5f);
    } else if (r < 1.0f) {
        node->setPositionX((1.0f - r) * sugar::Director::DESIGN_WIDTH * 0.5f);
    }
    adjustNodeScale(node, SCALE_FIT);
    parent->addChild(sugar::RefPtr<sugar::Node>(node));
}

void addRootChild(sugar::Node* parent, sugar::Node* node) { ScaledLayer::addRootChild(parent, node); }

}  // namespace pro
