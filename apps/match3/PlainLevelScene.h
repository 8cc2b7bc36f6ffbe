// The level as the desktop game shows it until the real level scene exists: the simulator's
// plain scene (every dialog closes at once, no extra moves are bought) over a dark ground,
// hosting the real match game layer at the centre of the design screen.
#pragma once

#include "sim/SimScene.h"

class PlainLevelScene : public SimScene {
public:
    explicit PlainLevelScene(Level* level);
};
