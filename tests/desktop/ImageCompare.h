// Screenshot comparison with a tolerance: a pixel differs when one channel is off by more than
// kChannelTolerance; antialiasing and rounding noise moves a few edge pixels by less, or only
// thin lines of them, while a missing or misplaced sprite changes a solid patch. So two pictures
// match when few pixels differ overall and no small block is mostly different.
#pragma once

#include <string>

#include "engine/desktop/Image.h"

namespace desktop_test {

constexpr int kChannelTolerance = 40;        // of 255
constexpr double kMaxDifferingShare = 0.004;  // of all pixels
constexpr int kBlockSide = 12;                // pixels; a cell of the board is about 60
constexpr double kMaxBlockShare = 0.35;       // of one block's pixels

struct ImageDifference {
    bool sameSize = false;
    long differing = 0;        // pixels
    double share = 0;          // differing / all
    double worstBlock = 0;     // the largest share of differing pixels in one block
    int worstX = 0, worstY = 0;  // its top-left corner
    bool matches() const { return sameSize && share <= kMaxDifferingShare && worstBlock <= kMaxBlockShare; }
    std::string describe() const;
};

ImageDifference compareImages(const sugar::Image& a, const sugar::Image& b);

}  // namespace desktop_test
