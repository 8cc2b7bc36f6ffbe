#include "board/BorderCell.h"

#include <array>
#include <string>

#include "engine/core/SpriteFactory.h"

namespace {

// The frame names, made once: a board builds eight pieces for every cell of every attempt.
const std::string kFiller = "images/plist/tex_map/borders_5.png";
// Edges by side: top, right, bottom, left.
const std::string kEdges[4] = {"images/plist/tex_map/borders_8.png", "images/plist/tex_map/borders_6.png",
                               "images/plist/tex_map/borders_2.png", "images/plist/tex_map/borders_4.png"};
// Corners in the order top-left, top-right, bottom-right, bottom-left.
const std::string kInnerCorners[4] = {
    "images/plist/tex_map/interior_borders_7.png", "images/plist/tex_map/interior_borders_9.png",
    "images/plist/tex_map/interior_borders_3.png", "images/plist/tex_map/interior_borders_1.png"};
const std::string kOuterCorners[4] = {"images/plist/tex_map/borders_7.png", "images/plist/tex_map/borders_9.png",
                                      "images/plist/tex_map/borders_3.png", "images/plist/tex_map/borders_1.png"};
const std::string kCrossCorners[2] = {"images/plist/tex_map/cross_border_1.png",
                                      "images/plist/tex_map/cross_border_2.png"};

constexpr float kEdgeScale = 0.75f;     // a filler or edge along a side
constexpr float kCornerScale = 0.575f;  // a filler in a corner

struct Piece {
    const std::string* frame;
    float x, y, scaleX, scaleY;
};

// The pieces of one combination of missing neighbours, in the order they are added.
struct Pieces {
    std::array<Piece, 8> items{};
    int count = 0;
    void add(const std::string& frame, float x, float y, float scaleX, float scaleY) {
        items[static_cast<std::size_t>(count++)] = Piece{&frame, x, y, scaleX, scaleY};
    }
};

// flags[upStep + 1][colStep + 1], each 0 or 1 (the centre unused).
using Flags = int[3][3];

// Which piece goes where, from the missing neighbours: the one rule of the frame's look.
Pieces piecesFor(const Flags& flags) {
    const auto missing = [&flags](int colStep, int upStep) { return flags[upStep + 1][colStep + 1] != 0; };
    Pieces out;
    const float hx = BorderCell::kWidth * 0.5f, hy = BorderCell::kHeight * 0.5f;
    // Sides: top, right, bottom, left, as (column step, upward step).
    const int sideSteps[4][2] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
    for (int s = 0; s < 4; ++s) {
        const int cx = sideSteps[s][0], cy = sideSteps[s][1];
        const bool vertical = cx != 0;  // the left and right sides run up and down
        out.add(missing(cx, cy) ? kEdges[s] : kFiller, hx * static_cast<float>(cx), hy * static_cast<float>(cy),
                vertical ? 1.0f : kEdgeScale, vertical ? kEdgeScale : 1.0f);
    }
    // Corners: top-left, top-right, bottom-right, bottom-left.
    const int cornerSteps[4][2] = {{-1, 1}, {1, 1}, {1, -1}, {-1, -1}};
    for (int k = 0; k < 4; ++k) {
        const int cx = cornerSteps[k][0], cy = cornerSteps[k][1];
        const bool diagonalMissing = missing(cx, cy);
        const bool sideMissing = missing(cx, 0);      // the horizontal neighbour (left or right)
        const bool verticalMissing = missing(0, cy);  // the vertical neighbour (up or down)
        const float x = hx * static_cast<float>(cx), y = hy * static_cast<float>(cy);
        const std::string* piece = nullptr;
        float scale = 1.0f;
        if (diagonalMissing) {
            if (!sideMissing && !verticalMissing) {
                piece = &kInnerCorners[k];
            } else if (!sideMissing && verticalMissing) {
                piece = &kEdges[cy > 0 ? 0 : 2];  // the top or bottom edge runs on into the corner
            } else if (sideMissing && !verticalMissing) {
                piece = &kEdges[cx > 0 ? 1 : 3];  // the right or left edge runs on into the corner
            } else {
                piece = &kOuterCorners[k];
            }
        } else if (!sideMissing && !verticalMissing) {
            piece = &kFiller;
            scale = kCornerScale;
        } else if (sideMissing && verticalMissing && cy > 0) {
            piece = &kCrossCorners[cx < 0 ? 0 : 1];  // only the two upper corners
        }
        if (piece) out.add(*piece, x, y, scale, scale);
    }
    return out;
}

// The eight flags as one number, a bit per neighbour in reading order (centre left out).
int keyOf(const Flags& flags) {
    int key = 0;
    for (int up = 0; up < 3; ++up) {
        for (int col = 0; col < 3; ++col) {
            if (up == 1 && col == 1) continue;
            key = key * 2 + flags[up][col];
        }
    }
    return key;
}

// Every combination worked out once for the process (the table is read-only afterwards, so
// threads share it): rebuilding a frame then only makes its sprites.
const Pieces& cachedPiecesFor(const Flags& flags) {
    static const std::array<Pieces, 256> table = [] {
        std::array<Pieces, 256> all{};
        for (int bits = 0; bits < 256; ++bits) {
            Flags f = {};
            int rest = bits;
            for (int up = 2; up >= 0; --up) {
                for (int col = 2; col >= 0; --col) {
                    if (up == 1 && col == 1) continue;
                    f[up][col] = rest & 1;
                    rest >>= 1;
                }
            }
            all[static_cast<std::size_t>(keyOf(f))] = piecesFor(f);
        }
        return all;
    }();
    return table[static_cast<std::size_t>(keyOf(flags))];
}

}  // namespace

sugar::RefPtr<BorderCell> BorderCell::create() { return sugar::makeInit<BorderCell>(); }

int BorderCell::getNeiborValue(int colStep, int upStep) const {
    if (colStep < -1 || colStep > 1 || upStep < -1 || upStep > 1 || (colStep == 0 && upStep == 0)) return 0;
    return flags_[upStep + 1][colStep + 1];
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

    const Pieces& pieces = cachedPiecesFor(flags_);
    reserveChildren(static_cast<std::size_t>(pieces.count));
    for (int i = 0; i < pieces.count; ++i) {
        const Piece& p = pieces.items[static_cast<std::size_t>(i)];
        sugar::RefPtr<sugar::Sprite> piece = sugar::createSpriteWithFrameName(*p.frame);
        piece->setPosition(p.x, p.y);
        piece->setScale(p.scaleX, p.scaleY);
        addChild(std::move(piece));
    }
}
