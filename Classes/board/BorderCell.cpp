#include "board/BorderCell.h"

#include "engine/core/SpriteFactory.h"

namespace {

constexpr const char* kFiller = "images/plist/tex_map/borders_5.png";
// Edges by side: top, right, bottom, left.
constexpr const char* kEdges[4] = {"images/plist/tex_map/borders_8.png", "images/plist/tex_map/borders_6.png",
                                   "images/plist/tex_map/borders_2.png", "images/plist/tex_map/borders_4.png"};
// Corners in the order top-left, top-right, bottom-right, bottom-left.
constexpr const char* kInnerCorners[4] = {
    "images/plist/tex_map/interior_borders_7.png", "images/plist/tex_map/interior_borders_9.png",
    "images/plist/tex_map/interior_borders_3.png", "images/plist/tex_map/interior_borders_1.png"};
constexpr const char* kOuterCorners[4] = {"images/plist/tex_map/borders_7.png", "images/plist/tex_map/borders_9.png",
                                          "images/plist/tex_map/borders_3.png", "images/plist/tex_map/borders_1.png"};
constexpr const char* kCrossCorners[2] = {"images/plist/tex_map/cross_border_1.png",
                                          "images/plist/tex_map/cross_border_2.png"};

constexpr float kEdgeScale = 0.75f;     // a filler or edge along a side
constexpr float kCornerScale = 0.575f;  // a filler in a corner

}  // namespace

sugar::RefPtr<BorderCell> BorderCell::create() { return sugar::makeInit<BorderCell>(); }

int BorderCell::getNeiborValue(int colStep, int upStep) const {
    if (colStep < -1 || colStep > 1 || upStep < -1 || upStep > 1 || (colStep == 0 && upStep == 0)) return 0;
    return flags_[upStep + 1][colStep + 1];
}

void BorderCell::addPiece(const char* frame, float x, float y, float scaleX, float scaleY) {
    sugar::RefPtr<sugar::Sprite> piece = sugar::createSpriteWithFrameName(frame);
    piece->setPosition(x, y);
    piece->setScale(scaleX, scaleY);
    addChild(piece);
}

void BorderCell::setBorder(int upLeft, int up, int upRight, int right, int downRight, int down, int downLeft, int left,
                           int, int, int) {
    const auto flag = [](int v) { return v != 0 ? 1 : 0; };
    flags_[2][0] = flag(upLeft);
    flags_[2][1] = flag(up);
    flags_[2][2] = flag(upRight);
    flags_[1][2] = flag(right);
    flags_[0][2] = flag(downRight);
    flags_[0][1] = flag(down);
    flags_[0][0] = flag(downLeft);
    flags_[1][0] = flag(left);
    removeAllChildren();

    const float hx = kWidth * 0.5f, hy = kHeight * 0.5f;
    // Sides: top, right, bottom, left, as (column step, upward step).
    const int sideSteps[4][2] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
    for (int s = 0; s < 4; ++s) {
        const int cx = sideSteps[s][0], cy = sideSteps[s][1];
        const bool missing = getNeiborValue(cx, cy) != 0;
        const bool vertical = cx != 0;  // the left and right sides run up and down
        addPiece(missing ? kEdges[s] : kFiller, hx * static_cast<float>(cx), hy * static_cast<float>(cy),
                 vertical ? 1.0f : kEdgeScale, vertical ? kEdgeScale : 1.0f);
    }
    // Corners: top-left, top-right, bottom-right, bottom-left.
    const int cornerSteps[4][2] = {{-1, 1}, {1, 1}, {1, -1}, {-1, -1}};
    for (int k = 0; k < 4; ++k) {
        const int cx = cornerSteps[k][0], cy = cornerSteps[k][1];
        const bool diagonalMissing = getNeiborValue(cx, cy) != 0;
        const bool sideMissing = getNeiborValue(cx, 0) != 0;      // the horizontal neighbour (left or right)
        const bool verticalMissing = getNeiborValue(0, cy) != 0;  // the vertical neighbour (up or down)
        const float x = hx * static_cast<float>(cx), y = hy * static_cast<float>(cy);
        const char* piece = nullptr;
        float scale = 1.0f;
        if (diagonalMissing) {
            if (!sideMissing && !verticalMissing) {
                piece = kInnerCorners[k];
            } else if (!sideMissing && verticalMissing) {
                piece = kEdges[cy > 0 ? 0 : 2];  // the top or bottom edge runs on into the corner
            } else if (sideMissing && !verticalMissing) {
                piece = kEdges[cx > 0 ? 1 : 3];  // the right or left edge runs on into the corner
            } else {
                piece = kOuterCorners[k];
            }
        } else if (!sideMissing && !verticalMissing) {
            piece = kFiller;
            scale = kCornerScale;
        } else if (sideMissing && verticalMissing && cy > 0) {
            piece = kCrossCorners[cx < 0 ? 0 : 1];  // only the two upper corners
        }
        if (piece) addPiece(piece, x, y, scale, scale);
    }
}
