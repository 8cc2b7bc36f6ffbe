// LevelFactory: the catalogue's maker of levels; every level it makes is a new, not yet
// initialised Level.
#pragma once

#include "pro/ILevelFactory.h"

class LevelFactory : public pro::ILevelFactory {
public:
    pro::ILevel* createLevel() override;
};
