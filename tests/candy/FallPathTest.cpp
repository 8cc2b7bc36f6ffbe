// A piece's flat fall against the sequence of pauses, moves and the landing call it stands for,
// stepped side by side over many frame-time sequences: every position bit for bit, the frame
// of the landing, the leftover time; and the parts a path gives match the actions it makes.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "candy/CandyPath.h"
#include "candy/FallPath.h"
#include "engine/core/CompositeActions.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Node.h"
#include "engine/headless/HeadlessDriver.h"
#include "support/FrameTimeSequences.h"

using namespace sugar;
using frame_times::bits;

namespace {

// Carries a zero delta and a false flag. The flag, not the delta, tells a pause from a move, so a
// move that goes nowhere still counts as a move.
FallPath::Part pause(float seconds) { return FallPath::Part{seconds, Vec2::ZERO, false}; }
FallPath::Part move(float seconds, Vec2 delta) { return FallPath::Part{seconds, delta, true}; }

// Falls as the board makes them: a wait then a drop, slides, zero pauses, long chains, and parts
// a sequence would leave out.
const std::vector<std::vector<FallPath::Part>> kFalls = {
    {},
    {move(0.12f, {0.0f, -75.0f})},
    {pause(0.05f), move(0.2078461f, {0.0f, -225.0f})},
    {pause(0.0f), move(0.156f, {75.0f, -75.0f}), move(0.12f, {0.0f, -75.0f})},
    {move(0.12f, {0.0f, -75.0f}), pause(0.1f), move(0.1697056f, {0.0f, -150.0f}), pause(0.0f)},
    {pause(0.3f)},
    {move(0.0f, {0.0f, -20.0f}), move(0.12f, {-75.0f, 0.0f})},
    {pause(-1.0f), move(std::numeric_limits<float>::quiet_NaN(), {0.0f, 5.0f}), move(0.12f, {0.0f, -75.0f})},
    {pause(0.02f), move(0.12f, {0.0f, -68.5f}), pause(0.02f), move(0.12f, {0.0f, -68.5f}), pause(0.02f),
     move(0.12f, {0.0f, -68.5f}), pause(0.02f), move(0.12f, {0.0f, -68.5f})},
};

// Builds the reference action: one action per part, in order, then the landing call. The call is
// always appended, so even the empty fall gives a sequence with one action in it and still has a
// landing to compare.
RefPtr<FiniteTimeAction> nested(const std::vector<FallPath::Part>& parts, std::function<void()> onEnd) {
    ActionList actions;
    for (const FallPath::Part& p : parts) {
        if (p.moves) {
            actions.push_back(MoveBy::create(p.seconds, p.delta));
        } else {
            actions.push_back(DelayTime::create(p.seconds));
        }
    }
    actions.push_back(CallFunc::create(std::move(onEnd)));
    return Sequence::createWithList(std::move(actions));
}

// Comparing bit patterns is stricter than comparing with ==: 0.0 and -0.0 differ, while a NaN
// equals an identical NaN.
std::uint64_t bits64(double v) { return std::bit_cast<std::uint64_t>(v); }

}  // namespace

