// The level as the desktop game shows it until the real level scene exists: the simulator's
// plain scene (every dialog closes at once, no extra moves are bought) over a dark ground, with
// one line of text at the top for the level, the moves left and the score, hosting the real
// match game layer at the centre of the design screen.
#pragma once

#include "engine/core/Label.h"
#include "sim/SimScene.h"

class PlainLevelScene : public SimScene {
public:
    explicit PlainLevelScene(Level* level);
    void onEnter() override;
    void update(float dt) override;

private:
    Level* shown = nullptr;  // not owned
    sugar::RefPtr<sugar::Label> status;
};

// The sprite sheets the game preloads at start, in the order it loads them.
extern const char* const kPreloadedAtlases[9];
// Loads them; answers how many could be loaded (missing art loads none, and the game runs).
int preloadAtlases();
