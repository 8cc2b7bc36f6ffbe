// The two motion actions against positions worked out by hand: the parabolic jump (including
// the vertical case and its reverse) and the Bezier move that faces its direction of travel.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "engine/core/IntervalActions.h"
#include "engine/core/Node.h"
#include "engine/headless/HeadlessDriver.h"
#include "pro/BezierToEx.h"
#include "pro/ParabolicSpline1To.h"

using namespace sugar;

namespace {

struct ParabolaCase {
    const char* name;
    Vec2 from, to;
    float apex;
    float t;
    Vec2 expected;
};

void PrintTo(const ParabolaCase& c, std::ostream* os) { *os << c.name; }

class Parabola : public ::testing::TestWithParam<ParabolaCase> {};

TEST_P(Parabola, UpdateSetsTheWorkedOutPosition) {
    const ParabolaCase& c = GetParam();
    auto node = Node::create();
    auto jump = pro::ParabolicSpline1To::create(1.0f, c.from, c.to, c.apex);
    ASSERT_TRUE(jump);
    jump->startWithTarget(node);
    jump->update(c.t);
    EXPECT_NEAR(node->getPositionX(), c.expected.x, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), c.expected.y, 1e-3f);
}

// Worked by hand from y = b + k (x - xv)^2 with g = sqrt((y1 - b) / (y0 - b)),
// k = (y0 - b) / h^2, h = (x1 - x0) / (-1 - g), xv = (x1 + g x0) / (1 + g).
INSTANTIATE_TEST_SUITE_P(
    Cases, Parabola,
    ::testing::Values(
        // Level ends, apex 180: g = 1, vertex halfway at x = 200.
        ParabolaCase{"levelStart", {100, 100}, {300, 100}, 180, 0.0f, {100, 100}},
        ParabolaCase{"levelMiddle", {100, 100}, {300, 100}, 180, 0.5f, {200, 180}},
        ParabolaCase{"levelQuarter", {100, 100}, {300, 100}, 180, 0.25f, {150, 160}},
        ParabolaCase{"levelEnd", {100, 100}, {300, 100}, 180, 1.0f, {300, 100}},
        // (0, 0) to (300, 150), apex 200: g = 0.5, h = -200, k = -0.005, xv = 200.
        // t = 0.5: x = 150, y = 200 - 0.005 * 2500 = 187.5.
        ParabolaCase{"unevenStart", {0, 0}, {300, 150}, 200, 0.0f, {0, 0}},
        ParabolaCase{"unevenMiddle", {0, 0}, {300, 150}, 200, 0.5f, {150, 187.5f}},
        ParabolaCase{"unevenEnd", {0, 0}, {300, 150}, 200, 1.0f, {300, 150}},
        // Falling arc below both ends: (0, 100) to (100, 100), apex 50 -> (50, 50) at t = 0.5.
        ParabolaCase{"downward", {0, 100}, {100, 100}, 50, 0.5f, {50, 50}},
        // Vertical: d = 2 * 150 - 0 - 100 = 200, e = 0.75.
        ParabolaCase{"verticalStart", {0, 0}, {0, 100}, 150, 0.0f, {0, 0}},
        ParabolaCase{"verticalRising", {0, 0}, {0, 100}, 150, 0.5f, {0, 100}},
        ParabolaCase{"verticalApex", {0, 0}, {0, 100}, 150, 0.75f, {0, 150}},
        ParabolaCase{"verticalFalling", {0, 0}, {0, 100}, 150, 0.875f, {0, 125}},
        ParabolaCase{"verticalEnd", {0, 0}, {0, 100}, 150, 1.0f, {0, 100}},
        // An apex between the end heights has no such parabola: the straight line instead.
        ParabolaCase{"impossibleApex", {0, 0}, {100, 100}, 50, 0.5f, {50, 50}}),
    [](const ::testing::TestParamInfo<ParabolaCase>& info) { return std::string(info.param.name); });

TEST(ParabolaAction, RefusesABadDurationAndClonesItsSetUp) {
    EXPECT_EQ(pro::ParabolicSpline1To::create(-1.0f, {0, 0}, {1, 1}, 5), nullptr);
    auto jump = pro::ParabolicSpline1To::create(0.8f, {100, 100}, {300, 100}, 180);
    auto copy = jump->clone();
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->getDuration(), 0.8f);
    auto node = Node::create();
    copy->startWithTarget(node);
    copy->update(0.5f);
    EXPECT_TRUE(node->getPosition().fuzzyEquals({200, 180}, 1e-3f));
}

