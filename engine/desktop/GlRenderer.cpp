/*
 * Draws a visited node tree through one quad batch. drawNode picks the drawing by node type,
 * resolveFrame turns a picture name into a texture and pixel rectangle, and addRect queues the
 * transformed quad. Clips use the stencil buffer and render textures use their own framebuffers;
 * both flush the batch before they touch GL state. Their begin and end calls work on stacks, so
 * they must pair and nest between beginFrame and endFrame, and a begin that could not be carried
 * out still leaves a record for its end.
 */
#include "engine/desktop/GlRenderer.h"

#include <SDL_video.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Button.h"
#include "engine/core/CheckBox.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Label.h"
#include "engine/core/LayerColor.h"
#include "engine/core/LoadingBar.h"
#include "engine/core/ParticleSystem.h"
#include "engine/core/Sprite.h"
#include "engine/core/SpriteFrameCache.h"

namespace sugar {

namespace {

// Scales the displayed opacity by alpha in integers, rounding down: opacity 128 with alpha 128
// gives 16384 / 255 = 64.
Color4B tinted(const Node& node, std::uint8_t alpha = 255) {
    const Color3B c = node.getDisplayedColor();
    const unsigned a = static_cast<unsigned>(node.getDisplayedOpacity()) * alpha / 255u;
    return {c.r, c.g, c.b, static_cast<std::uint8_t>(a)};
}

}  // namespace

GlRenderer::~GlRenderer() {
    if (!SDL_GL_GetCurrentContext()) return;  // the context took them along
    for (auto& [node, target] : targets_) releaseTarget(target);
}

bool GlRenderer::init(std::string& error) {
    if (!batch_.init(error)) return false;
    std::string textError;
    // A failed text setup is not an error for the caller: textReady_ stays false, labels and
    // button titles are skipped, and everything else draws.
    textReady_ = text_.init(textError);
    if (!textReady_) std::fprintf(stderr, "match3: labels are not drawn: %s\n", textError.c_str());
    return true;
}

// While a stencil shape is drawn, colour writes are off and only the alpha test matters, so
// additive is dropped and the clip's threshold takes its place. Otherwise -1 lets every fragment
// through.
BatchState GlRenderer::stateFor(unsigned texture, bool additive) const {
    BatchState s;
    s.texture = texture;
    s.additive = additive && !drawingStencil_;
    s.alphaThreshold = drawingStencil_ ? stencilThreshold_ : -1.0f;
    return s;
}

void GlRenderer::beginFrame() {
    batch_.resetCounters();
    // Clearing obeys the scissor and the write masks, so these are reset first; a leftover scissor
    // would keep old pixels on the bars.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_DEPTH_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0xFF);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glViewport(viewport_.x, viewport_.y, viewport_.width, viewport_.height);
    // Nothing is drawn on the bars, even by a node that reaches past the design area.
    glEnable(GL_SCISSOR_TEST);
    glScissor(viewport_.x, viewport_.y, viewport_.width, viewport_.height);
    // surface_ is the area in design units that full-screen quads must cover; beginTarget swaps it
    // for the size of a render texture and endTarget puts it back.
    surface_ = Director::getInstance()->getDesignResolutionSize();
    batch_.setDesignSize(surface_);
    // Nothing of the last frame's clips or targets may carry over. Both stencil flags go off
    // because the buffer was cleared above.
    interrupted_.clear();
    dropping_ = 0;
    clipApplied_.clear();
    clipDepth_ = 0;
    drawingStencil_ = false;
    stencilKept_ = false;
    stencilDirty_ = false;
}

void GlRenderer::endFrame() {
    // The last batch must go out while the scissor is still on, and before the counters are read.
    batch_.flush();
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_SCISSOR_TEST);
    lastDrawCalls_ = batch_.drawCalls();
    lastQuads_ = batch_.quads();
    const std::uint64_t frame = Director::getInstance()->getTotalFrames();
    particles_.forgetUnseen(frame);
    // A target not drawn this frame lets its framebuffer go.
    for (auto it = targets_.begin(); it != targets_.end();) {
        // targetFor stamps the frame number, so the director's count must not move between drawing
        // and this loop, or targets just used would be released.
        if (it->second.lastFrame == frame) {
            ++it;
            continue;
        }
        releaseTarget(it->second);
        it = targets_.erase(it);
    }
}