// Steps both actions in lockstep on two nodes that start at the same place, and compares them
// after each frame, so a failure names the first frame where they part. The nine falls and four
// variants give 36 runs for each kind of frame times.
TEST(FallPathTest, EveryPositionAndTheLandingFrameMatchTheNestedActionsBitForBit) {
    // The fixed seed makes a failing run repeatable.
    std::mt19937 random(424242u);
    int runs = 0;
    for (std::size_t fall = 0; fall < kFalls.size(); ++fall) {
        for (int kind = 0; kind < frame_times::kKinds; ++kind) {
            for (int variant = 0; variant < 4; ++variant) {
                const std::vector<float> dts = frame_times::make(kind, random, 200);
                // Declared outside the stepping loop because the landing callbacks capture it by
                // reference and read the index of the frame being stepped when they fire.
                std::size_t step = 0;
                int calls[2] = {0, 0};
                std::size_t landedAt[2] = {0, 0};
                RefPtr<Node> nodes[2] = {Node::create(), Node::create()};
                const std::vector<FallPath::Part>& parts = kFalls[fall];
                RefPtr<FiniteTimeAction> actions[2] = {
                    nested(parts, [&] { ++calls[0], landedAt[0] = step; }),
                    FallPath::create(parts.data(), static_cast<int>(parts.size()), [&] { ++calls[1], landedAt[1] = step; })};
                ASSERT_TRUE(actions[1]);
                ASSERT_EQ(bits(actions[0]->getDuration()), bits(actions[1]->getDuration())) << fall;
                for (int i = 0; i < 2; ++i) {
                    // The variant lowers the start by whole units, from 812.25 down to 809.25, so
                    // the same fall is also added to different starting values.
                    nodes[i]->setPosition(300.5f, 812.25f - static_cast<float>(variant));
                    actions[i]->startWithTarget(nodes[i].get());
                }
                const std::string where = "fall " + std::to_string(fall) + " kind " + std::to_string(kind) +
                                          " variant " + std::to_string(variant);
                // The reference action decides when to stop. The check at the end of the body
                // keeps the other from finishing on a different frame.
                for (; step < dts.size() && !actions[0]->isDone(); ++step) {
                    // A conveyor carrying the falling piece, now and then.
                    if (variant >= 2 && step % 5 == 2) {
                        // Variants 2 and 3 shift both nodes before steps 2, 7, 12 and so on. The
                        // shift comes from outside the actions, so this compares how each one
                        // carries on from a position it did not set itself.
                        for (auto& n : nodes) n->setPosition(n->getPosition() + Vec2(2.5f, 0.25f));
                    }
                    for (auto& a : actions) a->step(dts[step]);
                    ASSERT_EQ(bits(nodes[0]->getPositionX()), bits(nodes[1]->getPositionX())) << where << " step " << step;
                    ASSERT_EQ(bits(nodes[0]->getPositionY()), bits(nodes[1]->getPositionY())) << where << " step " << step;
                    ASSERT_EQ(calls[0], calls[1]) << where << " step " << step;
                    ASSERT_EQ(actions[0]->isDone(), actions[1]->isDone()) << where << " step " << step;
                }
                // Fails when the frame times run out before the landing, a case the loop alone
                // would let through because both actions would agree on being unfinished.
                ASSERT_TRUE(actions[1]->isDone()) << where;
                EXPECT_EQ(calls[1], 1) << where;
                EXPECT_EQ(landedAt[0], landedAt[1]) << where;
                EXPECT_EQ(bits64(actions[0]->getSurplusTime()), bits64(actions[1]->getSurplusTime())) << where;
                for (auto& a : actions) a->stop();
                ++runs;
            }
        }
    }
    EXPECT_EQ(runs, static_cast<int>(kFalls.size()) * frame_times::kKinds * 4);
}

