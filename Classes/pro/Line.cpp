/*
 * Answers distance and crossing queries with dot and cross products of the line's direction
 * vector. The overloads that return points call the parameter versions and turn the result into
 * positions with pointAt, so the parallel, degenerate and miss checks sit in one place. Out
 * parameters stay unwritten when a query returns false.
 */
#include "pro/Line.h"

#include <cmath>

namespace pro {

float Line::distanceFrom(const sugar::Vec2& p, float* t) const {
    const sugar::Vec2 d = end - start;
    const float e = d.dot(d);
    if (e == 0.0f) {
        if (t != nullptr) *t = 0.0f;
        return 0.0f;
    }
    const sugar::Vec2 f = p - start;
    // For a line from (0,0) to (10,0) and p (3,4): e = 100, t = 30 / 100 = 0.3, distance = 40 / 10
    // = 4.
    if (t != nullptr) *t = f.dot(d) / e;
    return std::fabs(d.cross(f)) / std::sqrt(e);
}

bool Line::intersectWithLine(const Line& other, float* s, float* t) const {
    const sugar::Vec2 d1 = end - start;
    const sugar::Vec2 d2 = other.end - other.start;
    const float denominator = d1.cross(d2);
    if (denominator == 0.0f) return false;  // parallel, identical or degenerate
    const sugar::Vec2 between = other.start - start;
    if (s != nullptr) *s = between.cross(d2) / denominator;
    if (t != nullptr) *t = between.cross(d1) / denominator;
    return true;
}

bool Line::intersectWithLine(const Line& other, sugar::Vec2* point) const {
    float s = 0.0f;
    if (!intersectWithLine(other, &s, nullptr)) return false;
    if (point != nullptr) *point = pointAt(s);
    return true;
}

bool Line::intersectWithCircle(const sugar::Vec2& centre, float radius, float* t1, float* t2) const {
    const sugar::Vec2 d = end - start;
    const sugar::Vec2 f = start - centre;
    const float e = d.dot(d);
    if (e == 0.0f) return false;
    const float c = d.x * f.y - d.y * f.x;
    // Equals df² - e(f·f - r²), a quarter of the discriminant of |f + t·d|² = r²; it is negative
    // when the line passes farther than radius from the centre.
    const float disc = e * radius * radius - c * c;
    if (disc < 0.0f) return false;
    const float root = std::sqrt(disc);
    const float df = d.dot(f);
    if (t1 != nullptr) *t1 = (-df - root) / e;
    if (t2 != nullptr) *t2 = (root - df) / e;
    return true;
}

bool Line::intersectWithCircle(const sugar::Vec2& centre, float radius, sugar::Vec2* p1, sugar::Vec2* p2) const {
    float t1 = 0.0f;
    float t2 = 0.0f;
    if (!intersectWithCircle(centre, radius, &t1, &t2)) return false;
    if (p1 != nullptr) *p1 = pointAt(t1);
    if (p2 != nullptr) *p2 = pointAt(t2);
    return true;
}

}  // namespace pro
