// pro::Line works on the infinite line through its two points: parameters are never clamped,
// and a degenerate line answers neutrally instead of dividing by zero.
#include <gtest/gtest.h>

#include "pro/Line.h"

using sugar::Vec2;

// Checks the geometry of pro::Line against figures that can be worked out by hand. A parameter is
// the share of the way from the first point to the second: 0 at the first, 1 at the second, beyond
// that outside the pair. The tests go from the foot of a point to crossings with lines and then
// circles, each with a degenerate line at the end.
TEST(LineTest, DistanceAndFootParameterOnTheInfiniteLine) {
    const pro::Line line(Vec2(0, 0), Vec2(10, 0));
    float t = -1.0f;
    EXPECT_FLOAT_EQ(line.distanceFrom(Vec2(5, 3), &t), 3.0f);
    EXPECT_FLOAT_EQ(t, 0.5f);
    // The foot is at x = 20, and 20 / 10 = 2. The distance carries no sign, although the point
    // lies below the line.
    EXPECT_FLOAT_EQ(line.distanceFrom(Vec2(20, -4), &t), 4.0f);
    EXPECT_FLOAT_EQ(t, 2.0f) << "beyond the end point: not clamped";
    EXPECT_FLOAT_EQ(line.distanceFrom(Vec2(1, 1)), 1.0f) << "t is optional";

    const pro::Line point(Vec2(2, 2), Vec2(2, 2));
    // The answer is 0, not the 5 units between the two points.
    EXPECT_EQ(point.distanceFrom(Vec2(5, 6), &t), 0.0f);
}

TEST(LineTest, CrossingLinesGiveParametersOnBoth) {
    const pro::Line a(Vec2(0, 0), Vec2(4, 0));
    const pro::Line b(Vec2(1, -1), Vec2(1, 1));
    float s = 0.0f;
    float t = 0.0f;
    ASSERT_TRUE(a.intersectWithLine(b, &s, &t));
    // The lines meet at (1, 0): a quarter along a, halfway along b.
    EXPECT_FLOAT_EQ(s, 0.25f);
    EXPECT_FLOAT_EQ(t, 0.5f);

    Vec2 p;
    // The crossing (2, 2) lies past the second point of both lines.
    ASSERT_TRUE(pro::Line(Vec2(0, 0), Vec2(1, 1)).intersectWithLine(pro::Line(Vec2(4, 0), Vec2(3, 1)), &p));
    EXPECT_FLOAT_EQ(p.x, 2.0f);
    EXPECT_FLOAT_EQ(p.y, 2.0f);

    EXPECT_FALSE(a.intersectWithLine(pro::Line(Vec2(0, 1), Vec2(4, 1)), &s, &t)) << "parallel";
    EXPECT_FALSE(a.intersectWithLine(pro::Line(Vec2(3, 3), Vec2(3, 3)), &p)) << "degenerate";
}

TEST(LineTest, CircleCrossingsAreOrderedAlongTheLine) {
    const pro::Line line(Vec2(-10, 0), Vec2(10, 0));
    float t1 = 0.0f;
    float t2 = 0.0f;
    ASSERT_TRUE(line.intersectWithCircle(Vec2(0, 0), 5.0f, &t1, &t2));
    EXPECT_FLOAT_EQ(t1, 0.25f);
    EXPECT_FLOAT_EQ(t2, 0.75f);

    Vec2 p1;
    Vec2 p2;
    ASSERT_TRUE(line.intersectWithCircle(Vec2(0, 3), 5.0f, &p1, &p2));
    // Half the chord is sqrt(25 - 9) = 4.
    EXPECT_FLOAT_EQ(p1.x, -4.0f);
    EXPECT_FLOAT_EQ(p2.x, 4.0f);

    EXPECT_FALSE(line.intersectWithCircle(Vec2(0, 6), 5.0f, &t1, &t2)) << "misses";
    EXPECT_TRUE(line.intersectWithCircle(Vec2(0, 5), 5.0f, &t1, &t2)) << "touches";
    EXPECT_FLOAT_EQ(t1, t2);
    EXPECT_FALSE(pro::Line(Vec2(1, 1), Vec2(1, 1)).intersectWithCircle(Vec2(1, 1), 2.0f, &t1, &t2));
}
