// The one place that talks to OpenGL for drawing: a shader, a vertex buffer of textured,
// coloured quads and the draw calls. Quads that share texture, blending and alpha threshold go
// out in one draw call; any change of those, or a flush, ends the batch. Shaders are GLSL 330
// core written so that a GLES 3.0 port only changes the version line and precisions.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"

namespace sugar {

struct GlVertex {
    float x, y;  // design units
    float u, v;
    std::uint8_t r, g, b, a;
};

struct BatchState {
    unsigned texture = 0;
    bool additive = false;
    // Fragments whose alpha is at or below it are dropped (stencil shapes); below 0: none.
    float alphaThreshold = -1.0f;
    // The texture's colours are already multiplied by their alpha (a render target's picture).
    bool premultiplied = false;
    bool operator==(const BatchState&) const = default;
};

class GlBatch {
public:
    // Quads a single draw call carries; a fuller batch is split.
    static constexpr int MAX_QUADS = 8192;

    GlBatch() = default;
    ~GlBatch();
    GlBatch(const GlBatch&) = delete;
    GlBatch& operator=(const GlBatch&) = delete;

    // Needs a current GL 3.3 context. False with a message when the shaders do not build.
    bool init(std::string& error);
    // The design area mapped to the current viewport.
    void setDesignSize(const Size& design);
    // Queues one quad, corners in order bottom-left, bottom-right, top-right, top-left.
    void addQuad(const BatchState& state, const GlVertex corners[4]);
    void flush();

    unsigned whiteTexture() const { return white_; }
    int drawCalls() const { return drawCalls_; }
    int quads() const { return quadsDrawn_; }
    void resetCounters() {
        drawCalls_ = 0;
        quadsDrawn_ = 0;
    }

private:
    unsigned program_ = 0, vao_ = 0, vbo_ = 0, ibo_ = 0, white_ = 0;
    int viewUniform_ = -1, thresholdUniform_ = -1;
    std::vector<GlVertex> vertices_;
    BatchState state_;
    int drawCalls_ = 0;
    int quadsDrawn_ = 0;
};

}  // namespace sugar
