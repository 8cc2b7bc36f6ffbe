/*
 * Holds the bar's state only: create sizes it through loadTexture when given a frame name, then
 * stores the percent.
 */
#include "engine/core/LoadingBar.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SpriteFactory.h"

namespace sugar {

// With an empty name loadTexture is skipped, so the content size stays the node's default.
RefPtr<LoadingBar> LoadingBar::create(const std::string& frameName, float percent) {
    RefPtr<LoadingBar> bar = make<LoadingBar>();
    if (!frameName.empty()) bar->loadTexture(frameName);
    bar->setPercent(percent);
    return bar;
}

void LoadingBar::loadTexture(const std::string& frameName) {
    frameName_ = frameName;
    setContentSize(pictureSizeOrDefault(frameName));
}

// NaN is tested first because comparisons with it are false, so clamp would return it unchanged;
// 130 becomes 100.
void LoadingBar::setPercent(float percent) {
    percent_ = std::isnan(percent) ? 0.0f : std::clamp(percent, 0.0f, 100.0f);
}

}  // namespace sugar
