/*
 * Carries a stencil node alongside the children and brackets their drawing with clipping calls. A
 * stencil without a parent is entered, exited and cleaned up with this node, and a flag remembers
 * whether this node did the entering.
 */
#include "engine/core/ClippingNode.h"

#include <algorithm>
#include <cmath>

namespace sugar {

RefPtr<ClippingNode> ClippingNode::create(RefPtr<Node> stencil) {
    RefPtr<ClippingNode> node = make<ClippingNode>();
    if (stencil && !node->setStencil(std::move(stencil))) return nullptr;
    return node;
}

ClippingNode::~ClippingNode() { exitStencil(); }

bool ClippingNode::setStencil(RefPtr<Node> stencil) {
    for (const Node* n = this; n && stencil; n = n->getParent()) {
        if (n == stencil.get()) return false;
    }
    // Setting the same stencil again must not send it through exit and enter.
    if (stencil == stencil_) return true;
    exitStencil();
    stencil_ = std::move(stencil);
    // onEnter has already passed on a running node, so a new stencil has to enter here.
    if (isRunning()) enterStencil();
    return true;
}

void ClippingNode::setAlphaThreshold(float threshold) {
    // NaN and infinities become 1; finite values are clamped, so 1.7 gives 1 and -0.2 gives 0.
    alphaThreshold_ = std::isfinite(threshold) ? std::clamp(threshold, 0.0f, 1.0f) : 1.0f;
}

void ClippingNode::enterStencil() {
    if (carriesStencil() && !stencil_->isRunning()) {
        stencil_->onEnter();
        stencil_->onEnterTransitionDidFinish();
        stencilEnteredByUs_ = true;
    }
}

void ClippingNode::exitStencil() {
    // A stencil that was already running when this node entered is left running.
    if (stencilEnteredByUs_ && stencil_ && stencil_->isRunning()) {
        stencil_->onExitTransitionDidStart();
        stencil_->onExit();
    }
    stencilEnteredByUs_ = false;
}

void ClippingNode::onEnter() {
    Node::onEnter();
    enterStencil();
}

void ClippingNode::onExit() {
    exitStencil();
    Node::onExit();
}

void ClippingNode::cleanup() {
    Node::cleanup();
    if (carriesStencil()) stencil_->cleanup();
}

void ClippingNode::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (!isVisible()) return;
    auto* clipper = dynamic_cast<StencilRenderer*>(&renderer);
    if (!clipper) {
        Node::visit(renderer, parentToWorld);
        return;
    }
    // This reference keeps the node alive until endClipping, even if drawing drops the last other
    // one.
    RefPtr<Node> keep(this);
    clipper->beginClipping(*this, parentToWorld.after(getNodeToParentTransform()));
    Node::visit(renderer, parentToWorld);
    clipper->endClipping(*this);
}

}  // namespace sugar
