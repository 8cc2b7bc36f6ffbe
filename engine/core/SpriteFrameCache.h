// The sprite frames of the loaded atlases: frame name -> where it lies in which picture and how
// big it shows. An atlas is loaded by its logical name ("images/plist/img_candy.plist"), which
// the file resolver maps to our JSON index ("atlas/images/plist/img_candy.json"). Lookups tell
// whether a frame is known, so tests and the level checker can verify the names the game uses;
// a sprite made from an unknown frame still works headless (see SpriteFactory). A PNG named like
// a frame in the override folder (FileUtils) replaces that frame's picture at the frame's size;
// one that is no readable PNG is reported and the atlas picture stays. Safe to use from several
// threads: an atlas may load on one while others look frames up.
#pragma once

#include <shared_mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Geometry.h"

namespace sugar {

struct SpriteFrame {
    std::string atlasName;  // logical name of the atlas it came from; "" for frames added in code
    std::string imageFile;  // the atlas picture, relative to the asset root
    Rect rect;              // place in the picture, in pixels
    Size size;              // size it shows, in design units (the untrimmed size of the picture)
};

class SpriteFrameCache {
public:
    // The size given to a frame no loaded atlas knows: one board cell, in design units, so that
    // pieces scaled by 75 / their design size keep a sensible size before the art exists.
    static constexpr Size DEFAULT_FRAME_SIZE{75.0f, 75.0f};

    static SpriteFrameCache& getInstance();

    // Loads the atlas's frames; true when loaded now or before. A missing or malformed index
    // adds no frame and returns false (getLastError says why). A frame name an earlier atlas
    // already has is taken over by the new one.
    bool addSpriteFramesWithFile(const std::string& atlasName);
    bool isAtlasLoaded(const std::string& atlasName) const;
    // Loads every atlas named in the generated list "atlas/atlases.json" ({"atlases": [names]});
    // returns how many loaded. A missing or malformed list loads none (getLastError says why).
    int addAllSpriteFrames();
    // Parses an index without touching the cache (the level checker and tests use it).
    // imageFolder is prefixed to the picture named in the index.
    static bool parseAtlasIndex(const std::string& text, const std::string& atlasName,
                                const std::string& imageFolder,
                                std::unordered_map<std::string, SpriteFrame>& frames, std::string& error);

    void addSpriteFrame(const std::string& frameName, const SpriteFrame& frame);
    // Removes the frames the atlas added (those another atlas took over stay).
    void removeSpriteFramesFromFile(const std::string& atlasName);
    void removeAll();

    bool hasSpriteFrame(const std::string& frameName) const;
    // Null when unknown; valid until the frame is removed or taken over by another atlas.
    const SpriteFrame* getSpriteFrame(const std::string& frameName) const;
    // The frame's size, or DEFAULT_FRAME_SIZE for an unknown frame.
    Size getFrameSizeOrDefault(const std::string& frameName) const;
    std::size_t getFrameCount() const;

    std::string getLastError() const;
    // One line per override picture that could not be used ("path: why"), since the start.
    std::vector<std::string> getOverrideReports() const;

private:
    SpriteFrameCache() = default;
    bool addAtlas(const std::string& atlasName);  // under the lock
    void applyOverride(const std::string& frameName, SpriteFrame& frame);

    mutable std::shared_mutex mutex_;  // shared to look up, alone to change

    std::unordered_map<std::string, SpriteFrame> frames_;
    std::unordered_set<std::string> loadedAtlases_;
    std::string lastError_;
    std::vector<std::string> overrideReports_;
};

}  // namespace sugar
