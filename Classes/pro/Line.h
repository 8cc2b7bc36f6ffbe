// pro::Line: the infinite straight line through a start and an end point (design units). The
// parameter t is 0 at the start and 1 at the end and is never clamped. Geometry queries only;
// a degenerate line (start = end) answers 0 or false instead of dividing by zero.
#pragma once

#include "engine/core/Vec2.h"

namespace pro {

class Line {
public:
    sugar::Vec2 start;
    sugar::Vec2 end;

    Line() = default;
    Line(const sugar::Vec2& startPoint, const sugar::Vec2& endPoint) : start(startPoint), end(endPoint) {}

    // Perpendicular distance from p to the line; t (if given) receives the parameter of the
    // foot point. A degenerate line gives 0 (and t = 0).
    float distanceFrom(const sugar::Vec2& p, float* t = nullptr) const;

    // True when the two lines cross (not parallel, neither degenerate); s and t (if given)
    // receive the parameters of the crossing on this line and on the other.
    bool intersectWithLine(const Line& other, float* s, float* t) const;
    // Same test; point (if given and the lines cross) = start + s * (end - start).
    bool intersectWithLine(const Line& other, sugar::Vec2* point) const;

    // With d = end - start, f = start - centre: false when the line misses the circle (or is
    // degenerate); otherwise t1 <= t2 are the parameters of the two crossings (equal when the
    // line touches the circle).
    bool intersectWithCircle(const sugar::Vec2& centre, float radius, float* t1, float* t2) const;
    // Same, returning the two crossing points.
    bool intersectWithCircle(const sugar::Vec2& centre, float radius, sugar::Vec2* p1, sugar::Vec2* p2) const;

    // The point at parameter t.
    sugar::Vec2 pointAt(float t) const { return start + (end - start) * t; }
};

}  // namespace pro
