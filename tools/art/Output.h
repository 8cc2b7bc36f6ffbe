// Writing what the generator drew: atlas pages (PNG) with their JSON index of our format,
// single picture files, and small JSON helpers shared by the layout and particle writers.
// Output is a pure function of the catalogue and the override folder: fixed order, no
// timestamps, so two runs give byte-identical files.
#pragma once

#include <cairo.h>

#include <string>
#include <vector>

#include "Catalogue.h"

namespace art {

struct OutputOptions {
    std::string outDir;        // assets-generated
    std::string overridesDir;  // designer's PNGs named like frames; "" = none
};

// Writes every atlas and picture file; false (with messages on stderr) when a file cannot be
// written. Overrides that cannot be decoded are reported and the generated picture is used.
bool writePictures(const Catalogue& catalogue, const OutputOptions& options);

// Draws one picture into a fresh surface of its size (for the contact sheet and the tests).
cairo_surface_t* renderPicture(const Picture& picture);

// Creates the folders of a file path; false on failure.
bool makeParentDirs(const std::string& filePath);
bool writeTextFile(const std::string& path, const std::string& text);
// A JSON string literal with escapes.
std::string jsonString(const std::string& text);
// A number in the shortest form that reads back the same ("0.5", "12").
std::string jsonNumber(double value);

}  // namespace art