TEST(ParabolaAction, ReverseRunsTheSameCurveBackwards) {
    const Vec2 from{0, 0}, to{300, 150};
    auto forward = pro::ParabolicSpline1To::create(1.0f, from, to, 200);
    auto backward = forward->reverse();
    ASSERT_TRUE(backward);
    auto a = Node::create();
    auto b = Node::create();
    forward->startWithTarget(a);
    backward->startWithTarget(b);
    for (float t : {0.0f, 0.2f, 0.5f, 0.7f, 1.0f}) {
        forward->update(t);
        backward->update(1.0f - t);
        EXPECT_NEAR(a->getPositionX(), b->getPositionX(), 1e-2f) << t;
        EXPECT_NEAR(a->getPositionY(), b->getPositionY(), 1e-2f) << t;
    }
}

TEST(ParabolaAction, RunsToItsExactEndInFrames) {
    HeadlessDriver driver;
    Scene* scene = driver.runScene();
    auto coin = Node::create();
    coin->setPosition(3, 4);
    scene->addChild(coin);
    coin->runAction(pro::ParabolicSpline1To::create(0.5f, {100.5f, 100.25f}, {300.75f, 90.5f}, 180));
    driver.step(29);
    EXPECT_NE(coin->getPosition(), Vec2(300.75f, 90.5f));
    driver.step(1);
    EXPECT_EQ(coin->getPosition(), Vec2(300.75f, 90.5f));
    EXPECT_EQ(coin->getNumberOfRunningActions(), 0u);
}

// --- BezierToEx ---

TEST(BezierToEx, FollowsTheCurveAndFacesItsDirectionOfTravel) {
    auto plane = Node::create();
    plane->setPosition(100, 100);
    // Relative to the start: c1 (0, 200), c2 (200, 200), end (200, 0).
    auto fly = pro::BezierToEx::create(1.0f, BezierConfig{Vec2(300, 100), Vec2(100, 300), Vec2(300, 300)});
    ASSERT_TRUE(fly);
    fly->startWithTarget(plane);

    fly->update(0.0f);
    EXPECT_EQ(plane->getPosition(), Vec2(100, 100));

    // t = 0.5: 3/8 * (c1 + c2) + 1/8 * end = (75 + 25, 150) -> (200, 250); heading from (100, 100).
    fly->update(0.5f);
    EXPECT_TRUE(plane->getPosition().fuzzyEquals({200, 250}, 1e-3f));
    const float expected = std::atan2(100.0f, 150.0f) * 180.0f / 3.14159265f;
    EXPECT_NEAR(plane->getRotation(), expected, 1e-3f);

    // t = 1: at the end, heading from (200, 250) to (300, 100): down and right.
    fly->update(1.0f);
    EXPECT_EQ(plane->getPosition(), Vec2(300, 100));
    EXPECT_NEAR(plane->getRotation(), std::atan2(100.0f, -150.0f) * 180.0f / 3.14159265f, 1e-3f);
}

TEST(BezierToEx, ANodeShiftedByAnotherActionFollowsTheShiftedPath) {
    HeadlessDriver driver;
    Scene* scene = driver.runScene();
    auto plane = Node::create();
    scene->addChild(plane);
    // A straight curve along x (controls on the line) while another action pushes the node up.
    plane->runAction(pro::BezierToEx::create(1.0f, BezierConfig{Vec2(300, 0), Vec2(100, 0), Vec2(200, 0)}));
    plane->runAction(MoveBy::create(1.0f, Vec2(0, 60)));
    driver.step(30);
    EXPECT_NEAR(plane->getPositionX(), 150.0f, 1e-2f);
    EXPECT_NEAR(plane->getPositionY(), 30.0f, 1e-2f);
    // Moving right and up at 300 : 60 per second: the heading leans from "right" towards "up".
    EXPECT_NEAR(plane->getRotation(), std::atan2(300.0f, 60.0f) * 180.0f / 3.14159265f, 0.5f);
    driver.step(30);
    EXPECT_NEAR(plane->getPositionX(), 300.0f, 1e-2f);
    EXPECT_NEAR(plane->getPositionY(), 60.0f, 1e-2f);
}

TEST(BezierToEx, CloneKeepsTheAbsoluteConfiguration) {
    auto fly = pro::BezierToEx::create(0.4f, BezierConfig{Vec2(50, 60), Vec2(0, 0), Vec2(0, 0)});
    auto copy = fly->clone();
    ASSERT_TRUE(copy);
    auto node = Node::create();
    node->setPosition(10, 10);
    copy->startWithTarget(node);
    copy->update(1.0f);
    EXPECT_EQ(node->getPosition(), Vec2(50, 60));
    EXPECT_EQ(pro::BezierToEx::create(-0.1f, {}), nullptr);
}

}  // namespace
