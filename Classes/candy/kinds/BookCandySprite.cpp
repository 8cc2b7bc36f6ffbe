#include "candy/kinds/BookCandySprite.h"
