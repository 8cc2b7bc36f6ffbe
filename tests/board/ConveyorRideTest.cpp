// The flat ride of a piece on a conveyor belt against the sequence of moves, a place and the
// landing call it stands for: the same position bits on every frame, the same last frame and
// leftover, with other moves of the node carried along; and a ride that lands its piece.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "board/ConveyorRide.h"
#include "engine/core/CompositeActions.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Node.h"
#include "support/FrameTimeSequences.h"

using namespace sugar;

namespace {

const float kLengths[] = {0.4f, 0.2f, 1.0f / 60.0f, 0.0f, 0.35f};

std::uint64_t bits64(double v) { return std::bit_cast<std::uint64_t>(v); }

}  // namespace

TEST(ConveyorRideTest, EveryFrameMatchesTheNestedMovesAndCall) {
    std::mt19937 random(23u);
    // Cell positions of a scaled board: not exact in binary, so that start + (to - start) is
    // not always `to`.
    const Vec2 start(3.7f, 712.3f);
    const Vec2 out(517.9f, 0.3f);
    const Vec2 in(-41.7f, 9.1f);
    const Vec2 to(260.3f, 0.7f);
    int runs = 0;
    for (float seconds : kLengths) {
        for (int wraps = 0; wraps < 2; ++wraps) {
            for (int kind = 0; kind < frame_times::kKinds; ++kind) {
                const std::vector<float> dts = frame_times::make(kind, random, 300);
                RefPtr<Node> nodes[2] = {Node::create(), Node::create()};
                for (auto& node : nodes) node->setPosition(start);
                int calls = 0;
                RefPtr<FiniteTimeAction> actions[2];
                if (wraps == 1) {
                    actions[0] = Sequence::create(MoveTo::create(seconds, out), Place::create(in),
                                                  MoveTo::create(seconds, to), CallFunc::create([&calls] { ++calls; }));
                    actions[1] = ConveyorRide::createWrapping(seconds, out, in, to, nullptr, nullptr, {});
                } else {
                    actions[0] = Sequence::create(MoveTo::create(seconds, to), CallFunc::create([&calls] { ++calls; }));
                    actions[1] = ConveyorRide::create(seconds, to, nullptr, nullptr, {});
                }
                ASSERT_TRUE(actions[1]);
                ASSERT_EQ(frame_times::bits(actions[0]->getDuration()), frame_times::bits(actions[1]->getDuration()));
                for (int i = 0; i < 2; ++i) actions[i]->startWithTarget(nodes[i].get());
                const std::string where = "length " + std::to_string(seconds) + (wraps ? " wrapping" : "") +
                                          " kind " + std::to_string(kind);
                for (std::size_t step = 0; step < dts.size() && !actions[0]->isDone(); ++step) {
                    // Another move of the node (a shock wave's push) on the way: both carry it along.
                    if (step == 4 || step == 20) {
                        for (auto& node : nodes) node->setPosition(node->getPosition() + Vec2(3.25f, -1.5f));
                    }
                    for (auto& a : actions) a->step(dts[step]);
                    const std::string at = where + " step " + std::to_string(step);
                    ASSERT_EQ(frame_times::bits(nodes[0]->getPosition().x), frame_times::bits(nodes[1]->getPosition().x)) << at;
                    ASSERT_EQ(frame_times::bits(nodes[0]->getPosition().y), frame_times::bits(nodes[1]->getPosition().y)) << at;
                    ASSERT_EQ(actions[0]->isDone(), actions[1]->isDone()) << at;
                    ASSERT_EQ(bits64(actions[0]->getSurplusTime()), bits64(actions[1]->getSurplusTime())) << at;
                }
                ASSERT_TRUE(actions[1]->isDone()) << where;
                EXPECT_EQ(calls, 1) << where;
                // Stepping on after the end moves nothing.
                nodes[1]->setPosition(Vec2(1.0f, 2.0f));
                actions[1]->step(1.0f);
                EXPECT_EQ(nodes[1]->getPosition(), Vec2(1.0f, 2.0f)) << where;
                for (auto& a : actions) a->stop();
                ++runs;
            }
        }
    }
    EXPECT_EQ(runs, static_cast<int>(std::size(kLengths)) * 2 * frame_times::kKinds);
}

TEST(ConveyorRideTest, RefusedLengthMakesNoRide) {
    EXPECT_FALSE(ConveyorRide::create(-0.4f, Vec2::ZERO, nullptr, nullptr, {}));
    EXPECT_FALSE(ConveyorRide::createWrapping(std::numeric_limits<float>::quiet_NaN(), Vec2::ZERO, Vec2::ZERO,
                                              Vec2::ZERO, nullptr, nullptr, {}));
}
