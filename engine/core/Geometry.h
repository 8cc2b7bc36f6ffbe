// Size and axis-aligned rectangle value types in design units (y up, origin at the bottom left).
#pragma once

#include <algorithm>

#include "engine/core/Vec2.h"

namespace sugar {

struct Size {
    float width = 0.0f;
    float height = 0.0f;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}

    constexpr Size operator*(float s) const { return {width * s, height * s}; }
    constexpr Size operator/(float s) const { return {width / s, height / s}; }
    // Compares floats exactly, so sizes reached through different arithmetic may be unequal.
    constexpr bool operator==(const Size& o) const { return width == o.width && height == o.height; }
    constexpr bool operator!=(const Size& o) const { return !(*this == o); }
    constexpr explicit operator Vec2() const { return {width, height}; }

    // Only declared here, because the type is still incomplete inside its own body. The constexpr
    // definition follows the struct.
    static const Size ZERO;
};

// inline lets several source files include this definition without a duplicate symbol.
inline constexpr Size Size::ZERO{0.0f, 0.0f};

struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(const Vec2& o, const Size& s) : origin(o), size(s) {}

    constexpr float getMinX() const { return origin.x; }
    constexpr float getMidX() const { return origin.x + size.width * 0.5f; }
    constexpr float getMaxX() const { return origin.x + size.width; }
    constexpr float getMinY() const { return origin.y; }
    constexpr float getMidY() const { return origin.y + size.height * 0.5f; }
    constexpr float getMaxY() const { return origin.y + size.height; }

    // Inclusive on all four edges.
    constexpr bool containsPoint(const Vec2& p) const {
        // A point on the shared edge of two adjacent rectangles is in both. A negative width or
        // height contains nothing.
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    // True when the rectangles overlap or touch.
    constexpr bool intersectsRect(const Rect& r) const {
        // They are apart only if one ends before the other starts on some axis. (0,0,10,10) and
        // (10,0,5,5) meet at x = 10, which counts as intersecting.
        return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
                 r.getMaxY() < getMinY());
    }
    // Smallest rectangle holding both.
    Rect unionWithRect(const Rect& r) const {
        // (0,0,2,2) and (5,1,1,4) give (0,0,6,5). A zero-sized rectangle still counts, so a union
        // with ZERO stretches the result to the origin.
        const float minX = std::min(getMinX(), r.getMinX());
        const float minY = std::min(getMinY(), r.getMinY());
        const float maxX = std::max(getMaxX(), r.getMaxX());
        const float maxY = std::max(getMaxY(), r.getMaxY());
        return {minX, minY, maxX - minX, maxY - minY};
    }
    constexpr bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }
    constexpr bool operator!=(const Rect& o) const { return !(*this == o); }

    static const Rect ZERO;
};

inline constexpr Rect Rect::ZERO{0.0f, 0.0f, 0.0f, 0.0f};

}  // namespace sugar
