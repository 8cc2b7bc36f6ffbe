/*
 * Loads PNG pictures into GL textures, one per file name, and holds the log helper that the audio
 * code uses too. get() makes the map entry before loading, so a failure leaves id 0 behind and
 * later calls answer null without reading the file. clear() forgets failures as well as textures
 * and invalidates the pointers get() returned.
 */
#include "engine/desktop/TextureCache.h"

#include <SDL_video.h>
#include <epoxy/gl.h>

#include <cstdio>
#include <mutex>
#include <set>

#include "engine/core/FileUtils.h"
#include "engine/desktop/Image.h"

namespace sugar {

void logMissingOnce(const char* kind, const std::string& name) {
    static std::mutex mutex;
    static std::set<std::string> seen;
    std::lock_guard<std::mutex> lock(mutex);
    // The line break keeps kind and name apart in the key; insert reports true only for a new one.
    if (seen.insert(std::string(kind) + '\n' + name).second) {
        std::fprintf(stderr, "match3: missing %s \"%s\": drawn as nothing\n", kind, name.c_str());
    }
}

TextureCache::~TextureCache() { clear(); }

void TextureCache::clear() {
    // Without a context the textures went with it.
    const bool live = SDL_GL_GetCurrentContext() != nullptr;
    for (auto& [name, texture] : textures_) {
        if (texture.id && live) glDeleteTextures(1, &texture.id);
    }
    textures_.clear();
}

const Texture* TextureCache::get(const std::string& file) {
    auto found = textures_.find(file);
    if (found != textures_.end()) return found->second.id ? &found->second : nullptr;
    // The reference and the returned pointer survive later insertions, since unordered_map does
    // not move its elements.
    Texture& texture = textures_[file];
    const auto bytes = FileUtils::getInstance().readAssetBytes(file);
    Image image;
    std::string error;
    if (!bytes || !decodePng(bytes->data(), bytes->size(), image, error)) {
        // A decoding error is added only when the bytes could be read.
        logMissingOnce("picture", bytes ? file + " (" + error + ")" : file);
        return nullptr;
    }
    glGenTextures(1, &texture.id);
    glBindTexture(GL_TEXTURE_2D, texture.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.pixels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    texture.width = image.width;
    texture.height = image.height;
    return &texture;
}

}  // namespace sugar