void GlRenderer::drawNode(const Node& node, const AffineTransform& toWorld) {
    // Above 0 while inside a render texture that could not be set up; its whole content is skipped
    // until the matching endTarget.
    if (dropping_ > 0) return;
    // The first matching type wins, so a type derived from one tested here needs its own test
    // before its base. A node of no listed type draws nothing itself.
    if (const auto* sprite = dynamic_cast<const Sprite*>(&node)) {
        drawSprite(*sprite, toWorld);
    } else if (const auto* layer = dynamic_cast<const LayerColor*>(&node)) {
        drawLayerColor(*layer, toWorld);
    } else if (const auto* label = dynamic_cast<const Label*>(&node)) {
        if (textReady_ && !drawingStencil_) {
            // Screen pixels per design unit, so text can be made at the size it shows: a viewport
            // twice DESIGN_HEIGHT pixels tall gives 2.
            const float pixelsPerUnit = static_cast<float>(viewport_.height) / Director::DESIGN_HEIGHT;
            text_.drawLabel(batch_, *label, toWorld, pixelsPerUnit);
        }
    } else if (const auto* bar = dynamic_cast<const LoadingBar*>(&node)) {
        drawLoadingBar(*bar, toWorld);
    } else if (const auto* system = dynamic_cast<const ParticleSystem*>(&node)) {
        drawParticles(*system, toWorld);
    } else if (const auto* button = dynamic_cast<const Button*>(&node)) {
        drawButton(*button, toWorld);
    } else if (const auto* box = dynamic_cast<const CheckBox*>(&node)) {
        drawCheckBox(*box, toWorld);
    }
}

// Looks in the atlas frames first, then for a picture file. texture and pixels may be used only
// when it returns true; an empty name is false without a log line.
bool GlRenderer::resolveFrame(const std::string& name, const Texture*& texture, Rect& pixels) {
    if (name.empty()) return false;
    SpriteFrameCache& cache = SpriteFrameCache::getInstance();
    // A change in the number of frames means the cache was altered, so names that failed before
    // get another try.
    if (cache.getFrameCount() != missingFramesAt_) {
        missingFrames_.clear();
        missingFramesAt_ = cache.getFrameCount();
    }
    if (missingFrames_.count(name)) return false;
    if (const SpriteFrame* frame = cache.getSpriteFrame(name)) {
        texture = textures_.get(frame->imageFile);
        pixels = frame->rect;
        return texture != nullptr;
    }
    // Not an atlas frame: a picture file of that name under the asset root, shown whole.
    static const std::string png = ".png";
    // The ending is compared with its case, and a bare ".png" is too short to count.
    if (name.size() > png.size() && name.compare(name.size() - png.size(), png.size(), png) == 0 &&
        FileUtils::getInstance().isAssetPresent(name)) {
        texture = textures_.get(name);
        if (texture) pixels = Rect(0, 0, static_cast<float>(texture->width), static_cast<float>(texture->height));
        if (!texture) missingFrames_[name] = true;
        return texture != nullptr;
    }
    // The name is remembered as missing, so later draws stop at the lookup above instead of
    // searching again.
    logMissingOnce("sprite frame", name);
    missingFrames_[name] = true;
    return false;
}

void GlRenderer::addRect(const BatchState& state, const AffineTransform& t, const Rect& local, const Texture* texture,
                         const Rect& pixels, bool flipX, bool flipY, const Color4B& color) {
    // Invisible quads are skipped, but not in a stencil, where even alpha 0 can mark pixels if the
    // threshold is negative.
    if (color.a == 0 && !drawingStencil_) return;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;  // v0 is the picture's top row
    if (texture && texture->width > 0 && texture->height > 0) {
        // Pixel edges become fractions of the texture: x 25 and width 50 in a texture 100 wide
        // give u from 0.25 to 0.75. Without a texture the full 0 to 1 range falls on the white
        // pixel.
        u0 = pixels.origin.x / static_cast<float>(texture->width);
        u1 = (pixels.origin.x + pixels.size.width) / static_cast<float>(texture->width);
        v0 = pixels.origin.y / static_cast<float>(texture->height);
        v1 = (pixels.origin.y + pixels.size.height) / static_cast<float>(texture->height);
    }
    // Swapping the texture edges mirrors the picture while the corners stay in place.
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(v0, v1);
    const float x0 = local.getMinX(), x1 = local.getMaxX(), y0 = local.getMinY(), y1 = local.getMaxY();
    // Corners are transformed here and not in the shader, so quads of nodes with different
    // transforms can share a draw call. They follow the order addQuad asks for.
    const Vec2 p[4] = {t.apply({x0, y0}), t.apply({x1, y0}), t.apply({x1, y1}), t.apply({x0, y1})};
    // The bottom corners take v1, the picture's lower edge, because y grows upward in the scene
    // and downward in the picture.
    const GlVertex v[4] = {
        {p[0].x, p[0].y, u0, v1, color.r, color.g, color.b, color.a},
        {p[1].x, p[1].y, u1, v1, color.r, color.g, color.b, color.a},
        {p[2].x, p[2].y, u1, v0, color.r, color.g, color.b, color.a},
        {p[3].x, p[3].y, u0, v0, color.r, color.g, color.b, color.a},
    };
    batch_.addQuad(state, v);
}

