// pro::LevelManager: the level catalogue. Knows how many levels the game has (the length of
// the catalogue's "levels" array) and owns the one current level of the normal sequence,
// created through a factory so that the catalogue never knows the concrete level class.
// Challenge levels do not pass through it. Filled once at start-up, then main thread only.
#pragma once

#include <memory>

#include <rapidjson/document.h>

#include "pro/ILevel.h"
#include "pro/ILevelFactory.h"

namespace pro {

class LevelManager {
public:
    // The single manager, created on first use (no levels, no current level, no factory).
    static LevelManager* getInstance();

    LevelManager();
    ~LevelManager();  // deletes the current level and the factory; clears the instance
    LevelManager(const LevelManager&) = delete;
    LevelManager& operator=(const LevelManager&) = delete;

    // Takes ownership of the factory (replacing any earlier one), then load(path).
    bool init(ILevelFactory* factory, const char* path);

    // Reads and parses the catalogue; levelCount becomes the length of its "levels" array.
    // A missing, empty or unparsable file, or one without "levels", gives 0 levels and false.
    bool load(const char* path);

    // A new level for the 0-based position i, initialised as level i + 1; the caller owns it.
    // Null outside 0..levelCount-1, without a factory, or when the level's file cannot be read.
    ILevel* getLevel(int i) const;

    // Makes level n (from 1) current. The level already current is only reset, so the same
    // object stays (its difficulty relief compounds over retries); any other number replaces
    // it. A number outside 1..levelCount, or a level that cannot be loaded, leaves no current
    // level and returns false.
    bool setCurrentLevel(int n);

    // setCurrentLevel(current + 1); false without a current level or on the last level.
    bool gotoNextLevel();

    ILevel* getCurrentLevel() const { return _currentLevel.get(); }
    int getLevelCount() const { return _levelCount; }

private:
    static LevelManager* _instance;

    int _levelCount = 0;
    std::unique_ptr<ILevel> _currentLevel;
    rapidjson::Document _document;  // the whole catalogue; entry i of "levels" goes to level i + 1
    std::unique_ptr<ILevelFactory> _factory;
};

}  // namespace pro
