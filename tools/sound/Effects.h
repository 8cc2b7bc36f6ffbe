// The recipes of the game's sound effects, one per logical name of the effect table: a pop
// per break, whooshes for sweeps, a boom for bombs, chimes for stars, a click for buttons.
// Every recipe is a fixed arrangement of the instruments, so rendering is deterministic.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Dsp.h"

namespace sound {

// How long an effect may be: game events stay short so rapid cascades never smear; bursts
// (bombs, board sweeps) and fanfares (dialogs, stars) may ring longer.
enum class EffectLength { Short, Long };
inline constexpr double kShortEffectSeconds = 0.5;
inline constexpr double kLongEffectSeconds = 2.5;

struct EffectRecipe {
    const char* name;  // logical name, as the game asks for it
    EffectLength length;
    double peakDb;     // loudness of the finished effect; at most the agreed ceiling
    Samples (*render)();
};

// Every recipe, in no particular order.
const std::vector<EffectRecipe>& effectRecipes();
// The recipe for a logical name, or null when there is none.
const EffectRecipe* findEffect(const std::string& logicalName);
// The finished effect (rendered, edges faded, peak set); nullopt for an unknown name.
std::optional<Samples> renderEffect(const std::string& logicalName);

}  // namespace sound