void GlRenderer::drawSprite(const Sprite& sprite, const AffineTransform& toWorld) {
    const Texture* texture = nullptr;
    Rect pixels;
    if (!resolveFrame(sprite.getSpriteFrameName(), texture, pixels)) return;
    const Size size = sprite.getContentSize();
    // The picture is stretched to the node's content size, whatever its own pixel size is.
    addRect(stateFor(texture->id, sprite.isAdditiveBlend()), toWorld, Rect(0, 0, size.width, size.height), texture,
            pixels, sprite.isFlippedX(), sprite.isFlippedY(), tinted(sprite));
}

void GlRenderer::drawLayerColor(const LayerColor& layer, const AffineTransform& toWorld) {
    const Size size = layer.getContentSize();
    // Texture 0 makes the batch bind its white pixel, so the tint alone gives the colour.
    addRect(stateFor(0, false), toWorld, Rect(0, 0, size.width, size.height), nullptr, Rect(), false, false,
            tinted(layer));
}

void GlRenderer::drawLoadingBar(const LoadingBar& bar, const AffineTransform& toWorld) {
    const Texture* texture = nullptr;
    Rect pixels;
    if (bar.getPercent() <= 0.0f || !resolveFrame(bar.getTextureName(), texture, pixels)) return;
    const Size size = bar.getContentSize();
    const float part = bar.getPercent() / 100.0f;
    // Quad and picture are cut by the same share, so the picture is uncovered and not squeezed: 25
    // percent of a bar 200 wide is a quad 50 wide showing the first quarter of the pixels.
    Rect local(0, 0, size.width * part, size.height);
    Rect shown(pixels.origin.x, pixels.origin.y, pixels.size.width * part, pixels.size.height);
    if (bar.getDirection() == LoadingBar::Direction::Right) {
        // Filling from the right moves both pieces to the right end. In the same example the quad
        // starts at 150, and for pixels 80 wide from x = 10, the shown part is 20 wide from x =
        // 70.
        local.origin.x = size.width - local.size.width;
        shown.origin.x = pixels.origin.x + pixels.size.width - shown.size.width;
    }
    addRect(stateFor(texture->id, false), toWorld, local, texture, shown, false, false, tinted(bar));
}

void GlRenderer::drawFrame(const Node& node, const std::string& frame, const AffineTransform& toWorld) {
    const Texture* texture = nullptr;
    Rect pixels;
    // An empty or unknown frame name draws nothing, so a button without a picture can still show
    // its title.
    if (!resolveFrame(frame, texture, pixels)) return;
    const Size size = node.getContentSize();
    addRect(stateFor(texture->id, false), toWorld, Rect(0, 0, size.width, size.height), texture, pixels, false, false,
            tinted(node));
}

void GlRenderer::drawButton(const Button& button, const AffineTransform& nodeToWorld) {
    AffineTransform toWorld = nodeToWorld;
    const Size size = button.getContentSize();
    if (button.isPressedActionEnabled() && button.isHighlighted()) {
        // A pressed button grows about its centre.
        const float zoom = 1.0f + button.getZoomScale();
        const Vec2 c(size.width * 0.5f, size.height * 0.5f);
        // The offset keeps the centre still: with width 100 and zoom 1.1 it is 50 - 55 = -5, so
        // the edges 0 and 100 land on -5 and 105.
        const AffineTransform grow{zoom, 0, 0, zoom, c.x - zoom * c.x, c.y - zoom * c.y};
        // The growth is in the node's own units, so it must apply before nodeToWorld. Only the
        // drawing changes; the button's content size stays the same.
        toWorld = nodeToWorld.after(grow);
    }
    drawFrame(button, button.getCurrentFrame(), toWorld);
    if (textReady_ && !drawingStencil_ && !button.getTitleText().empty()) {
        TextStyle style;
        style.text = button.getTitleText();
        style.fontSize = button.getTitleFontSize();
        const Color3B c = button.getTitleColor();
        // The title's own colour is opaque; the button's tint and opacity are handed to drawText
        // separately.
        style.color = Color4B(c, 255);
        const float pixelsPerUnit = static_cast<float>(viewport_.height) / Director::DESIGN_HEIGHT;
        text_.drawText(batch_, style, size, toWorld, button.getDisplayedColor(), button.getDisplayedOpacity(),
                       pixelsPerUnit);
    }
}

