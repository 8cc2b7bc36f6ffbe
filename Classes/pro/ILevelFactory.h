// Makes the levels the catalogue hands out, so that the catalogue need not know the concrete
// level class. The caller owns every level it gets.
#pragma once

#include "pro/ILevel.h"

namespace pro {

class ILevelFactory {
public:
    virtual ~ILevelFactory() = default;

    // A new level that is not yet initialised; the caller owns it.
    virtual ILevel* createLevel() = 0;
};

}  // namespace pro
