// The synthesiser: every effect renders the same samples every time, stays finite, under the
// agreed peak and within its length class, and starts and ends in silence; the building
// blocks behave as their contracts say (loop mixing wraps, limiter never passes full scale).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Dsp.h"
#include "Effects.h"
#include "Levels.h"
#include "Voices.h"
#include "pro/SoundTable.h"

namespace {

using namespace sound;

TEST(SynthEffects, EveryTableNameHasARecipeAndNoRecipeIsUnused) {
    for (const char* name : pro::kSoundFiles) EXPECT_NE(findEffect(name), nullptr) << name;
    EXPECT_EQ(effectRecipes().size(), static_cast<std::size_t>(pro::SOUND_EFFECT_COUNT));
    EXPECT_EQ(findEffect("music/none.mp3"), nullptr);
    EXPECT_FALSE(renderEffect("music/none.mp3").has_value());
}

TEST(SynthEffects, RenderDeterministicallyUnderTheCeilingWithinTheirLength) {
    for (const EffectRecipe& recipe : effectRecipes()) {
        SCOPED_TRACE(recipe.name);
        const auto first = renderEffect(recipe.name);
        const auto second = renderEffect(recipe.name);
        ASSERT_TRUE(first && second);
        EXPECT_EQ(*first, *second);
        ASSERT_FALSE(first->empty());
        EXPECT_TRUE(allFinite(*first));
        EXPECT_LE(peakDb(*first), kPeakCeilingDb + 1e-4);
        EXPECT_NEAR(peakDb(*first), std::min(recipe.peakDb, kPeakCeilingDb), 0.01);
        const double seconds = static_cast<double>(first->size()) / kSampleRate;
        EXPECT_LE(seconds, recipe.length == EffectLength::Short ? kShortEffectSeconds : kLongEffectSeconds);
        // Starts and ends at silence: no click when it starts or is cut.
        EXPECT_EQ(first->front(), 0.0f);
        EXPECT_LT(std::fabs(first->back()), 1e-3f);
    }
}

TEST(SynthEffects, TheBombIsLowAndTheClickIsShortAndSoft) {
    // Zero crossings per second give a rough pitch: a boom must sit far below a chime.
    auto crossingsPerSecond = [](const Samples& s) {
        int crossings = 0;
        for (std::size_t i = 1; i < s.size(); ++i) crossings += (s[i - 1] < 0) != (s[i] < 0);
        return crossings * static_cast<double>(kSampleRate) / static_cast<double>(s.size());
    };
    const Samples bomb = *renderEffect("music/Break-Bomb.mp3");
    const Samples chime = *renderEffect("music/Star-Rating3.mp3");
    EXPECT_LT(crossingsPerSecond(bomb) * 4, crossingsPerSecond(chime));
    const Samples click = *renderEffect("music/Click-Button.mp3");
    EXPECT_LT(click.size(), static_cast<std::size_t>(samplesFor(0.1)));
    EXPECT_LT(peakDb(click), peakDb(*renderEffect("music/Break-Block.mp3")));
}

TEST(SynthBlocks, LoopMixingWrapsTheTailToTheStart) {
    struct Case {
        long start;
        Samples expected;
    };
    const Samples source = {1, 2, 3};
    const Case cases[] = {
        {0, {1, 2, 3, 0, 0}},
        {3, {3, 0, 0, 1, 2}},   // rings past the end: the rest is heard at the start
        {-1, {2, 3, 0, 0, 1}},  // starts before the loop: the same note a loop earlier
        {12, {0, 0, 1, 2, 3}},
    };
    for (const Case& c : cases) {
        Samples loop(5, 0.0f);
        mixIntoLoop(loop, source, c.start);
        EXPECT_EQ(loop, c.expected) << c.start;
    }
    Samples empty;
    mixIntoLoop(empty, source, 0);
    EXPECT_TRUE(empty.empty());
}

TEST(SynthBlocks, LevelsFinishAndLimitWithoutEverPassingFullScale) {
    Samples loud = {0.0f, 3.0f, -5.0f, NAN, INFINITY, 0.5f};
    finish(loud, 0.0);  // asking for more than the ceiling gets the ceiling
    EXPECT_TRUE(allFinite(loud));
    EXPECT_NEAR(peakDb(loud), kPeakCeilingDb, 1e-4);

    Samples hot = {0.5f, 0.9f, -2.0f, 40.0f, -1000.0f};
    softLimit(hot, 0.7);
    for (float s : hot) EXPECT_LE(std::fabs(s), 1.0f);
    EXPECT_FLOAT_EQ(hot[0], 0.5f);  // below the knee: untouched
    EXPECT_GT(std::fabs(hot[3]), std::fabs(hot[1]));  // still in order

    Samples silence(100, 0.0f);
    finish(silence, -3.0);
    EXPECT_EQ(peakOf(silence), 0.0);
}

TEST(SynthBlocks, NoiseAndOscillatorsRepeatExactly) {
    Noise a(7), b(7), c(8);
    bool differs = false;
    for (int i = 0; i < 1000; ++i) {
        const float x = a.next();
        EXPECT_EQ(x, b.next());
        differs = differs || x != c.next();
        EXPECT_LE(std::fabs(x), 1.0f);
    }
    EXPECT_TRUE(differs);
    for (Wave wave : {Wave::Sine, Wave::Triangle, Wave::Saw, Wave::Square}) {
        Oscillator osc(wave);
        double peak = 0;
        for (int i = 0; i < kSampleRate / 10; ++i) peak = std::max(peak, std::fabs(static_cast<double>(osc.next(3000.0))));
        EXPECT_LT(peak, 1.3) << static_cast<int>(wave);
        EXPECT_GT(peak, 0.8) << static_cast<int>(wave);
    }
}

}  // namespace