void GlRenderer::drawCheckBox(const CheckBox& box, const AffineTransform& toWorld) {
    // The background is queued first so that the cross lies on top of it.
    drawFrame(box, box.getBackgroundFrame(), toWorld);
    if (box.isSelected()) drawFrame(box, box.getCrossFrame(), toWorld);
}

void GlRenderer::drawParticles(const ParticleSystem& system, const AffineTransform& toWorld) {
    Director* director = Director::getInstance();
    // When the director is paused the time step is 0, so the particles are still drawn but time
    // does not move on for them.
    const float dt = director->isPaused() ? 0.0f : director->getDeltaTime();
    const std::vector<Particle>& list = particles_.step(system, toWorld, dt, director->getTotalFrames());
    if (list.empty()) return;
    const ParticleConfig& c = system.getConfig();
    const Texture* texture = nullptr;
    Rect pixels;
    const bool textured = resolveFrame(c.texture, texture, pixels);
    // If the texture is missing the particles are drawn as plain coloured squares.
    const BatchState state = stateFor(textured ? texture->id : 0, c.additiveBlend);
    const float opacity = static_cast<float>(system.getDisplayedOpacity()) / 255.0f;
    for (const Particle& p : list) {
        // Share of the life that has passed. A life of 0 counts as finished, which avoids dividing
        // by zero.
        const float t = p.life > 0 ? p.age / p.life : 1.0f;
        // Half the current size, so the quad sits centred on the position: from 20 to 10 at t =
        // 0.5 the size is 15 and half is 7.5.
        const float half = (p.startSize + (p.endSize - p.startSize) * t) * 0.5f;
        Color4B color = particleColor(c.startColor, c.endColor, t);
        color.a = static_cast<std::uint8_t>(std::lround(color.a * opacity));
        // Free particles were stored in world units; relative ones move with the system.
        const AffineTransform& place = c.followsEmitter ? toWorld : AffineTransform::IDENTITY;
        const Rect local(p.position.x - half, p.position.y - half, half * 2, half * 2);
        addRect(state, place, local, textured ? texture : nullptr, pixels, false, false, color);
    }
}

// Covers the whole current surface, screen or render texture. pushStencil and popStencil use it
// with colour writes off to change the stencil level everywhere at once.
void GlRenderer::fullScreenQuad() {
    addRect(stateFor(0, false), AffineTransform::IDENTITY, Rect(0, 0, surface_.width, surface_.height), nullptr, Rect(),
            false, false, Color4B::WHITE);
}

