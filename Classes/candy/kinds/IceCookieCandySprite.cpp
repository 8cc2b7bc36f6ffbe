#include "candy/kinds/IceCookieCandySprite.h"
