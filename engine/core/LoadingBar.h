// A progress bar: a picture shown from one end up to a percentage of its width (the splash
// screen's loading bar, the map's stars bar). Percent is kept in 0..100; the renderer reads
// the frame, direction and percent.
#pragma once

#include <string>

#include "engine/core/Node.h"

namespace sugar {

class LoadingBar : public Node {
public:
    // Left: fills from the left edge to the right; Right: from the right edge to the left.
    enum class Direction { Left, Right };

    static RefPtr<LoadingBar> create(const std::string& frameName = "", float percent = 0.0f);

    // Takes the frame's size as content size.
    void loadTexture(const std::string& frameName);
    const std::string& getTextureName() const { return frameName_; }
    // Clamped to 0..100; non-numbers count as 0.
    void setPercent(float percent);
    float getPercent() const { return percent_; }
    void setDirection(Direction direction) { direction_ = direction; }
    Direction getDirection() const { return direction_; }
    // The part of the content width shown, in design units.
    float getFilledWidth() const { return getContentSize().width * percent_ / 100.0f; }

private:
    std::string frameName_;
    float percent_ = 0.0f;
    Direction direction_ = Direction::Left;
};

}  // namespace sugar
