// Finding where a value of a JSON text stands, by the path the level readers give their
// problems ("boards[1].map[4][3]", "tutorials[0].num"), so that messages carry a line and a
// column an editor can jump to. Works on text the JSON parser accepted; on anything else it
// gives up with what it found so far and never reads outside the text.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

struct TextPlace {
    int line = 0;    // from 1
    int column = 0;  // from 1, in bytes
};

// The byte offset of the value at `path`, or of its deepest ancestor that exists (a missing
// key points at the object that lacks it). None for an empty path or text that is no JSON.
std::optional<size_t> locateJsonPath(std::string_view text, std::string_view path);

// Line and column of a byte offset.
TextPlace placeOfOffset(std::string_view text, size_t offset);