// Stencil levels: inside k nested clips the visible pixels hold k. A clip draws its stencil where
// the level is k - 1 and raises it to k (inverted: raises everything, then lowers the stencil's
// shape back), its children draw where the level is k, and its end lowers the k pixels again.
bool GlRenderer::pushStencil(const std::function<void()>& drawShape, bool inverted, float alphaThreshold,
                             const Node* shape, const AffineTransform& shapeToWorld) {
    // Inside a stencil, or too deep: drawn unclipped rather than not at all.
    if (drawingStencil_ || clipDepth_ >= MAX_CLIP_DEPTH) return false;
    // Quads queued so far belong to the surrounding clip and must be drawn before the stencil
    // state changes.
    batch_.flush();
    const int level = clipDepth_ + 1;
    if (level == 1) {
        // The buffer still holds this very shape at the same place, inversion and threshold, so
        // only the test is turned on and drawShape is not called. A null shape never matches and
        // is always drawn anew.
        if (stencilKept_ && shape && kept_.shape == shape && kept_.toWorld == shapeToWorld &&
            kept_.inverted == inverted && kept_.threshold == alphaThreshold) {
            glEnable(GL_STENCIL_TEST);
            glStencilFunc(GL_EQUAL, 1, 0xFF);
            glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
            clipDepth_ = 1;
            return true;
        }
        if (stencilKept_ || stencilDirty_) {
            // A cleared buffer is the start of a new top-level clip (a fast clear, in the scissor).
            glStencilMask(0xFF);
            glClear(GL_STENCIL_BUFFER_BIT);
        }
        stencilKept_ = false;
        stencilDirty_ = false;
        // Noted now, but usable only once popStencil sets stencilKept_.
        kept_ = KeptStencil{shape, shapeToWorld, inverted, alphaThreshold};
    }
    glEnable(GL_STENCIL_TEST);
    glStencilMask(0xFF);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glStencilFunc(GL_EQUAL, level - 1, 0xFF);
    // The equality test also keeps overlapping quads from counting twice: at level 2 the first
    // raises a pixel from 1 to 2, and the next no longer finds 1 there.
    glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
    if (inverted) {
        fullScreenQuad();
        // The raise must reach the GPU before the operation changes to lowering. At level 1 the
        // surface goes from 0 to 1, then the shape's pixels go back to 0.
        batch_.flush();
        glStencilFunc(GL_EQUAL, level, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_DECR);
    }
    // While this is set, stateFor applies the threshold, text is skipped, and clips or render
    // textures inside the shape are refused.
    drawingStencil_ = true;
    // A threshold of 1 or more would discard every fragment, so it is taken as no alpha test and
    // the full quads count.
    stencilThreshold_ = alphaThreshold < 1.0f ? alphaThreshold : -1.0f;
    drawShape();
    batch_.flush();
    drawingStencil_ = false;
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // Children draw only where the level matches, and no longer change the buffer.
    glStencilFunc(GL_EQUAL, level, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    clipDepth_ = level;
    return true;
}

void GlRenderer::popStencil() {
    batch_.flush();
    const int level = clipDepth_;
    if (level == 1) {
        // Top level: the test goes off, so the stencil may stay for the next clip of that shape.
        clipDepth_ = 0;
        glDisable(GL_STENCIL_TEST);
        // With a shape recorded the buffer can be reused by the next top-level clip; without one,
        // as for rectangle clips, it is marked for clearing.
        stencilKept_ = kept_.shape != nullptr;
        stencilDirty_ = !stencilKept_;
        return;
    }
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    // Leaving an inner clip lowers its pixels across the surface: at level 2 each 2 becomes 1, so
    // the outer clip is whole again for what it still has to draw.
    glStencilFunc(GL_EQUAL, level, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_DECR);
    drawingStencil_ = true;
    // The quad must reach every pixel, so the threshold left from the clip's shape is turned off.
    stencilThreshold_ = -1.0f;
    fullScreenQuad();
    batch_.flush();
    drawingStencil_ = false;
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    clipDepth_ = level - 1;
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    if (clipDepth_ == 0) {
        glDisable(GL_STENCIL_TEST);
    } else {
        glStencilFunc(GL_EQUAL, clipDepth_, 0xFF);
    }
}

void GlRenderer::beginClipping(const ClippingNode& node, const AffineTransform& nodeToWorld) {
    Node* stencil = node.getStencil();
    // No stencil: nothing to clip by, the children show whole.
    if (!stencil) {
        // The entry keeps the stack paired: endClipping pops it and leaves the stencil alone.
        clipApplied_.push_back(false);
        return;
    }
    // A stencil that lives elsewhere in the tree is drawn where it stands; a free one under us.
    const AffineTransform parentToWorld =
        stencil->getParent() ? stencil->getParent()->getNodeToWorldTransform() : nodeToWorld;
    // The shape is drawn before the result is pushed. Clipping nodes inside the shape push and pop
    // their own entries meanwhile, so the stack is level again by then.
    clipApplied_.push_back(pushStencil([&] { stencil->visit(*this, parentToWorld); }, node.isInverted(),
                                       node.getAlphaThreshold(), stencil, parentToWorld));
}

void GlRenderer::endClipping(const ClippingNode&) {
    // An end without a begin is ignored instead of reading an empty stack.
    if (clipApplied_.empty()) return;
    const bool applied = clipApplied_.back();
    clipApplied_.pop_back();
    if (applied) popStencil();
}

void GlRenderer::beginRectClipping(const Node& node, const AffineTransform& nodeToWorld) {
    const Size size = node.getContentSize();
    // The rectangle goes through the node's transform, so a rotated node clips along its rotated
    // edges. Threshold 1 means no alpha test, and the null shape means the stencil is not reused.
    clipApplied_.push_back(pushStencil(
        [&] {
            addRect(stateFor(0, false), nodeToWorld, Rect(0, 0, size.width, size.height), nullptr, Rect(), false,
                    false, Color4B::WHITE);
        },
        false, 1.0f, nullptr, nodeToWorld));
}

void GlRenderer::endRectClipping(const Node&) {
    if (clipApplied_.empty()) return;
    const bool applied = clipApplied_.back();
    clipApplied_.pop_back();
    if (applied) popStencil();
}

void GlRenderer::releaseTarget(Target& t) {
    if (t.framebuffer) glDeleteFramebuffers(1, &t.framebuffer);
    if (t.texture) glDeleteTextures(1, &t.texture);
    if (t.stencil) glDeleteRenderbuffers(1, &t.stencil);
    // The reset to zero makes a second release harmless, since each name is tested before its
    // delete.
    t = Target{};
}

// Returns the node's framebuffer at the wanted size, reusing it while the size is unchanged. A new
// one is left bound, so beginTarget has to read the old binding before the call. Null means the
// driver did not accept the framebuffer.
GlRenderer::Target* GlRenderer::targetFor(const RenderTexture& node, int width, int height) {
    Target& t = targets_[&node];
    t.lastFrame = Director::getInstance()->getTotalFrames();
    if (t.framebuffer && t.width == width && t.height == height) return &t;
    releaseTarget(t);
    // releaseTarget wiped the stamp set above; without setting it again endFrame would drop the
    // new target.
    t.lastFrame = Director::getInstance()->getTotalFrames();
    glGenTextures(1, &t.texture);
    glBindTexture(GL_TEXTURE_2D, t.texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Clamping keeps linear filtering from mixing in pixels of the opposite edge along the border.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenRenderbuffers(1, &t.stencil);
    glBindRenderbuffer(GL_RENDERBUFFER, t.stencil);
    // Clips inside a render texture need a stencil of their own; the screen's stencil stays as it
    // was.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glGenFramebuffers(1, &t.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.texture, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, t.stencil);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    t.width = width;
    t.height = height;
    if (!complete) {
        releaseTarget(t);
        return nullptr;
    }
    return &t;
}

void GlRenderer::beginTarget(const RenderTexture& node, const AffineTransform& nodeToWorld) {
    Interrupted saved;
    saved.node = &node;
    saved.toWorld = nodeToWorld;
    const Size size = node.getContentSize();
    // The picture has the pixels the node shows at on this screen.
    const float pixelsPerUnit = static_cast<float>(viewport_.height) / Director::DESIGN_HEIGHT;
    // Rounded up so that a part pixel still gets room: 100.2 becomes 101.
    const int width = static_cast<int>(std::ceil(size.width * pixelsPerUnit));
    const int height = static_cast<int>(std::ceil(size.height * pixelsPerUnit));
    // What is bound now is what the target interrupts (making a new target binds it).
    GLint framebuffer = 0, box[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    glGetIntegerv(GL_VIEWPORT, box);
    Target* target = nullptr;
    // Nested too deep, too large, without area, inside a stencil or inside a dropped target: the
    // content is dropped.
    if (dropping_ == 0 && !drawingStencil_ && static_cast<int>(interrupted_.size()) < MAX_TARGET_DEPTH &&
        width >= 1 && height >= 1 && width <= MAX_TARGET_SIDE && height <= MAX_TARGET_SIDE) {
        // Queued quads belong to the framebuffer that is bound now.
        batch_.flush();
        target = targetFor(node, width, height);
    }
    if (!target) {
        // Nothing of it shows rather than something in the wrong place.
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(framebuffer));
        interrupted_.push_back(saved);
        ++dropping_;
        return;
    }
    saved.drawn = true;
    saved.framebuffer = framebuffer;
    saved.x = box[0];
    saved.y = box[1];
    saved.width = box[2];
    saved.height = box[3];
    saved.surface = surface_;
    // The clip stack and stencil flags describe the interrupted framebuffer's stencil, so they are
    // set aside and the target starts with none.
    saved.clipApplied = std::move(clipApplied_);
    saved.clipDepth = clipDepth_;
    saved.stencilKept = stencilKept_;
    saved.stencilDirty = stencilDirty_;
    saved.kept = kept_;
    interrupted_.push_back(std::move(saved));

    glBindFramebuffer(GL_FRAMEBUFFER, target->framebuffer);
    glViewport(0, 0, width, height);
    // Must come before the clear, which the scissor limits; the screen's box could leave part of
    // the target uncleared.
    glScissor(0, 0, width, height);
    glDisable(GL_STENCIL_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0xFF);
    // Transparent black, so places nothing is drawn on let the background through when the picture
    // is shown.
    glClearColor(0, 0, 0, 0);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    surface_ = size;
    batch_.setDesignSize(surface_);
    clipApplied_.clear();
    clipDepth_ = 0;
    stencilKept_ = false;
    stencilDirty_ = false;
}

void GlRenderer::endTarget(const RenderTexture& node) {
    // An end that does not match the innermost begin is ignored.
    if (interrupted_.empty() || interrupted_.back().node != &node) return;
    Interrupted saved = std::move(interrupted_.back());
    interrupted_.pop_back();
    if (!saved.drawn) {
        --dropping_;
        return;
    }
    // The last quads must be drawn while the target is still bound.
    batch_.flush();
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(saved.framebuffer));
    glViewport(saved.x, saved.y, saved.width, saved.height);
    // The saved viewport serves as the scissor too, since beginFrame and beginTarget set both to
    // the same box.
    glScissor(saved.x, saved.y, saved.width, saved.height);
    surface_ = saved.surface;
    batch_.setDesignSize(surface_);
    clipApplied_ = std::move(saved.clipApplied);
    clipDepth_ = saved.clipDepth;
    stencilKept_ = saved.stencilKept;
    stencilDirty_ = saved.stencilDirty;
    kept_ = saved.kept;
    // The interrupted framebuffer still has its stencil levels; only the test for the current
    // depth has to be set again.
    if (clipDepth_ > 0) {
        glEnable(GL_STENCIL_TEST);
        glStencilFunc(GL_EQUAL, clipDepth_, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    } else {
        glDisable(GL_STENCIL_TEST);
    }

    // The picture is shown as one sprite with the node's tint and opacity. Its colours are
    // already multiplied by their alpha, so the tint is too.
    const auto found = targets_.find(&node);
    if (found == targets_.end()) return;
    const Target& t = found->second;
    const Color3B c = node.getDisplayedColor();
    const unsigned a = node.getDisplayedOpacity();
    // Each channel is multiplied by the opacity as well: 200 at opacity 128 gives 25600 / 255 =
    // 100.
    const Color4B color(static_cast<std::uint8_t>(c.r * a / 255), static_cast<std::uint8_t>(c.g * a / 255),
                        static_cast<std::uint8_t>(c.b * a / 255), static_cast<std::uint8_t>(a));
    BatchState state = stateFor(t.texture, false);
    state.premultiplied = !drawingStencil_;
    const Texture picture{t.texture, t.width, t.height};
    const Size size = node.getContentSize();
    // Framebuffer rows run bottom to top: the picture is drawn flipped back.
    addRect(state, saved.toWorld, Rect(0, 0, size.width, size.height), &picture,
            Rect(0, 0, static_cast<float>(t.width), static_cast<float>(t.height)), false, true, color);
}

// Copies the letterboxed area of the bound framebuffer. For the window it has to run after
// endFrame and before present, as a swap leaves the back buffer undefined.
bool GlRenderer::readViewport(Image& out) const {
    if (viewport_.width <= 0 || viewport_.height <= 0) return false;
    out.resize(viewport_.width, viewport_.height);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    std::vector<std::uint8_t> rows(out.pixels.size());
    glReadPixels(viewport_.x, viewport_.y, viewport_.width, viewport_.height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    // GL rows run bottom to top; pictures top to bottom. The window has no transparency.
    const std::size_t stride = static_cast<std::size_t>(viewport_.width) * 4;
    for (int y = 0; y < viewport_.height; ++y) {
        // In a viewport 3 rows high, picture row 0 is copied from GL row 2.
        std::copy_n(&rows[static_cast<std::size_t>(viewport_.height - 1 - y) * stride], stride,
                    &out.pixels[static_cast<std::size_t>(y) * stride]);
    }
    for (std::size_t i = 3; i < out.pixels.size(); i += 4) out.pixels[i] = 255;
    return glGetError() == GL_NO_ERROR;
}

}  // namespace sugar
