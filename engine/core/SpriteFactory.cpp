/*
 * Sizes sprites from two sources: the frame cache, and the header of a PNG read through FileUtils.
 * A lookup for a picture file asks the cache first, then a map of sizes shared by all threads
 * under one mutex, and reads the file's bytes only when both miss.
 */
#include "engine/core/SpriteFactory.h"

#include <cstdint>
#include <mutex>
#include <unordered_map>

#include "engine/core/FileUtils.h"
#include "engine/core/SpriteFrameCache.h"

namespace sugar {

namespace {

constexpr std::uint32_t MAX_PNG_SIDE = 16384;

// PNG stores its integers high byte first: 00 00 04 00 gives 1024. Each byte is widened before the
// shift, so a top byte of 0x80 or more does not overflow a signed int.
std::uint32_t readBigEndian32(const unsigned char* p) {
    return (static_cast<std::uint32_t>(p[0]) << 24) | (static_cast<std::uint32_t>(p[1]) << 16) |
           (static_cast<std::uint32_t>(p[2]) << 8) | static_cast<std::uint32_t>(p[3]);
}

}  // namespace

bool readPngSize(const unsigned char* data, std::size_t length, Size& out) {
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    // Signature (8), chunk length (4), "IHDR" (4), width (4), height (4).
    if (!data || length < 24) return false;
    for (int i = 0; i < 8; ++i) {
        if (data[i] != signature[i]) return false;
    }
    if (data[12] != 'I' || data[13] != 'H' || data[14] != 'D' || data[15] != 'R') return false;
    const std::uint32_t width = readBigEndian32(data + 16);
    const std::uint32_t height = readBigEndian32(data + 20);
    // Checked before out is written, so out keeps its old value whenever the result is false.
    if (width == 0 || height == 0 || width > MAX_PNG_SIDE || height > MAX_PNG_SIDE) return false;
    out = Size(static_cast<float>(width), static_cast<float>(height));
    return true;
}

Size pictureSizeOrDefault(const std::string& name) {
    if (const SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrame(name)) return frame->size;
    // Pictures do not change while the game runs; a missing one is remembered as missing.
    // Keyed by the full path, so a change of asset root is not confused with the old one.
    const std::string path = FileUtils::getInstance().fullPathForAsset(name);
    if (path.empty()) return SpriteFrameCache::DEFAULT_FRAME_SIZE;
    static std::mutex mutex;  // attempts on several threads make sprites at once
    static std::unordered_map<std::string, Size> knownPictures;
    {
        // The lock covers only the map, not the file read below, so a slow read does not hold up
        // other threads. Two threads may then read the same new picture; emplace keeps the first
        // entry.
        const std::lock_guard lock(mutex);
        auto it = knownPictures.find(path);
        if (it != knownPictures.end()) return it->second;
    }
    // This default is also what gets stored when the read fails or the header is rejected, so a
    // bad file is not read again.
    Size size = SpriteFrameCache::DEFAULT_FRAME_SIZE;
    if (auto bytes = FileUtils::getInstance().readAssetBytes(name)) {
        Size fromHeader;
        if (readPngSize(bytes->data(), bytes->size(), fromHeader)) size = fromHeader;
    }
    const std::lock_guard lock(mutex);
    knownPictures.emplace(path, size);
    return size;
}

void setSpriteFrameAndSize(Sprite& sprite, const std::string& frameName) {
    sprite.setSpriteFrame(frameName);
    sprite.setContentSize(SpriteFrameCache::getInstance().getFrameSizeOrDefault(frameName));
}

RefPtr<Sprite> createSpriteWithFrameName(const std::string& frameName) {
    RefPtr<Sprite> sprite = Sprite::create(frameName);
    if (sprite) sprite->setContentSize(SpriteFrameCache::getInstance().getFrameSizeOrDefault(frameName));
    return sprite;
}

RefPtr<Sprite> createSpriteWithFile(const std::string& fileName) {
    RefPtr<Sprite> sprite = Sprite::create(fileName);
    if (sprite) sprite->setContentSize(pictureSizeOrDefault(fileName));
    return sprite;
}

}  // namespace sugar
