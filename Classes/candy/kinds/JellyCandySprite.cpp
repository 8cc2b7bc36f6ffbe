#include "candy/kinds/JellyCandySprite.h"
