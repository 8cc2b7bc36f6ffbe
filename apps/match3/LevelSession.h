// One level opened as the map would open it: a catalogue level shows its start dialog
// (OpenLevelDialog), whose play button opens the level scene (GamePlayScene) with the real match
// game layer; a level file given by path opens its level scene at once, and plays again when it
// ends. The session follows whatever level scene is running (a retry or the next level is a new
// scene), and its queries answer for the one on the screen now.
#pragma once

#include <memory>
#include <string>

class GamePlayScene;
class Level;
class MatchGameLayer;

class LevelSession {
public:
    // Null with a one-line `error` when the level cannot be found or read. The next attempts
    // draw from generators seeded from `seed` on, one seed per attempt.
    static std::unique_ptr<LevelSession> open(const std::string& levelArg, unsigned seed, std::string& error);
    ~LevelSession();
    LevelSession(const LevelSession&) = delete;
    LevelSession& operator=(const LevelSession&) = delete;

    // The level scene running now; null while the start dialog (or a notice) shows.
    GamePlayScene* gameScene() const;
    // The level on the screen: the running scene's, else the one about to be played.
    Level* level() const;
    // The board layer of the running level scene; null before play.
    MatchGameLayer* layer() const;
    // "playing", "won", "failed", "bonus", or "none" before play.
    std::string stateName() const;
    // The board waits for the player, a dialog is open, or the level is over.
    bool isIdle() const;

private:
    LevelSession() = default;
    std::unique_ptr<Level> fileLevel_;  // a level read from a path; the catalogue's are the manager's
};

// The path of a level: "N" is the catalogue's "level/N.txt", anything else a file path.
std::string levelPathFor(const std::string& levelArg);
// The catalogue number of a level argument, 0 for a path.
int catalogueNumberOf(const std::string& levelArg);
// Loads the level catalogue once (as the start-up screen does) and opens the player's levels.
void loadCatalogue();
