// The landing bounce against the nested moves and turn it stands for, stepped side by side over
// many frame-time sequences: every position and angle bit for bit, the end frame and the
// leftover time, with others moving and turning the piece meanwhile.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "candy/LandingBounce.h"
#include "engine/core/CompositeActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Node.h"
#include "support/FrameTimeSequences.h"

using namespace sugar;
using frame_times::bits;

namespace {

struct Bounce {
    float out;
    float back;
    Vec2 offset;
};

// The game's bounce in each direction of gravity and without one, then other shapes.
const Bounce kBounces[] = {
    {0.08f, 0.09f, {0.0f, -6.24f}}, {0.08f, 0.09f, {6.24f, 0.0f}},  {0.08f, 0.09f, {0.0f, 6.24f}},
    {0.08f, 0.09f, {-6.24f, 0.0f}}, {0.08f, 0.09f, {0.0f, 0.0f}},   {0.3f, 0.05f, {1.5f, -2.25f}},
    {0.0f, 0.2f, {0.0f, 10.0f}},    {0.2f, 0.0f, {3.0f, 3.0f}},     {0.0f, 0.0f, {-1.0f, 7.0f}},
};

// Angles a piece may stand at when it lands: upright, a little off, and beyond a half turn.
const float kStartAngles[] = {0.0f, 12.5f, -30.0f, 179.0f, 181.0f, -359.0f, 725.0f, -0.0f};

RefPtr<FiniteTimeAction> nested(const Bounce& b) {
    return Spawn::create(Sequence::create(MoveBy::create(b.out, b.offset), MoveBy::create(b.back, -b.offset)),
                         RotateTo::create(b.out + b.back, 0.0f));
}

}  // namespace

TEST(LandingBounceTest, EveryValueAndTheEndFrameMatchTheNestedActionsBitForBit) {
    std::mt19937 random(1712u);
    int runs = 0;
    for (const Bounce& bounce : kBounces) {
        for (int kind = 0; kind < frame_times::kKinds; ++kind) {
            for (int variant = 0; variant < 8; ++variant) {
                const std::vector<float> dts = frame_times::make(kind, random, 120);
                RefPtr<Node> nodes[2] = {Node::create(), Node::create()};
                RefPtr<FiniteTimeAction> actions[2] = {nested(bounce),
                                                       LandingBounce::create(bounce.out, bounce.back, bounce.offset)};
                ASSERT_TRUE(actions[1]);
                ASSERT_EQ(bits(actions[0]->getDuration()), bits(actions[1]->getDuration()));
                for (int i = 0; i < 2; ++i) {
                    nodes[i]->setPosition(100.25f + static_cast<float>(variant), 37.5f);
                    nodes[i]->setRotation(kStartAngles[variant]);
                    actions[i]->startWithTarget(nodes[i].get());
                }
                const std::string where = "bounce " + std::to_string(&bounce - kBounces) + " kind " +
                                          std::to_string(kind) + " variant " + std::to_string(variant);
                bool ended = false;
                std::size_t step = 0;
                for (; step < dts.size() && !ended; ++step) {
                    // A conveyor or a swap may move the piece, a booster may turn it meanwhile.
                    if (variant % 2 == 1 && step % 3 == 1) {
                        for (auto& n : nodes) n->setPosition(n->getPosition() + Vec2(-1.25f, 0.5f));
                    }
                    if (variant == 6 && step % 4 == 2) {
                        for (auto& n : nodes) n->setRotation(n->getRotation() + 7.0f);
                    }
                    for (int i = 0; i < 2; ++i) actions[i]->step(dts[step]);
                    ASSERT_EQ(bits(nodes[0]->getPositionX()), bits(nodes[1]->getPositionX())) << where << " step " << step;
                    ASSERT_EQ(bits(nodes[0]->getPositionY()), bits(nodes[1]->getPositionY())) << where << " step " << step;
                    ASSERT_EQ(bits(nodes[0]->getRotation()), bits(nodes[1]->getRotation())) << where << " step " << step;
                    ASSERT_EQ(actions[0]->isDone(), actions[1]->isDone()) << where << " step " << step;
                    ended = actions[0]->isDone();
                }
                ASSERT_TRUE(ended) << where;
                EXPECT_EQ(std::bit_cast<std::uint64_t>(actions[0]->getSurplusTime()),
                          std::bit_cast<std::uint64_t>(actions[1]->getSurplusTime()))
                    << where;
                // Without others the piece ends where it landed, upright.
                if (variant % 2 == 0 && variant != 6) {
                    EXPECT_EQ(nodes[1]->getPosition(), Vec2(100.25f + static_cast<float>(variant), 37.5f)) << where;
                    EXPECT_EQ(nodes[1]->getRotation(), 0.0f) << where;
                }
                for (auto& a : actions) a->stop();
                ++runs;
            }
        }
    }
    EXPECT_EQ(runs, static_cast<int>(std::size(kBounces)) * frame_times::kKinds * 8);
}

TEST(LandingBounceTest, RefusesBadDurationsAndACopyBouncesAlike) {
    const Vec2 down(0.0f, -6.0f);
    EXPECT_FALSE(LandingBounce::create(-0.01f, 0.09f, down));
    EXPECT_FALSE(LandingBounce::create(0.08f, std::numeric_limits<float>::infinity(), down));
    EXPECT_FALSE(LandingBounce::create(std::numeric_limits<float>::quiet_NaN(), 0.09f, down));
    auto action = LandingBounce::create(0.08f, 0.09f, down);
    ASSERT_TRUE(action);
    auto copy = action->clone();
    ASSERT_TRUE(copy);
    RefPtr<Node> a = Node::create();
    RefPtr<Node> b = Node::create();
    a->setRotation(20.0f);
    b->setRotation(20.0f);
    action->startWithTarget(a.get());
    copy->startWithTarget(b.get());
    for (int i = 0; i < 4; ++i) {
        action->step(1.0f / 60.0f);
        copy->step(1.0f / 60.0f);
    }
    EXPECT_EQ(a->getPosition(), b->getPosition());
    EXPECT_EQ(a->getRotation(), b->getRotation());
    EXPECT_LT(a->getPositionY(), -3.0f);  // on its way out
    EXPECT_GT(a->getRotation(), 0.0f);
    EXPECT_LT(a->getRotation(), 20.0f);
}
