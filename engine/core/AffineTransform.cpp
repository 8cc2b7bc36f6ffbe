/*
 * Builds the basic transforms, composes and inverts them. The methods return new values and leave
 * their operands untouched, so in a chain of after calls the innermost argument acts on the point
 * first.
 */
#include "engine/core/AffineTransform.h"

#include <algorithm>
#include <cmath>

namespace sugar {

AffineTransform AffineTransform::translation(float x, float y) { return {1.0f, 0.0f, 0.0f, 1.0f, x, y}; }

AffineTransform AffineTransform::scaling(float sx, float sy) { return {sx, 0.0f, 0.0f, sy, 0.0f, 0.0f}; }

AffineTransform AffineTransform::rotation(float radians) {
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {c, s, -s, c, 0.0f, 0.0f};
}

Rect AffineTransform::applyToRect(const Rect& r) const {
    const Vec2 corners[4] = {apply({r.getMinX(), r.getMinY()}), apply({r.getMaxX(), r.getMinY()}),
                             apply({r.getMinX(), r.getMaxY()}), apply({r.getMaxX(), r.getMaxY()})};
    // Starting from a real corner rather than zero keeps the origin out of the box. All four
    // corners are compared because a rotation can make any of them the extreme one.
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

AffineTransform AffineTransform::after(const AffineTransform& f) const {
    // this(f(p)): linear parts multiply, f's translation goes through this.
    return {a * f.a + c * f.b, b * f.a + d * f.b, a * f.c + c * f.d,
            b * f.c + d * f.d, a * f.tx + c * f.ty + tx, b * f.tx + d * f.ty + ty};
}

AffineTransform AffineTransform::inverted() const {
    const float det = a * d - b * c;
    // A zero, infinite or NaN determinant gives the identity, so the result alone does not tell a
    // caller that the inversion failed.
    if (det == 0.0f || !std::isfinite(det)) return IDENTITY;
    const float inv = 1.0f / det;
    return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
}

}  // namespace sugar
