// The seam where a drawing backend plugs in. Nodes hold only plain data (frame names, colours,
// opacity); a backend implements Renderer and reads that data in drawNode. The headless backend
// has no renderer at all, so nothing is drawn and nothing here may be required for game logic.
#pragma once

#include "engine/core/AffineTransform.h"

namespace sugar {

class Node;

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void beginFrame() {}
    virtual void endFrame() {}
    // Called once per visible node per frame, in drawing order (back to front), with the node's
    // node-to-world transform. The renderer decides by the node's type what to draw.
    virtual void drawNode(const Node& node, const AffineTransform& nodeToWorld) = 0;
};

}  // namespace sugar
