/*
 * Collects textured, tinted quads in a vector and sends them to the GPU in few draw calls. init
 * builds the shader program, the buffers and a white texture, and must succeed before the rest is
 * used. addQuad appends while the state stays the same; a new state, a full batch or setDesignSize
 * calls flush, which uploads the vector, sets texture, blending and threshold, and draws. Code
 * that changes GL state itself must call flush first, or the queued quads are drawn under the new
 * state.
 */
#include "engine/desktop/GlBatch.h"

#include <SDL_video.h>
#include <epoxy/gl.h>

#include <cstddef>

namespace sugar {

namespace {

// uView does the mapping on the GPU: at a design width of 450, x = 0 becomes -1, 225 becomes 0 and
// 450 becomes 1.
const char* const kVertexShader = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec4 uView;  // design units to clip space: scale xy, offset zw
out vec2 vUv;
out vec4 vColor;
void main() {
    gl_Position = vec4(aPosition * uView.xy + uView.zw, 0.0, 1.0);
    vUv = aUv;
    vColor = aColor;
}
)";

// An alpha equal to the threshold is dropped too: 0 removes fully transparent pixels, and a
// negative value removes none.
const char* const kFragmentShader = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform float uAlphaThreshold;
out vec4 fragColor;
void main() {
    vec4 color = texture(uTexture, vUv) * vColor;
    if (color.a <= uAlphaThreshold) discard;
    fragColor = color;
}
)";

bool compile(GLenum kind, const char* source, GLuint& out, std::string& error) {
    out = glCreateShader(kind);
    glShaderSource(out, 1, &source, nullptr);
    glCompileShader(out);
    GLint ok = 0;
    glGetShaderiv(out, GL_COMPILE_STATUS, &ok);
    if (ok) return true;
    char log[1024] = {0};
    glGetShaderInfoLog(out, sizeof log - 1, nullptr, log);
    error = std::string("shader does not compile: ") + log;
    return false;
}

}  // namespace

GlBatch::~GlBatch() {
    // The context may be gone already at exit; only delete what exists in a live context.
    if (!program_ || !SDL_GL_GetCurrentContext()) return;
    // Names that are still 0, as after a failed link, are ignored by the delete calls.
    glDeleteProgram(program_);
    glDeleteBuffers(1, &vbo_);
    glDeleteBuffers(1, &ibo_);
    glDeleteVertexArrays(1, &vao_);
    glDeleteTextures(1, &white_);
}

bool GlBatch::init(std::string& error) {
    GLuint vs = 0, fs = 0;
    if (!compile(GL_VERTEX_SHADER, kVertexShader, vs, error) || !compile(GL_FRAGMENT_SHADER, kFragmentShader, fs, error)) {
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        error = "shader program does not link";
        return false;
    }
    viewUniform_ = glGetUniformLocation(program_, "uView");
    thresholdUniform_ = glGetUniformLocation(program_, "uAlphaThreshold");

    // The vertex array records the attribute layout and the index buffer bound below, so flush
    // only has to bind it again.
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vbo_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(sizeof(GlVertex) * 4 * MAX_QUADS), nullptr, GL_STREAM_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(GlVertex), reinterpret_cast<void*>(offsetof(GlVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(GlVertex), reinterpret_cast<void*>(offsetof(GlVertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(GlVertex), reinterpret_cast<void*>(offsetof(GlVertex, r)));

    std::vector<GLuint> indices;
    indices.reserve(6 * MAX_QUADS);
    for (GLuint q = 0; q < static_cast<GLuint>(MAX_QUADS); ++q) {
        const GLuint b = q * 4;
        // Two triangles share a diagonal: quad 1 has b = 4 and gives 4, 5, 6 and 4, 6, 7. The
        // pattern is the same for every batch, so it is uploaded once.
        for (GLuint i : {b, b + 1, b + 2, b, b + 2, b + 3}) indices.push_back(i);
    }
    glGenBuffers(1, &ibo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)), indices.data(),
                 GL_STATIC_DRAW);

    const unsigned char white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The default minifying filter expects mipmaps; without this line the texture would be
    // incomplete and would not sample as white.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    glUseProgram(program_);
    glUniform1i(glGetUniformLocation(program_, "uTexture"), 0);
    glEnable(GL_BLEND);
    vertices_.reserve(4 * MAX_QUADS);
    return true;
}

void GlBatch::setDesignSize(const Size& design) {
    // Quads already queued were placed for the old mapping and must go out before uView changes.
    flush();
    glUseProgram(program_);
    glUniform4f(viewUniform_, 2.0f / design.width, 2.0f / design.height, -1.0f, -1.0f);
}

void GlBatch::addQuad(const BatchState& state, const GlVertex corners[4]) {
    // Checked before the insert, so the vector stays within 32768 vertices, the size of the GPU
    // buffer.
    if (!(state == state_) || vertices_.size() >= 4u * MAX_QUADS) {
        flush();
        state_ = state;
    }
    vertices_.insert(vertices_.end(), corners, corners + 4);
}

void GlBatch::flush() {
    if (vertices_.empty()) return;
    glUseProgram(program_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Orphaning the buffer lets the driver hand out fresh memory instead of waiting on the GPU.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(sizeof(GlVertex) * 4 * MAX_QUADS), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices_.size() * sizeof(GlVertex)), vertices_.data());
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, state_.texture ? state_.texture : white_);
    // Alpha is blended apart from colour so that a render target collects true coverage: 0.5 over
    // an empty pixel leaves 0.5, where GL_SRC_ALPHA would leave 0.25. Additive quads leave the
    // target's alpha alone. Premultiplied is tested first, so it wins if both flags are set.
    if (state_.premultiplied) {
        glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    } else if (state_.additive) {
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    } else {
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
    glUniform1f(thresholdUniform_, state_.alphaThreshold);
    const auto quadCount = static_cast<GLsizei>(vertices_.size() / 4);
    glDrawElements(GL_TRIANGLES, quadCount * 6, GL_UNSIGNED_INT, nullptr);
    ++drawCalls_;
    quadsDrawn_ += quadCount;
    vertices_.clear();
}

}  // namespace sugar
