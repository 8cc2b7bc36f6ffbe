// 2D affine transform (2x2 linear part plus translation) used for node-to-parent and
// node-to-world mappings. A point p maps to (a*x + c*y + tx, b*x + d*y + ty).
#pragma once

#include "engine/core/Geometry.h"

namespace sugar {

struct AffineTransform {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f;
    float tx = 0.0f, ty = 0.0f;

    static AffineTransform translation(float x, float y);
    static AffineTransform scaling(float sx, float sy);
    // Counter-clockwise rotation by `radians` (math convention).
    static AffineTransform rotation(float radians);

    Vec2 apply(const Vec2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Applies only the linear part (for directions and offsets).
    Vec2 applyToVector(const Vec2& v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    // The axis-aligned bounding box of the transformed rectangle.
    Rect applyToRect(const Rect& r) const;

    // this applied after `first`: result(p) = this(first(p)).
    AffineTransform after(const AffineTransform& first) const;
    // The inverse; the identity when the transform is singular (zero scale).
    AffineTransform inverted() const;

    bool operator==(const AffineTransform& o) const = default;

    static const AffineTransform IDENTITY;
};

inline constexpr AffineTransform AffineTransform::IDENTITY{};

}  // namespace sugar
