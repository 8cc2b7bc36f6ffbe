// The effect layouts and particle descriptions: every "effect/....csb" the game loads, written
// as layout files of our JSON format ("layout/effect/x.json") with the named children, timelines
// and durations the game's code relies on, and the particle effects ("particle/....json") with
// our own textures.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace art {

// The logical names ("effect/normal_0.csb", "effect/particle/bonus_flying.plist") written.
std::vector<std::string> effectLayoutNames();
// Logical name -> JSON text of every layout, in name order.
std::vector<std::pair<std::string, std::string>> effectLayouts();
// Writes every layout and particle file under outDir; false when one cannot be written.
bool writeEffects(const std::string& outDir);

}  // namespace art
