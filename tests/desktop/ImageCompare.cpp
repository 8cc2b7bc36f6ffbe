/*
 * Counts the pixels that differ between two pictures, overall and per square block, and words the
 * result as a sentence.
 */
#include "desktop/ImageCompare.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace desktop_test {

std::string ImageDifference::describe() const {
    if (!sameSize) return "the pictures differ in size";
    return std::to_string(differing) + " pixels differ (" + std::to_string(share * 100.0) +
           " %), worst block at (" + std::to_string(worstX) + ", " + std::to_string(worstY) + ") " +
           std::to_string(worstBlock * 100.0) + " % different";
}

ImageDifference compareImages(const sugar::Image& a, const sugar::Image& b) {
    ImageDifference d;
    // Two empty pictures count as a mismatch too, which keeps the division by the pixel count
    // below from meeting zero.
    d.sameSize = a.width == b.width && a.height == b.height && !a.empty();
    if (!d.sameSize) return d;
    // Rounded up so a partial edge block gets its own counter: width 100 gives 111 / 12 = 9
    // blocks.
    const int bw = (a.width + kBlockSide - 1) / kBlockSide, bh = (a.height + kBlockSide - 1) / kBlockSide;
    std::vector<int> blocks(static_cast<std::size_t>(bw) * bh, 0);
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            const std::uint8_t* p = a.at(x, y);
            const std::uint8_t* q = b.at(x, y);
            bool differs = false;
            // Alpha is ignored, and a channel off by exactly 40 still passes.
            for (int c = 0; c < 3; ++c) differs = differs || std::abs(int(p[c]) - int(q[c])) > kChannelTolerance;
            if (!differs) continue;
            ++d.differing;
            ++blocks[static_cast<std::size_t>(y / kBlockSide) * bw + x / kBlockSide];
        }
    }
    d.share = static_cast<double>(d.differing) / (static_cast<double>(a.width) * a.height);
    for (int by = 0; by < bh; ++by) {
        for (int bx = 0; bx < bw; ++bx) {
            // Edge blocks are measured by their real area: a wholly different 4 x 12 strip divided
            // by 144 would score 0.33 and slip under kMaxBlockShare.
            const int w = std::min(kBlockSide, a.width - bx * kBlockSide);
            const int h = std::min(kBlockSide, a.height - by * kBlockSide);
            const double share = blocks[static_cast<std::size_t>(by) * bw + bx] / static_cast<double>(w * h);
            // On a tie the first block in row order stays.
            if (share > d.worstBlock) {
                d.worstBlock = share;
                d.worstX = bx * kBlockSide;
                d.worstY = by * kBlockSide;
            }
        }
    }
    return d;
}

}  // namespace desktop_test
