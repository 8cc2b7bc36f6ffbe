// BookCandySprite: the book a bookshelf gives, pictured in its colour (the colour only picks the
// picture). No level places it: it appears at the shelf and flies straight to the target bar.
#pragma once

#include "candy/CandySprite.h"

class BookCandySprite : public CandySprite {
public:
    // Every property query keeps the answer of the base piece.
};
