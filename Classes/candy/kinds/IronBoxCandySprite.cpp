#include "candy/kinds/IronBoxCandySprite.h"
