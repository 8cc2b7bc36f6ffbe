#include "engine/core/RenderTexture.h"

namespace sugar {

RefPtr<RenderTexture> RenderTexture::create(float width, float height) {
    RefPtr<RenderTexture> node = makeInit<RenderTexture>();
    if (!node) return node;
    node->setContentSize(Size(width > 0 ? width : 0, height > 0 ? height : 0));
    // The node's opacity and tint apply to the finished picture, once, not to each child.
    node->setCascadeOpacityEnabled(false);
    node->setCascadeColorEnabled(false);
    return node;
}

void RenderTexture::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    auto* target = dynamic_cast<TargetRenderer*>(&renderer);
    if (!target || !isVisible()) {
        Node::visit(renderer, parentToWorld);
        return;
    }
    RefPtr<Node> keep(this);
    target->beginTarget(*this, parentToWorld.after(getNodeToParentTransform()));
    // Inside the target the node's own space is the world; the node itself draws nothing.
    std::vector<RefPtr<Node>> children(getChildren().begin(), getChildren().end());
    for (const RefPtr<Node>& child : children) child->visit(renderer, AffineTransform::IDENTITY);
    target->endTarget(*this);
}

}  // namespace sugar
