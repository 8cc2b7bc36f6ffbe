#include "candy/kinds/TiedCandySprite.h"
