// Short descriptions of a loaded level for the level checker: one line of text, or a JSON
// object with the same facts (moves, targets, star scores, colour table, every board with its
// bounding box, tutorial steps).
#pragma once

#include <string>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "level/LevelInfo.h"

// "moves 25; targets red x20, jelly x12; stars 1000/2000/3000; colours green 3, ...; boards
// #0 rows 0-9 cols 0-8, ...; tutorial 2 steps (1 guided)". Colour weights in file units.
std::string describeLevel(const LevelInfo& level);

// Writes the summary as one JSON object value.
void writeLevelSummaryJson(const LevelInfo& level, rapidjson::Writer<rapidjson::StringBuffer>& writer);
