#include "candy/kinds/GoldbarCandySprite.h"
