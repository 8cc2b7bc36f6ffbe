/*
 * Fills one shared map of frames from JSON atlas indexes and answers lookups from it. A load
 * resolves and reads the index, parses it into a local map, lets override pictures replace single
 * frames, and only then writes to the shared map, so a malformed index changes no frame. Loading
 * and removing hold the mutex exclusively, while lookups share it. Failures are kept as text in
 * lastError_, which the next successful atlas load clears.
 */
#include "engine/core/SpriteFrameCache.h"

#include <cstdio>
#include <mutex>

#include "engine/core/AssetJson.h"
#include "engine/core/AssetResolver.h"
#include "engine/core/FileUtils.h"
#include "engine/core/SpriteFactory.h"

namespace sugar {

namespace {
constexpr float MAX_PICTURE_PIXELS = 16384.0f;
}

SpriteFrameCache& SpriteFrameCache::getInstance() {
    static SpriteFrameCache cache;
    return cache;
}

// Our atlas index:
//   { "image": "img_candy.png", "size": [1024, 1024],
//     "frames": { "images/plist/img_candy/block_0.png": { "rect": [0, 0, 75, 75], "size": [75, 75] } } }
// "image" is the picture beside the index; "size" of the picture is optional and, when given,
// every rect must lie inside it; a frame's "size" defaults to its rect's size.
bool SpriteFrameCache::parseAtlasIndex(const std::string& text, const std::string& atlasName,
                                       const std::string& imageFolder,
                                       std::unordered_map<std::string, SpriteFrame>& frames, std::string& error) {
    rapidjson::Document doc;
    if (!assetjson::parse(text, doc, error)) return false;
    assetjson::FieldReader root(doc, "atlas", error);
    std::string image;
    root.requireString("image", image);
    Size pictureSize;
    bool hasPictureSize = false;
    root.readSize("size", pictureSize, &hasPictureSize);
    const rapidjson::Value* list = root.object("frames");
    if (root.ok() && !list) root.fail("frames", "missing");
    if (!root.ok()) return false;

    // Frames are gathered here first, so an error in a late entry returns false with the caller's
    // map untouched.
    std::unordered_map<std::string, SpriteFrame> parsed;
    for (auto it = list->MemberBegin(); it != list->MemberEnd(); ++it) {
        const std::string name(it->name.GetString(), it->name.GetStringLength());
        assetjson::FieldReader entry(it->value, "atlas.frames[\"" + name + "\"]", error);
        if (name.empty()) entry.fail("name", "a frame name must not be empty");
        const rapidjson::Value* rect = entry.array("rect");
        if (entry.ok() && !rect) entry.fail("rect", "missing");
        float r[4] = {0, 0, 0, 0};
        if (entry.ok()) {
            if (rect->Size() != 4) entry.fail("rect", "expected [x, y, width, height]");
            for (unsigned i = 0; entry.ok() && i < 4; ++i) {
                const rapidjson::Value& v = (*rect)[i];
                // The range is checked on the double, before narrowing to float.
                if (!v.IsNumber() || v.GetDouble() < 0.0 || v.GetDouble() > MAX_PICTURE_PIXELS) {
                    entry.fail("rect", "element " + std::to_string(i) + " must be a number 0..16384");
                } else {
                    r[i] = static_cast<float>(v.GetDouble());
                }
            }
        }
        // Touching the edge is allowed: in a picture 1024 wide, x 949 with width 75 ends at 1024
        // and passes, while x 950 ends at 1025 and fails.
        if (entry.ok() && hasPictureSize && (r[0] + r[2] > pictureSize.width || r[1] + r[3] > pictureSize.height)) {
            entry.fail("rect", "lies outside the picture");
        }
        SpriteFrame frame;
        frame.atlasName = atlasName;
        frame.imageFile = imageFolder + image;
        frame.rect = Rect(r[0], r[1], r[2], r[3]);
        // Set before readSize, so that an index without "size" leaves the rect's own size in
        // place.
        frame.size = Size(r[2], r[3]);
        entry.readSize("size", frame.size);
        if (!entry.ok()) return false;
        parsed[name] = std::move(frame);
    }
    for (auto& [name, frame] : parsed) frames[name] = std::move(frame);
    return true;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& atlasName) {
    // Held through the file read and the parse, so lookups on other threads wait until the atlas
    // is complete.
    const std::unique_lock lock(mutex_);
    return addAtlas(atlasName);
}

// Expects mutex_ to be held exclusively by the caller. An atlas already loaded returns true at
// once: its index is not read again, and frames another atlas has taken over since are not taken
// back.
bool SpriteFrameCache::addAtlas(const std::string& atlasName) {
    if (loadedAtlases_.count(atlasName)) return true;
    const std::string file = AssetResolver::atlasFile(atlasName);
    if (file.empty()) {
        lastError_ = "\"" + atlasName + "\" is not an atlas name";
        return false;
    }
    const std::optional<std::string> text = AssetResolver::readResolved(file);
    if (!text) {
        lastError_ = file + ": cannot be read";
        return false;
    }
    std::unordered_map<std::string, SpriteFrame> parsed;
    std::string error;
    if (!parseAtlasIndex(*text, atlasName, AssetResolver::folderOf(file), parsed, error)) {
        lastError_ = file + ": " + error;
        return false;
    }
    // The override goes in before the frame is stored, so lookups never see the atlas picture
    // first. Assigning over a known name also changes its atlasName, and
    // removeSpriteFramesFromFile goes by that to decide whose frame it is.
    for (auto& [name, frame] : parsed) {
        applyOverride(name, frame);
        frames_[name] = std::move(frame);
    }
    // Recorded only after success, so an atlas that failed can be tried again.
    loadedAtlases_.insert(atlasName);
    lastError_.clear();
    return true;
}

// Called from addAtlas under its exclusive lock, which also guards overrideReports_. The frame
// name comes from the index and becomes part of a file path, so it must pass isSafeAssetName
// first.
void SpriteFrameCache::applyOverride(const std::string& frameName, SpriteFrame& frame) {
    FileUtils& files = FileUtils::getInstance();
    const std::string root = files.getOverrideRoot();
    if (root.empty() || !FileUtils::isSafeAssetName(frameName)) return;
    const std::string path = root + "/" + frameName;
    if (!FileUtils::isFile(path)) return;
    const std::optional<std::string> bytes = FileUtils::readFile(path);
    Size pixels;
    if (!bytes || !readPngSize(reinterpret_cast<const unsigned char*>(bytes->data()), bytes->size(), pixels)) {
        // A broken override must not cost the player the picture: keep the atlas frame.
        const std::string report = path + ": not a readable PNG; the atlas picture is kept";
        overrideReports_.push_back(report);
        std::fprintf(stderr, "%s\n", report.c_str());
        return;
    }
    // The whole picture, shown at the frame's design size whatever its own resolution.
    frame.imageFile = frameName;
    // Only the rect follows the new picture; frame.size is left alone. A 150x150 override of a
    // 75x75 frame gets the rect 0, 0, 150, 150 and still shows at 75x75.
    frame.rect = Rect(0, 0, pixels.width, pixels.height);
}

int SpriteFrameCache::addAllSpriteFrames() {
    // Taken once for the list and all its atlases. The loop calls addAtlas rather than
    // addSpriteFramesWithFile because std::shared_mutex cannot be locked again by the thread that
    // holds it.
    const std::unique_lock lock(mutex_);
    const std::string listFile = "atlas/atlases.json";
    const std::optional<std::string> text = AssetResolver::readResolved(listFile);
    if (!text) {
        lastError_ = listFile + ": cannot be read";
        return 0;
    }
    rapidjson::Document doc;
    std::string error;
    if (!assetjson::parse(*text, doc, error)) {
        lastError_ = listFile + ": " + error;
        return 0;
    }
    assetjson::FieldReader root(doc, "atlases", error);
    const rapidjson::Value* list = root.array("atlases");
    if (!root.ok() || !list) {
        // A list that is simply absent may leave error empty, hence the fallback text.
        lastError_ = listFile + ": " + (error.empty() ? "atlases: missing" : error);
        return 0;
    }
    int loaded = 0;
    std::string firstError;
    for (const rapidjson::Value& name : list->GetArray()) {
        // Entries that are not strings are skipped without an error and are not counted.
        if (!name.IsString()) continue;
        // Atlases loaded earlier count too, since addAtlas returns true for them.
        if (addAtlas(std::string(name.GetString(), name.GetStringLength()))) {
            ++loaded;
        } else if (firstError.empty()) {
            firstError = lastError_;
        }
    }
    // Each successful addAtlas clears lastError_, so the first failure was set aside. If the
    // second of three atlases fails, the result is 2 and its message is still reported; with no
    // failure this leaves the error empty.
    lastError_ = firstError;
    return loaded;
}

bool SpriteFrameCache::isAtlasLoaded(const std::string& atlasName) const {
    const std::shared_lock lock(mutex_);
    return loadedAtlases_.count(atlasName) > 0;
}

// Replaces a frame of the same name. The override folder is not consulted here.
void SpriteFrameCache::addSpriteFrame(const std::string& frameName, const SpriteFrame& frame) {
    const std::unique_lock lock(mutex_);
    frames_[frameName] = frame;
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& atlasName) {
    const std::unique_lock lock(mutex_);
    for (auto it = frames_.begin(); it != frames_.end();) {
        if (it->second.atlasName == atlasName) {
            // erase returns the next iterator; the erased one must not be advanced.
            it = frames_.erase(it);
        } else {
            ++it;
        }
    }
    // Forgetting the name lets a later load read the index again.
    loadedAtlases_.erase(atlasName);
}

// overrideReports_ is kept, as it covers everything since the start.
void SpriteFrameCache::removeAll() {
    const std::unique_lock lock(mutex_);
    frames_.clear();
    loadedAtlases_.clear();
    lastError_.clear();
}

bool SpriteFrameCache::hasSpriteFrame(const std::string& frameName) const {
    const std::shared_lock lock(mutex_);
    return frames_.count(frameName) > 0;
}

// The pointer leads into the map itself. Adding other frames may rehash the map but does not move
// its elements.
const SpriteFrame* SpriteFrameCache::getSpriteFrame(const std::string& frameName) const {
    const std::shared_lock lock(mutex_);
    auto it = frames_.find(frameName);
    return it == frames_.end() ? nullptr : &it->second;
}

// Copies the size while the lock is held, so the caller keeps no pointer into the map.
Size SpriteFrameCache::getFrameSizeOrDefault(const std::string& frameName) const {
    const std::shared_lock lock(mutex_);
    auto it = frames_.find(frameName);
    return it == frames_.end() ? DEFAULT_FRAME_SIZE : it->second.size;
}

std::size_t SpriteFrameCache::getFrameCount() const {
    const std::shared_lock lock(mutex_);
    return frames_.size();
}

// Returned by value, so the text stays as it was when a later load changes lastError_.
std::string SpriteFrameCache::getLastError() const {
    const std::shared_lock lock(mutex_);
    return lastError_;
}

std::vector<std::string> SpriteFrameCache::getOverrideReports() const {
    const std::shared_lock lock(mutex_);
    return overrideReports_;
}

}  // namespace sugar
