#include "candy/kinds/KeyCandySprite.h"
