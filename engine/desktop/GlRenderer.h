// The desktop renderer: draws the node tree with OpenGL 3.3 core. Implements Renderer (sprites
// from atlas frames or loose pictures, colour layers, labels, loading bars, particle systems)
// and StencilRenderer (clipping nodes, nested, inverted, with the alpha threshold). Quads are
// batched (GlBatch); a sprite whose frame or picture is missing draws nothing and is logged
// once. The design area is drawn into the letterboxed viewport it is given.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/ClippingNode.h"
#include "engine/core/RenderTexture.h"
#include "engine/core/Renderer.h"
#include "engine/desktop/GlBatch.h"
#include "engine/desktop/Image.h"
#include "engine/desktop/Letterbox.h"
#include "engine/desktop/ParticleSimulation.h"
#include "engine/desktop/TextRenderer.h"
#include "engine/desktop/TextureCache.h"

namespace sugar {

class Button;
class CheckBox;
class LayerColor;
class Label;
class LoadingBar;
class ParticleSystem;
class Sprite;

class GlRenderer : public Renderer, public StencilRenderer, public TargetRenderer {
public:
    // Clipping nodes nest this deep (the stencil buffer's 8 bits); deeper ones draw unclipped.
    static constexpr int MAX_CLIP_DEPTH = 255;
    // Render targets nest this deep and are at most this many pixels a side; beyond, their
    // children are not drawn.
    static constexpr int MAX_TARGET_DEPTH = 8;
    static constexpr int MAX_TARGET_SIDE = 4096;

    GlRenderer() = default;
    ~GlRenderer() override;

    // Needs a current GL 3.3 core context with a stencil buffer. False with a message otherwise.
    bool init(std::string& error);
    // Where the design area lies in the framebuffer (pixels, origin bottom left).
    void setViewport(const Letterbox& box) { viewport_ = box; }
    const Letterbox& getViewport() const { return viewport_; }

    void beginFrame() override;
    void endFrame() override;
    void drawNode(const Node& node, const AffineTransform& nodeToWorld) override;
    void beginClipping(const ClippingNode& node, const AffineTransform& nodeToWorld) override;
    void endClipping(const ClippingNode& node) override;
    void beginRectClipping(const Node& node, const AffineTransform& nodeToWorld) override;
    void endRectClipping(const Node& node) override;
    void beginTarget(const RenderTexture& node, const AffineTransform& nodeToWorld) override;
    void endTarget(const RenderTexture& node) override;

    // Of the last finished frame.
    int getDrawCalls() const { return lastDrawCalls_; }
    int getQuads() const { return lastQuads_; }
    // The design area of the frame just drawn (call after endFrame, before the buffers swap).
    bool readViewport(Image& out) const;

private:
    void drawSprite(const Sprite& sprite, const AffineTransform& toWorld);
    void drawLayerColor(const LayerColor& layer, const AffineTransform& toWorld);
    void drawLoadingBar(const LoadingBar& bar, const AffineTransform& toWorld);
    void drawParticles(const ParticleSystem& system, const AffineTransform& toWorld);
    void drawButton(const Button& button, const AffineTransform& toWorld);
    void drawCheckBox(const CheckBox& box, const AffineTransform& toWorld);
    void drawFrame(const Node& node, const std::string& frame, const AffineTransform& toWorld);
    // Raises the stencil level where drawShape draws (inverted: everywhere else); false when
    // clipping cannot nest deeper or a stencil is being drawn.
    // `shape` names the stencil for reuse (null: never reused): the board's piece layers share
    // one stencil, which is drawn once for all of them.
    bool pushStencil(const std::function<void()>& drawShape, bool inverted, float alphaThreshold,
                     const Node* shape, const AffineTransform& shapeToWorld);
    void popStencil();
    // A frame of an atlas, else a loose picture; false (logged once) when neither exists.
    bool resolveFrame(const std::string& name, const Texture*& texture, Rect& pixels);
    void addRect(const BatchState& state, const AffineTransform& toWorld, const Rect& local, const Texture* texture,
                 const Rect& pixels, bool flipX, bool flipY, const Color4B& color);
    void fullScreenQuad();
    BatchState stateFor(unsigned texture, bool additive) const;

    GlBatch batch_;
    TextureCache textures_;
    TextRenderer text_;
    bool textReady_ = false;
    ParticleSimulations particles_;
    Letterbox viewport_;

    // Clipping: one entry per beginClipping; false for a clip that could not be applied.
    std::vector<bool> clipApplied_;
    int clipDepth_ = 0;
    bool drawingStencil_ = false;
    float stencilThreshold_ = -1.0f;
    // A top-level stencil left in the buffer after its clip ended (the stencil test is off at
    // top level, so nothing else sees it): the next clip with the same shape reuses it.
    struct KeptStencil {
        const Node* shape = nullptr;
        AffineTransform toWorld;
        bool inverted = false;
        float threshold = 0;
    };
    bool stencilKept_ = false;
    KeptStencil kept_;
    bool stencilDirty_ = false;  // the buffer holds something at level 1 that is not kept_

    // Names that resolved to no picture, so a missing frame costs no file lookup per frame; forgotten
    // when the frame cache changes (an atlas loaded later).
    std::unordered_map<std::string, bool> missingFrames_;
    std::size_t missingFramesAt_ = 0;  // the frame cache's size they were looked up at

    // Render targets: their framebuffers (kept while drawn every frame) and the state of the
    // surface each one interrupted.
    struct Target {
        unsigned framebuffer = 0, texture = 0, stencil = 0;
        int width = 0, height = 0;  // pixels
        std::uint64_t lastFrame = 0;
    };
    struct Interrupted {
        bool drawn = false;  // false: the target could not be drawn, its children were dropped
        const RenderTexture* node = nullptr;
        AffineTransform toWorld;
        int framebuffer = 0;
        int x = 0, y = 0, width = 0, height = 0;  // viewport
        Size surface;
        std::vector<bool> clipApplied;
        int clipDepth = 0;
        bool stencilKept = false, stencilDirty = false;
        KeptStencil kept;
    };
    Target* targetFor(const RenderTexture& node, int width, int height);
    void releaseTarget(Target& target);
    std::unordered_map<const RenderTexture*, Target> targets_;
    std::vector<Interrupted> interrupted_;
    int dropping_ = 0;    // > 0: inside a target that is not drawn
    Size surface_;        // the area being drawn, in design units (the screen or a target)

    int lastDrawCalls_ = 0;
    int lastQuads_ = 0;
};

}  // namespace sugar
