/*
 * Splits a four-channel colour into the node's colour and opacity and joins the two again on
 * reading, and filters each given side length before it becomes part of the content size.
 */
#include "engine/core/LayerColor.h"

#include <algorithm>
#include <cmath>

namespace sugar {

namespace {
// Negative, NaN and infinite sides become 0: -5 gives 0, 12.5 stays 12.5.
float sideOrZero(float v) { return std::isfinite(v) ? std::max(0.0f, v) : 0.0f; }
}  // namespace

RefPtr<LayerColor> LayerColor::create(const Color4B& color) {
    RefPtr<LayerColor> layer = make<LayerColor>();
    layer->setColor4B(color);
    return layer;
}

RefPtr<LayerColor> LayerColor::create(const Color4B& color, float width, float height) {
    RefPtr<LayerColor> layer = create(color);
    layer->changeWidthAndHeight(width, height);
    return layer;
}

void LayerColor::setColor4B(const Color4B& color) {
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
}

Color4B LayerColor::getColor4B() const { return Color4B(getColor(), getOpacity()); }

// The height is passed back as it stands; only the new side is filtered.
void LayerColor::changeWidth(float width) { setContentSize(Size(sideOrZero(width), getContentSize().height)); }

void LayerColor::changeHeight(float height) { setContentSize(Size(getContentSize().width, sideOrZero(height))); }

void LayerColor::changeWidthAndHeight(float width, float height) {
    setContentSize(Size(sideOrZero(width), sideOrZero(height)));
}

}  // namespace sugar
