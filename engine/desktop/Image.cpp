/*
 * Converts between PNG data and RGBA pictures through libpng's simplified API. Reading goes from
 * file to byte buffer to decodePng, which checks the header's size before it allocates and
 * decodes. Failures return false with a message, which the file functions prefix with the path; on
 * success the error string is left as it was.
 */
#include "engine/desktop/Image.h"

#include <png.h>

#include <cstring>
#include <fstream>
#include <iterator>

namespace sugar {

void Image::resize(int w, int h) {
    width = w;
    height = h;
    // Old pixels are not kept: the whole picture becomes transparent black. The sides are widened
    // before multiplying so that the product is not computed in int.
    pixels.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 0);
}

bool decodePng(const std::uint8_t* data, std::size_t length, Image& out, std::string& error) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    // Null or empty input never reaches libpng, so its message stays blank and the error reads
    // "not a PNG: no data".
    if (!data || length == 0 || !png_image_begin_read_from_memory(&image, data, length)) {
        error = std::string("not a PNG: ") + (image.message[0] ? image.message : "no data");
        png_image_free(&image);
        return false;
    }
    // Only the header has been read here, so a refused size allocates no pixels and leaves the
    // caller's picture untouched.
    if (image.width == 0 || image.height == 0 || image.width > Image::MAX_SIDE || image.height > Image::MAX_SIDE) {
        error = "PNG of " + std::to_string(image.width) + " x " + std::to_string(image.height) + " pixels refused";
        png_image_free(&image);
        return false;
    }
    image.format = PNG_FORMAT_RGBA;
    out.resize(static_cast<int>(image.width), static_cast<int>(image.height));
    if (!png_image_finish_read(&image, nullptr, out.pixels.data(), 0, nullptr)) {
        error = std::string("damaged PNG: ") + image.message;
        png_image_free(&image);
        // Some rows may already have been written, so the partial picture is dropped and the
        // caller gets an empty one.
        out = Image();
        return false;
    }
    return true;
}

bool readPngFile(const std::string& path, Image& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be read";
        return false;
    }
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!decodePng(bytes.data(), bytes.size(), out, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

bool writePngFile(const std::string& path, const Image& source, std::string& error) {
    // libpng reads height rows of width x 4 bytes without knowing the vector's length, so a
    // mismatch has to stop here.
    if (source.empty() || source.pixels.size() != static_cast<std::size_t>(source.width) * source.height * 4) {
        error = path + ": no picture to write";
        return false;
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(source.width);
    image.height = static_cast<png_uint_32>(source.height);
    image.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&image, path.c_str(), 0, source.pixels.data(), 0, nullptr)) {
        error = path + ": " + (image.message[0] ? image.message : "cannot be written");
        return false;
    }
    return true;
}

}  // namespace sugar
