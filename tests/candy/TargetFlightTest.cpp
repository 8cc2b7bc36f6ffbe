// A collected piece's flight against the nested parabola, curve and scale it stands for, stepped
// side by side over many frame-time sequences: every position and scale bit for bit, the end
// frame and the leftover time, for flights up, down, straight up and along a line.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "candy/TargetFlight.h"
#include "engine/core/CompositeActions.h"
#include "engine/core/EaseActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Node.h"
#include "pro/ParabolicSpline1To.h"
#include "support/FrameTimeSequences.h"

using namespace sugar;
using frame_times::bits;

namespace {

// One row of arguments, given alike to both builds. The apex is a height, not a point: it has to
// lie beyond both ends to bend the path, so 600 between the heights 300 and 900 gives the straight
// line.
struct Flight {
    float seconds;
    Vec2 from;
    Vec2 to;
    float apex;
    float scaleSeconds;
    float scale;
};

// The game's flight (0.9 s, scaling over 0.8 s, apex a cell below the start), then a vertical
// one, an apex that makes no parabola (a straight line), a scale longer than the flight and
// zero durations.
const Flight kFlights[] = {
    {0.9f, {310.5f, 402.25f}, {88.0f, 1210.0f}, 402.25f - 75.0f, 0.8f, 0.61f},
    {0.9f, {512.0f, 300.0f}, {700.75f, 1190.5f}, 225.0f, 0.8f, 1.35f},
    {0.9f, {200.0f, 300.0f}, {200.0f, 900.0f}, 1000.0f, 0.8f, 0.5f},
    {0.9f, {10.0f, 300.0f}, {400.0f, 900.0f}, 600.0f, 0.8f, 0.75f},
    {0.5f, {10.0f, 20.0f}, {-300.0f, 40.0f}, -100.0f, 0.7f, 2.0f},
    {0.0f, {1.0f, 2.0f}, {3.0f, 4.0f}, -10.0f, 0.2f, 0.5f},
    {0.3f, {1.0f, 2.0f}, {30.0f, 40.0f}, -10.0f, 0.0f, 0.5f},
};

// The reference build. The ease wraps only the parabola, so the scale runs at an even pace beside
// it; moving the ease outside the Spawn would bend the scaling too.
RefPtr<FiniteTimeAction> nested(const Flight& f) {
    return Spawn::create(EaseSineIn::create(pro::ParabolicSpline1To::create(f.seconds, f.from, f.to, f.apex)),
                         ScaleBy::create(f.scaleSeconds, f.scale));
}

}  // namespace

