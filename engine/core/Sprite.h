// A node that shows a named sprite frame. The frame name, flips and blend choice are plain data
// for a renderer to read; the frame's pixels and size come from the atlas module, which may
// set the content size when it knows the frame (until then it stays as set by the caller).
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Node.h"
#include "engine/core/SpriteFrameNames.h"

namespace sugar {

class Sprite : public Node {
public:
    // An empty frame name gives a sprite that shows nothing.
    static RefPtr<Sprite> create(std::string_view frameName = {});
    bool init() override { return true; }
    bool init(std::string_view frameName);

    void setSpriteFrame(std::string_view frameName) { frameName_ = &internSpriteFrameName(frameName); }
    const std::string& getSpriteFrameName() const { return *frameName_; }
    void setFlippedX(bool flipped) { flippedX_ = flipped; }
    bool isFlippedX() const { return flippedX_; }
    void setFlippedY(bool flipped) { flippedY_ = flipped; }
    bool isFlippedY() const { return flippedY_; }
    // Additive blending (glows and flashes) instead of normal alpha blending.
    void setAdditiveBlend(bool additive) { additiveBlend_ = additive; }
    bool isAdditiveBlend() const { return additiveBlend_; }

private:
    // The shared copy of the name (see SpriteFrameNames.h): no heap block per sprite.
    const std::string* frameName_ = &internSpriteFrameName({});
    bool flippedX_ = false;
    bool flippedY_ = false;
    bool additiveBlend_ = false;
};

}  // namespace sugar
