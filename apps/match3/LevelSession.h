// One level opened as the map would open it, in the plain scene: the level file (a catalogue
// number or a path) read and checked, the C and engine generators seeded, the real match game
// layer built in the running scene and its intro started. Closing it takes the layer and the
// scene out and hands the pooled pieces back.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Ref.h"

class Level;
class MatchGameLayer;
class PlainLevelScene;

class LevelSession {
public:
    // The scene's place of the board layer: the centre of the 720 x 1280 design screen.
    static constexpr float kLayerX = 360.0f;
    static constexpr float kLayerY = 640.0f;

    // Null with a one-line `error` when the level cannot be found or read, or has no board.
    static std::unique_ptr<LevelSession> open(const std::string& levelArg, unsigned seed, std::string& error);
    ~LevelSession();
    LevelSession(const LevelSession&) = delete;
    LevelSession& operator=(const LevelSession&) = delete;

    Level& level() const { return *level_; }
    MatchGameLayer& layer() const { return *layer_; }
    PlainLevelScene& scene() const { return *scene_; }
    // "playing", "won", "failed" or "bonus".
    std::string stateName() const;
    // The board waits for the player, or the level is over.
    bool isIdle() const;

private:
    LevelSession() = default;

    std::unique_ptr<Level> level_;
    sugar::RefPtr<PlainLevelScene> scene_;
    sugar::RefPtr<MatchGameLayer> layer_;
};

// The path of a level: "N" is the catalogue's "level/N.txt", anything else a file path.
std::string levelPathFor(const std::string& levelArg);