TEST(TargetFlightTest, EveryValueAndTheEndFrameMatchTheNestedActionsBitForBit) {
    // One generator with a fixed seed feeds all runs in turn, so a failure repeats, but a new row
    // or kind changes the frame times of the runs after it.
    std::mt19937 random(2412u);
    int runs = 0;
    for (const Flight& flight : kFlights) {
        for (int kind = 0; kind < frame_times::kKinds; ++kind) {
            for (int variant = 0; variant < 4; ++variant) {
                const std::vector<float> dts = frame_times::make(kind, random, 200);
                RefPtr<Node> nodes[2] = {Node::create(), Node::create()};
                RefPtr<FiniteTimeAction> actions[2] = {
                    nested(flight), TargetFlight::create(flight.seconds, flight.from, flight.to, flight.apex,
                                                         flight.scaleSeconds, flight.scale)};
                ASSERT_TRUE(actions[0]);
                ASSERT_TRUE(actions[1]);
                // Floats are compared by their bits, since == would let 0.0 pass for -0.0.
                ASSERT_EQ(bits(actions[0]->getDuration()), bits(actions[1]->getDuration()));
                for (int i = 0; i < 2; ++i) {
                    nodes[i]->setPosition(flight.from);
                    // Pieces of a big kind fly from their own scale.
                    nodes[i]->setScale(1.0f + 0.25f * static_cast<float>(variant), 1.0f + 0.125f * variant);
                    // Position and scale are set before the start, because the scaling is
                    // relative: the end scale checked below is the scale at the start times the
                    // factor.
                    actions[i]->startWithTarget(nodes[i].get());
                }
                // The index comes from the address, so the loop must hold the flight by reference;
                // a copy would not lie inside kFlights.
                const std::string where = "flight " + std::to_string(&flight - kFlights) + " kind " +
                                          std::to_string(kind) + " variant " + std::to_string(variant);
                bool ended = false;
                // Both actions take the same step before anything is compared, and the loop ends
                // on the first frame the reference is done. A sequence too short for the flight
                // shows up as the failed ASSERT_TRUE(ended) after it.
                for (std::size_t step = 0; step < dts.size() && !ended; ++step) {
                    for (int i = 0; i < 2; ++i) actions[i]->step(dts[step]);
                    ASSERT_EQ(bits(nodes[0]->getPositionX()), bits(nodes[1]->getPositionX())) << where << " step " << step;
                    ASSERT_EQ(bits(nodes[0]->getPositionY()), bits(nodes[1]->getPositionY())) << where << " step " << step;
                    ASSERT_EQ(bits(nodes[0]->getScaleX()), bits(nodes[1]->getScaleX())) << where << " step " << step;
                    ASSERT_EQ(bits(nodes[0]->getScaleY()), bits(nodes[1]->getScaleY())) << where << " step " << step;
                    ASSERT_EQ(actions[0]->isDone(), actions[1]->isDone()) << where << " step " << step;
                    ended = actions[0]->isDone();
                }
                ASSERT_TRUE(ended) << where;
                // The leftover time is 64 bits wide, so it needs a cast of its own.
                EXPECT_EQ(std::bit_cast<std::uint64_t>(actions[0]->getSurplusTime()),
                          std::bit_cast<std::uint64_t>(actions[1]->getSurplusTime()))
                    << where;
                // The flight ends on its icon, scaled by the factor.
                EXPECT_EQ(nodes[1]->getPosition(), flight.to) << where;
                // Exact equality holds only if the last frame sets the scale from its start value.
                // Variant 2 of the first flight starts at 1.5 and must end on 1.5f * 0.61f, with
                // no error summed up over the frames.
                EXPECT_EQ(nodes[1]->getScaleX(), (1.0f + 0.25f * static_cast<float>(variant)) * flight.scale) << where;
                for (auto& a : actions) a->stop();
                ++runs;
            }
        }
    }
    // Seven flights in four variants make 28 runs for each kind of frame times.
    EXPECT_EQ(runs, static_cast<int>(std::size(kFlights)) * frame_times::kKinds * 4);
}

TEST(TargetFlightTest, RefusesBadDurationsAndACopyFliesAlike) {
    const Vec2 from(10.0f, 20.0f);
    const Vec2 to(200.0f, 400.0f);
    const float inf = std::numeric_limits<float>::infinity();
    // Each of the two durations is tried with a negative value and with one that is not finite.
    // NaN needs a row of its own because every ordered comparison with it is false, so a plain
    // "less than zero" test would let it through.
    EXPECT_FALSE(TargetFlight::create(-0.1f, from, to, -50.0f, 0.8f, 0.5f));
    EXPECT_FALSE(TargetFlight::create(0.9f, from, to, -50.0f, inf, 0.5f));
    EXPECT_FALSE(TargetFlight::create(std::numeric_limits<float>::quiet_NaN(), from, to, -50.0f, 0.8f, 0.5f));
    EXPECT_FALSE(TargetFlight::create(0.9f, from, to, -50.0f, -0.8f, 0.5f));
    auto action = TargetFlight::create(0.9f, from, to, -50.0f, 0.8f, 0.5f);
    ASSERT_TRUE(action);
    // Cloned before the start, so the copy has to carry the arguments themselves and not a flight
    // under way.
    auto copy = action->clone();
    ASSERT_TRUE(copy);
    RefPtr<Node> a = Node::create();
    RefPtr<Node> b = Node::create();
    action->startWithTarget(a.get());
    copy->startWithTarget(b.get());
    // 20 steps make a third of a second, well inside the 0.9 s flight. The scale is then about
    // 0.33 / 0.8 = 42% of the way from 1 to 0.5, near 0.79, which the last two checks bracket.
    for (int i = 0; i < 20; ++i) {
        action->step(1.0f / 60.0f);
        copy->step(1.0f / 60.0f);
    }
    EXPECT_EQ(a->getPosition(), b->getPosition());
    EXPECT_EQ(a->getScaleX(), b->getScaleX());
    EXPECT_LT(a->getPositionY(), from.y) << "first down towards the apex";
    EXPECT_GT(a->getScaleX(), 0.5f);
    EXPECT_LT(a->getScaleX(), 1.0f);
}
