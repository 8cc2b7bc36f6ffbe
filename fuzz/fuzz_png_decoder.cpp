// Fuzz target for the picture decoder the renderer reads atlas pages and a designer's override
// pictures with: any bytes give a picture of sane size with all its pixels, or a message.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/desktop/Image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    sugar::Image image;
    std::string error;
    if (!sugar::decodePng(data, size, image, error)) {
        if (error.empty() || !image.empty()) std::abort();
        return 0;
    }
    if (image.width < 1 || image.height < 1 || image.width > sugar::Image::MAX_SIDE ||
        image.height > sugar::Image::MAX_SIDE ||
        image.pixels.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
        std::abort();
    }
    return 0;
}
