/*
 * Turns a skeleton name into parsed data held in a map, with a record of its atlas beside it. The
 * public calls that touch the map take the mutex; loading then goes through readLocked, which must
 * not lock again because std::mutex is not recursive. A load checks the atlas source, reads and
 * parses the JSON, gathers the frame names and stores the entry last, so a failed load leaves the
 * map as it was and its reason in _lastError.
 */
#include "pro/CacheManager.h"

#include <set>

#include "engine/core/FileUtils.h"
#include "engine/core/SpriteFrameCache.h"
#include "engine/skeleton/SkeletonJson.h"

namespace {

const char* const kJsonPattern = "spine/%s.json";
const char* const kAtlasPattern = "spine/%s.atlas";

std::string formatPath(const char* pattern, const std::string& name) {
    if (name.empty()) return "";
    std::string path = pattern;
    path.replace(path.find("%s"), 2, name);
    // The extra byte is the terminator: a path of 511 bytes passes, one of 512 comes back empty
    // and readLocked reports it as missing.
    if (path.size() + 1 > CacheManager::MAX_PATH_BYTES) return "";
    return path;
}

bool endsWith(const std::string& text, const std::string& ending) {
    return text.size() >= ending.size() && text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

// Our skeleton file carries its own atlas description (the sheet and the frame names), so the
// atlas name "x.atlas" is served by the skeleton file "x.json" beside it.
std::string atlasSourceFor(const std::string& atlasPath) {
    // The ending is six characters long, so "spine/cat.atlas" becomes "spine/cat.json"; a path
    // with another ending is checked as it stands.
    if (endsWith(atlasPath, ".atlas")) return atlasPath.substr(0, atlasPath.size() - 6) + ".json";
    return atlasPath;
}

std::unique_ptr<SkeletonAtlas> atlasOf(const sugar::SkeletonData& data) {
    auto atlas = std::make_unique<SkeletonAtlas>();
    atlas->sheet = data.atlas;
    std::set<std::string> seen;
    for (const sugar::SlotData& slot : data.slots) {
        for (const sugar::RegionAttachment& region : slot.attachments) {
            // The insert succeeds only at the first sighting, so a frame shared by several
            // attachments is listed once, in order of first use.
            if (seen.insert(region.frame).second) atlas->frames.push_back(region.frame);
        }
    }
    return atlas;
}

}  // namespace

CacheManager* CacheManager::_instance = nullptr;

CacheManager* CacheManager::getInstance() {
    static CacheManager* const instance = _instance = new CacheManager();  // made once, whichever thread asks first
    return instance;
}

std::string CacheManager::jsonPathFor(const std::string& name) { return formatPath(kJsonPattern, name); }

std::string CacheManager::atlasPathFor(const std::string& name) { return formatPath(kAtlasPattern, name); }

void CacheManager::addChache(const std::string& name) { getSpineAnimationDataBy(name); }

const sugar::SkeletonData* CacheManager::getSpineAnimationDataBy(const std::string& name) {
    const std::lock_guard lock(_mutex);
    auto it = _all_skeleton_data_cache.find(name);
    // A hit has to return here, since readLocked answers null for a name it already holds.
    if (it != _all_skeleton_data_cache.end() && it->second.data) return it->second.data.get();
    return readLocked(name, jsonPathFor(name), atlasPathFor(name), 1.0f);
}

const sugar::SkeletonData* CacheManager::readSkeletonDataToCache(const std::string& name, const std::string& jsonPath,
                                                                 const std::string& atlasPath, float scale) {
    const std::lock_guard lock(_mutex);
    return readLocked(name, jsonPath, atlasPath, scale);
}

const sugar::SkeletonData* CacheManager::readLocked(const std::string& name, const std::string& jsonPath,
                                                    const std::string& atlasPath, float scale) {
    // Refused rather than replaced: callers may still hold pointers into the existing entry.
    // _lastError stays as it was.
    if (_all_skeleton_data_cache.count(name)) return nullptr;
    sugar::FileUtils& files = sugar::FileUtils::getInstance();
    const std::string atlasSource = atlasSourceFor(atlasPath);
    if (jsonPath.empty() || atlasSource.empty() || !files.isAssetPresent(atlasSource)) {
        _lastError = (atlasPath.empty() ? "spine/" + name + ".atlas" : atlasPath) + ": missing";
        return nullptr;
    }
    std::string text;
    if (!files.readAssetText(jsonPath, text)) {
        _lastError = jsonPath + ": missing";
        return nullptr;
    }
    std::string error;
    std::unique_ptr<sugar::SkeletonData> data = sugar::readSkeletonJson(text, scale, error);
    if (!data) {
        _lastError = jsonPath + ": " + error;
        return nullptr;
    }
    if (data->name.empty()) data->name = name;
    std::unique_ptr<SkeletonAtlas> atlas = atlasOf(*data);
    // Without the sheet (no art built, as in headless runs) the frames are unknown: the sprites
    // still pose and keep their authored size, they only show nothing.
    if (!atlas->sheet.empty()) sugar::SpriteFrameCache::getInstance().addSpriteFramesWithFile(atlas->sheet);
    _lastError.clear();
    // Taken before the move empties `data`. Moving a unique_ptr hands over ownership without
    // relocating the object, so this pointer stays good inside the map.
    const sugar::SkeletonData* result = data.get();
    _all_skeleton_data_cache.emplace(name, SkeletonDataInCache{std::move(data), std::move(atlas)});
    return result;
}

std::string CacheManager::getLastError() const {
    const std::lock_guard lock(_mutex);
    // The copy is made while the lock is still held, so another thread's load cannot change the
    // text midway.
    return _lastError;
}

bool CacheManager::isCached(const std::string& name) const {
    const std::lock_guard lock(_mutex);
    auto it = _all_skeleton_data_cache.find(name);
    return it != _all_skeleton_data_cache.end() && it->second.data;
}

const SkeletonAtlas* CacheManager::getAtlas(const std::string& name) const {
    const std::lock_guard lock(_mutex);
    auto it = _all_skeleton_data_cache.find(name);
    return it == _all_skeleton_data_cache.end() ? nullptr : it->second.atlas.get();
}
