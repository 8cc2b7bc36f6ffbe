// A node whose children show only where its stencil has ink (inverted: where it has none;
// stencil pixels count where their alpha exceeds the threshold). The stencil is no child: a free
// stencil follows this node through enter, exit and clean-up; one that lives elsewhere in the
// tree (the board's cell shapes serve several clipping nodes) keeps its own life. Renderers that
// clip implement StencilRenderer; any other renderer, and headless, just sees the children.
#pragma once

#include "engine/core/Node.h"
#include "engine/core/Renderer.h"

namespace sugar {

class ClippingNode;

// The extra seam a drawing backend implements to clip: the clipping node's children are drawn
// between beginClipping and endClipping (which nest).
class StencilRenderer {
public:
    virtual ~StencilRenderer() = default;
    virtual void beginClipping(const ClippingNode& node, const AffineTransform& nodeToWorld) = 0;
    virtual void endClipping(const ClippingNode& node) = 0;
    // A node that shows its children only inside its own content rectangle (a scroll view);
    // a renderer that does not clip by rectangles shows them whole.
    virtual void beginRectClipping(const Node&, const AffineTransform&) {}
    virtual void endRectClipping(const Node&) {}
};

class ClippingNode : public Node {
public:
    static RefPtr<ClippingNode> create(RefPtr<Node> stencil = nullptr);
    ~ClippingNode() override;

    // Refuses (false) this node itself or one of its ancestors, which would make drawing the
    // stencil draw this node again without end.
    bool setStencil(RefPtr<Node> stencil);
    Node* getStencil() const { return stencil_.get(); }

    void setInverted(bool inverted) { inverted_ = inverted; }
    bool isInverted() const { return inverted_; }
    // 0..1; stencil pixels with alpha above it count. 1 (the default) takes the stencil's shape
    // as drawn, without looking at alpha.
    void setAlphaThreshold(float threshold);
    float getAlphaThreshold() const { return alphaThreshold_; }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;

private:
    // A free stencil follows this node into and out of the running scene.
    bool carriesStencil() const { return stencil_ && stencil_->getParent() == nullptr; }
    void enterStencil();
    void exitStencil();

    RefPtr<Node> stencil_;
    bool stencilEnteredByUs_ = false;
    bool inverted_ = false;
    float alphaThreshold_ = 1.0f;
};

}  // namespace sugar