TEST(FallPathTest, APathGivesThePartsOfTheActionsItMakesOrNoneThroughAWarp) {
    CandyPath path;
    path.addDelay(0.05f);
    path.addMove(3, 0, 0);   // down three cells
    path.addMove(1, 1, 0);   // diagonal
    path.addDelay(0.1f);
    path.addMove(0, -2, 0);  // left two cells
    FallPath::Part parts[FallPath::kMaxParts];
    const int count = path.makeFallParts(parts, FallPath::kMaxParts, nullptr);
    ASSERT_EQ(count, path.getStepCount());
    ActionList made;
    path.makeAction(made, nullptr);
    // Must come before the landing call is appended below, which makes the list one longer than
    // the parts.
    ASSERT_EQ(made.size(), static_cast<std::size_t>(count));
    // The made actions in a sequence and the parts in a fall go the same way, frame for frame.
    made.push_back(CallFunc::create(nullptr));
    RefPtr<FiniteTimeAction> actions[2] = {Sequence::createWithList(std::move(made)),
                                           FallPath::create(parts, count, nullptr)};
    RefPtr<Node> nodes[2] = {Node::create(), Node::create()};
    for (int i = 0; i < 2; ++i) actions[i]->startWithTarget(nodes[i].get());
    int frames = 0;
    // The cap of 200 frames keeps an action that never finishes from hanging the test.
    while (!actions[0]->isDone() && frames < 200) {
        for (auto& a : actions) a->step(1.0f / 60.0f);
        ASSERT_EQ(nodes[0]->getPosition(), nodes[1]->getPosition()) << frames;
        ASSERT_EQ(actions[0]->isDone(), actions[1]->isDone()) << frames;
        ++frames;
    }
    EXPECT_TRUE(actions[1]->isDone());
    // With 75 units to a cell, x is 75 for the diagonal less 150 for the two cells left, giving
    // -75; y is -225 for three cells down and -75 for the diagonal, giving -300.
    EXPECT_EQ(nodes[1]->getPosition(), Vec2(-75.0f, -300.0f));

    // Too many steps for the room given, or a warp: no parts.
    EXPECT_EQ(path.makeFallParts(parts, 2, nullptr), -1);
    // The five steps fitted the same array above, so the refusal that follows comes from the warp
    // and not from lack of room.
    path.addHole(4, 4, pro::DIR_DOWN, pro::DIR_DOWN);
    EXPECT_EQ(path.makeFallParts(parts, FallPath::kMaxParts, nullptr), -1);
}

TEST(FallPathTest, ALandingThatCleansUpItsPieceEndsOnTheSameFrameAsTheNestedActions) {
    HeadlessDriver driver;
    Scene* scene = driver.runScene();
    const std::vector<FallPath::Part>& parts = kFalls[2];
    RefPtr<Node> nodes[2] = {Node::create(), Node::create()};
    std::uint64_t landed[2] = {0, 0};
    for (auto& n : nodes) scene->addChild(n);
    // The index is captured by value because the parameter is gone once this outer lambda returns,
    // long before the landing calls the inner one.
    auto land = [&](int i) {
        return [&, i] {
            landed[i] = driver.frames();
            // Removing with cleanup stops the node's actions while the landing action is still
            // inside its own step. The node itself survives because the array holds a reference,
            // so its position can still be read afterwards.
            nodes[i]->removeFromParent(true);
        };
    };
    nodes[0]->runAction(nested(parts, land(0)));
    nodes[1]->runAction(FallPath::create(parts.data(), static_cast<int>(parts.size()), land(1)));
    for (int f = 0; f < 40; ++f) {
        driver.step();
        ASSERT_EQ(nodes[0]->getPosition(), nodes[1]->getPosition()) << f;
        ASSERT_EQ(nodes[0]->getNumberOfRunningActions(), nodes[1]->getNumberOfRunningActions()) << f;
    }
    // Zero means no landing was recorded. Without this check, two landings that never came would
    // compare as equal.
    EXPECT_NE(landed[1], 0u);
    EXPECT_EQ(landed[0], landed[1]);
    EXPECT_EQ(nodes[1]->getParent(), nullptr);
}

TEST(FallPathTest, MoreValidPartsThanItHoldsAreRefused) {
    std::vector<FallPath::Part> parts(FallPath::kMaxParts + 1, move(0.1f, {0.0f, -1.0f}));
    EXPECT_FALSE(FallPath::create(parts.data(), static_cast<int>(parts.size()), nullptr));
    parts.back().seconds = -1.0f;  // left out: the rest fit
    // The size passed is still one over the limit, so the limit applies to the parts kept and not
    // to the length of the input.
    EXPECT_TRUE(FallPath::create(parts.data(), static_cast<int>(parts.size()), nullptr));
}
