// The process-wide cache of skeleton data: each skeleton file is read and checked once, and every
// SpineActor of that name shares the one copy for the rest of the process (the line sweep plays
// dozens of times a level). Entries are never removed. A file that cannot be read or is
// malformed is not cached; callers get null and skip the animation. Attempts on several threads
// may load and look up at once: the cache is locked, and a cached entry never moves.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/skeleton/SkeletonData.h"

// The sprite frames one skeleton draws from: the atlas holding them (a logical atlas name, ""
// when the frames come from atlases loaded anyway) and the frame names its attachments use.
struct SkeletonAtlas {
    std::string sheet;
    std::vector<std::string> frames;
};

struct SkeletonDataInCache {
    std::unique_ptr<sugar::SkeletonData> data;
    std::unique_ptr<SkeletonAtlas> atlas;
};

class CacheManager {
public:
    // A formatted path must fit this many bytes with its terminator; longer names are refused as
    // if the file were missing.
    static constexpr std::size_t MAX_PATH_BYTES = 512;

    static CacheManager* _instance;
    // Created on first use, lives for the process.
    static CacheManager* getInstance();

    // Loads the skeleton `name` from "spine/<name>.json" unless it is cached already.
    void addChache(const std::string& name);
    // The cached data, loading it on first use; null when it cannot be loaded.
    const sugar::SkeletonData* getSpineAnimationDataBy(const std::string& name);
    // Loads and caches the skeleton under `name`. Null without loading when the name is cached
    // already, and null (nothing cached) when either file cannot be read or is malformed.
    const sugar::SkeletonData* readSkeletonDataToCache(const std::string& name, const std::string& jsonPath,
                                                       const std::string& atlasPath, float scale);

    bool isCached(const std::string& name) const;
    const SkeletonAtlas* getAtlas(const std::string& name) const;
    // Why the last load failed ("spine/x.json: skeleton.bones[0].name: missing"); "" after a success.
    std::string getLastError() const;

    // "spine/<name>.json" and "spine/<name>.atlas"; "" when the name is empty or too long.
    static std::string jsonPathFor(const std::string& name);
    static std::string atlasPathFor(const std::string& name);

private:
    CacheManager() = default;
    const sugar::SkeletonData* readLocked(const std::string& name, const std::string& jsonPath,
                                          const std::string& atlasPath, float scale);

    mutable std::mutex _mutex;

    std::map<std::string, SkeletonDataInCache> _all_skeleton_data_cache;
    std::string _lastError;
};
