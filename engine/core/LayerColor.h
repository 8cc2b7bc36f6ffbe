// A layer filled with one colour: dialog masks, dark overlays, plain panels. The colour is the
// node's colour and its alpha the node's opacity, so fades and cascading opacity work on it
// like on any node. Full screen by default, placed by its bottom-left corner.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Layer.h"

namespace sugar {

class LayerColor : public Layer {
public:
    // Covers the visible area.
    static RefPtr<LayerColor> create(const Color4B& color = Color4B::TRANSPARENT_BLACK);
    // width x height in design units.
    static RefPtr<LayerColor> create(const Color4B& color, float width, float height);

    void setColor4B(const Color4B& color);
    Color4B getColor4B() const;
    void changeWidth(float width);
    void changeHeight(float height);
    void changeWidthAndHeight(float width, float height);
};

}  // namespace sugar
