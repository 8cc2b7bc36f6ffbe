// The flat fade-in of a shown board's squares against the sequence of a delay, a show and a fade
// (with a growth for a piece) it stands for: the same visibility, opacity and scale bits on every
// frame, the same last frame and leftover, starting from whatever the node shows when its turn
// comes.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "board/CellFadeIn.h"
#include "engine/core/CompositeActions.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Node.h"
#include "support/FrameTimeSequences.h"

using namespace sugar;

namespace {

// Delays of the diamond (0.15 s per square of distance, on boards of odd and even sizes) and
// edge lengths; fade lengths of the board and a few others.
const float kDelays[] = {0.0f, 0.15f, 0.3f, 0.075f, 0.225f, 1.2f, 1.0f / 60.0f, 0.6f};
const float kFades[] = {0.5f, 1.0f / 60.0f, 0.0f, 0.35f};
const float kScales[] = {1.0f, 0.75f, 1.25f};

std::uint64_t bits64(double v) { return std::bit_cast<std::uint64_t>(v); }

RefPtr<FiniteTimeAction> nested(float delay, float seconds, bool scales, float scale) {
    if (!scales) return Sequence::create(DelayTime::create(delay), Show::create(), FadeIn::create(seconds));
    return Sequence::create(DelayTime::create(delay), Show::create(),
                            Spawn::create(FadeIn::create(seconds), ScaleTo::create(seconds, scale)));
}

RefPtr<FiniteTimeAction> flat(float delay, float seconds, bool scales, float scale) {
    if (!scales) return CellFadeIn::create(delay, seconds);
    return CellFadeIn::createScaling(delay, seconds, scale);
}

}  // namespace

TEST(CellFadeInTest, EveryFrameMatchesTheNestedDelayShowAndFade) {
    std::mt19937 random(17u);
    int runs = 0;
    for (float delay : kDelays) {
        for (float seconds : kFades) {
            for (int scaling = 0; scaling < 2; ++scaling) {
                for (int kind = 0; kind < frame_times::kKinds; ++kind) {
                    const bool scales = scaling == 1;
                    const float scale = kScales[(runs / 2) % std::size(kScales)];
                    const std::vector<float> dts = frame_times::make(kind, random, 400);
                    RefPtr<Node> nodes[2] = {Node::create(), Node::create()};
                    for (auto& node : nodes) {
                        node->setVisible(false);
                        node->setOpacity(0);
                        node->setScale(0.5f, 0.4f);
                    }
                    RefPtr<FiniteTimeAction> actions[2] = {nested(delay, seconds, scales, scale),
                                                           flat(delay, seconds, scales, scale)};
                    ASSERT_TRUE(actions[1]);
                    ASSERT_EQ(frame_times::bits(actions[0]->getDuration()), frame_times::bits(actions[1]->getDuration()));
                    for (int i = 0; i < 2; ++i) actions[i]->startWithTarget(nodes[i].get());
                    const std::string where = "delay " + std::to_string(delay) + " fade " + std::to_string(seconds) +
                                              (scales ? " scaling" : "") + " kind " + std::to_string(kind);
                    std::size_t step = 0;
                    for (; step < dts.size() && !actions[0]->isDone(); ++step) {
                        // Someone else writes the node while it waits: the fade starts from that.
                        if (step == 3) {
                            for (auto& node : nodes) {
                                node->setOpacity(40);
                                node->setScale(0.6f, 0.3f);
                            }
                        }
                        for (auto& a : actions) a->step(dts[step]);
                        const std::string at = where + " step " + std::to_string(step);
                        ASSERT_EQ(nodes[0]->isVisible(), nodes[1]->isVisible()) << at;
                        ASSERT_EQ(nodes[0]->getOpacity(), nodes[1]->getOpacity()) << at;
                        ASSERT_EQ(frame_times::bits(nodes[0]->getScaleX()), frame_times::bits(nodes[1]->getScaleX())) << at;
                        ASSERT_EQ(frame_times::bits(nodes[0]->getScaleY()), frame_times::bits(nodes[1]->getScaleY())) << at;
                        ASSERT_EQ(actions[0]->isDone(), actions[1]->isDone()) << at;
                        ASSERT_EQ(bits64(actions[0]->getSurplusTime()), bits64(actions[1]->getSurplusTime())) << at;
                    }
                    ASSERT_TRUE(actions[1]->isDone()) << where;
                    EXPECT_TRUE(nodes[1]->isVisible()) << where;
                    EXPECT_EQ(nodes[1]->getOpacity(), 255) << where;
                    if (scales) {
                        EXPECT_EQ(nodes[1]->getScaleX(), scale) << where;
                    }
                    // Stepping on after the end changes nothing.
                    nodes[1]->setOpacity(7);
                    actions[1]->step(1.0f);
                    EXPECT_EQ(nodes[1]->getOpacity(), 7) << where;
                    for (auto& a : actions) a->stop();
                    ++runs;
                }
            }
        }
    }
    EXPECT_EQ(runs, static_cast<int>(std::size(kDelays) * std::size(kFades)) * 2 * frame_times::kKinds);
}

