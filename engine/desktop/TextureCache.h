// GL textures of the pictures sprites show, loaded on first use by their file name under the
// asset root (atlas pages and loose pictures). A picture that is missing or cannot be decoded
// is remembered as missing and logged once with its name, so it draws nothing and costs nothing
// on later frames.
#pragma once

#include <string>
#include <unordered_map>

namespace sugar {

struct Texture {
    unsigned id = 0;
    int width = 0;  // pixels
    int height = 0;
};

class TextureCache {
public:
    TextureCache() = default;
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // Null when the picture cannot be had.
    const Texture* get(const std::string& file);
    // Whether the file can be had, loading it if it was not tried yet.
    bool has(const std::string& file) { return get(file) != nullptr; }
    void clear();

private:
    std::unordered_map<std::string, Texture> textures_;  // id 0: known missing
};

// One line on stderr the first time a name is reported under the given kind ("sprite frame"),
// nothing later: missing art is visible in the log without flooding it every frame.
void logMissingOnce(const char* kind, const std::string& name);

}  // namespace sugar
