// RGBA pictures in memory, read from and written to PNG through libpng. Rows run top to bottom,
// 4 bytes a pixel, not premultiplied. Used for atlas pages, screenshots and their comparison;
// undecodable or absurd data gives false with a message, never a crash.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace sugar {

struct Image {
    // Larger sides are refused: no atlas page or screenshot of ours comes near it, and a damaged
    // header cannot ask for more than 256 MB.
    static constexpr int MAX_SIDE = 8192;

    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * height * 4 bytes, RGBA

    bool empty() const { return width <= 0 || height <= 0; }
    void resize(int w, int h);
    std::uint8_t* at(int x, int y) { return &pixels[(static_cast<std::size_t>(y) * width + x) * 4]; }
    const std::uint8_t* at(int x, int y) const { return &pixels[(static_cast<std::size_t>(y) * width + x) * 4]; }
};

bool decodePng(const std::uint8_t* data, std::size_t length, Image& out, std::string& error);
bool readPngFile(const std::string& path, Image& out, std::string& error);
bool writePngFile(const std::string& path, const Image& image, std::string& error);

}  // namespace sugar