TEST(CellFadeInTest, RefusedLengthsMakeNoAction) {
    EXPECT_FALSE(CellFadeIn::create(-0.1f, 0.5f));
    EXPECT_FALSE(CellFadeIn::create(0.1f, -0.5f));
    EXPECT_FALSE(CellFadeIn::createScaling(std::numeric_limits<float>::quiet_NaN(), 0.5f, 1.0f));
    EXPECT_FALSE(CellFadeIn::create(std::numeric_limits<float>::infinity(), 0.5f));
    RefPtr<CellFadeIn> made = CellFadeIn::createScaling(0.3f, 0.5f, 0.8f);
    ASSERT_TRUE(made);
    // A copy fades the same way.
    RefPtr<FiniteTimeAction> copy = made->clone();
    ASSERT_TRUE(copy);
    RefPtr<Node> nodes[2] = {Node::create(), Node::create()};
    made->startWithTarget(nodes[0].get());
    copy->startWithTarget(nodes[1].get());
    for (int i = 0; i < 60; ++i) {
        made->step(1.0f / 60.0f);
        copy->step(1.0f / 60.0f);
        ASSERT_EQ(nodes[0]->getOpacity(), nodes[1]->getOpacity()) << i;
        ASSERT_EQ(nodes[0]->getScaleX(), nodes[1]->getScaleX()) << i;
    }
    EXPECT_TRUE(copy->isDone());
    EXPECT_EQ(nodes[1]->getScaleY(), 0.8f);
}

// A node carried by another's fade shows and fades on exactly the frames, with exactly the
// opacities, of a fade of its own; each follower starts from what it shows itself.
TEST(CellFadeInTest, AFollowerFadesFrameForFrameAsWithItsOwnFade) {
    std::mt19937 random(29u);
    for (float delay : kDelays) {
        for (float seconds : kFades) {
            for (int kind = 0; kind < frame_times::kKinds; ++kind) {
                const std::vector<float> dts = frame_times::make(kind, random, 400);
                // The carrier, two followers, and the two followers' twins with fades of their own.
                RefPtr<Node> carrier = Node::create();
                RefPtr<Node> followers[2] = {Node::create(), Node::create()};
                RefPtr<Node> twins[2] = {Node::create(), Node::create()};
                for (Node* node : {carrier.get(), followers[0].get(), followers[1].get(), twins[0].get(), twins[1].get()}) {
                    node->setVisible(false);
                    node->setOpacity(0);
                }
                RefPtr<CellFadeIn> shared = CellFadeIn::create(delay, seconds);
                RefPtr<CellFadeIn> own[2] = {CellFadeIn::create(delay, seconds), CellFadeIn::create(delay, seconds)};
                ASSERT_TRUE(shared && own[0] && own[1]);
                shared->startWithTarget(carrier.get());
                for (int i = 0; i < 2; ++i) {
                    ASSERT_TRUE(shared->follow(followers[i].get()));
                    own[i]->startWithTarget(twins[i].get());
                }
                const std::string where =
                    "delay " + std::to_string(delay) + " fade " + std::to_string(seconds) + " kind " + std::to_string(kind);
                std::size_t step = 0;
                for (; step < dts.size() && !own[0]->isDone(); ++step) {
                    // The second follower is written while it waits: it fades from that, the others from 0.
                    if (step == 2) {
                        followers[1]->setOpacity(90);
                        twins[1]->setOpacity(90);
                    }
                    shared->step(dts[step]);
                    for (auto& a : own) a->step(dts[step]);
                    const std::string at = where + " step " + std::to_string(step);
                    for (int i = 0; i < 2; ++i) {
                        ASSERT_EQ(followers[i]->isVisible(), twins[i]->isVisible()) << at << " follower " << i;
                        ASSERT_EQ(followers[i]->getOpacity(), twins[i]->getOpacity()) << at << " follower " << i;
                    }
                    ASSERT_EQ(carrier->getOpacity(), twins[0]->getOpacity()) << at;
                    ASSERT_EQ(shared->isDone(), own[0]->isDone()) << at;
                    ASSERT_EQ(bits64(shared->getSurplusTime()), bits64(own[0]->getSurplusTime())) << at;
                }
                ASSERT_TRUE(shared->isDone()) << where;
                EXPECT_EQ(followers[0]->getOpacity(), 255) << where;
                EXPECT_EQ(followers[1]->getOpacity(), 255) << where;
                EXPECT_TRUE(followers[1]->isVisible()) << where;
            }
        }
    }
}

TEST(CellFadeInTest, OnlyANodeThatStepsWithTheTargetMayFollow) {
    RefPtr<Node> carrier = Node::create();
    RefPtr<Node> free = Node::create();
    RefPtr<Node> busy = Node::create();
    busy->runAction(DelayTime::create(5.0f));  // an action of its own: it keeps its own fade
    RefPtr<Node> running = Node::create();
    running->onEnter();  // steps while the target, outside any scene, waits paused

    RefPtr<CellFadeIn> unstarted = CellFadeIn::create(0.2f, 0.5f);
    EXPECT_FALSE(unstarted->follow(free.get())) << "no target yet";

    RefPtr<CellFadeIn> fade = CellFadeIn::create(0.2f, 0.5f);
    fade->startWithTarget(carrier.get());
    EXPECT_FALSE(fade->follow(nullptr));
    EXPECT_FALSE(fade->follow(carrier.get())) << "its own target";
    EXPECT_FALSE(fade->follow(busy.get())) << "a node with an action";
    EXPECT_FALSE(fade->follow(running.get())) << "a node that runs while the target does not";
    EXPECT_TRUE(fade->follow(free.get()));
    fade->step(1.0f / 60.0f);
    RefPtr<Node> late = Node::create();
    EXPECT_FALSE(fade->follow(late.get())) << "after the first step";

    RefPtr<CellFadeIn> growing = CellFadeIn::createScaling(0.2f, 0.5f, 1.0f);
    growing->startWithTarget(carrier.get());
    EXPECT_FALSE(growing->follow(late.get())) << "a piece's fade";

    // A refused node is left alone by the fade.
    late->setOpacity(33);
    for (int i = 0; i < 60; ++i) fade->step(1.0f / 60.0f);
    EXPECT_TRUE(fade->isDone());
    EXPECT_EQ(free->getOpacity(), 255);
    EXPECT_EQ(late->getOpacity(), 33);
    busy->stopAllActions();
    running->onExit();
}
