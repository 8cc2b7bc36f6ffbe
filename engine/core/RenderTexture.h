// A render target: a node whose children are drawn into a picture of its content size first and
// then shown as one, so that a group fades or tints as a whole (overlapping children do not show
// through each other) and nothing of them spills past its rectangle: its opacity and colour do
// not cascade to the children but apply to the picture. The children's space is the node's own,
// (0, 0) at its bottom-left corner. Renderers that draw into targets implement
// TargetRenderer; any other renderer, and headless, just sees the children.
#pragma once

#include "engine/core/Node.h"
#include "engine/core/Renderer.h"

namespace sugar {

class RenderTexture;

// The extra seam a drawing backend implements for render targets: the node's children are drawn
// between beginTarget and endTarget (which nest), with the node's own space as their world.
class TargetRenderer {
public:
    virtual ~TargetRenderer() = default;
    virtual void beginTarget(const RenderTexture& node, const AffineTransform& nodeToWorld) = 0;
    virtual void endTarget(const RenderTexture& node) = 0;
};

class RenderTexture : public Node {
public:
    // The target's size in design units (its content size).
    static RefPtr<RenderTexture> create(float width, float height);

    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;
};

}  // namespace sugar
