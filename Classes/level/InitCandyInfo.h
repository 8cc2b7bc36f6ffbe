// InitCandyInfo: the pieces a level file places on one square at start, decoded from the
// square's "layout" word and its "layout2" word: the main piece (code, colour, extra, group),
// the floor layer and the covers (stacked frozen, tied, chained). A value type.
#pragma once

#include "level/CandyKind.h"

struct InitCandyInfo {
    int pieceCode = 0;     // layout bits 0-7: InitCandyId of the main piece, 255 none
    int color = 0;         // layout bits 8-11: CandyColor, 0 = drawn from the colour table
    int extra = 0;         // layout bits 24-31: extra of the main piece
    int bottomCode = 0;    // layout bits 12-15: 0 none, 1 tile, 2-4 jelly 1-3, 5-7 ice cookie 1-3
    int frozenLayers = 0;  // layout bits 16-17
    int tiedLayers = 0;    // layout bits 18-19
    int chained = 0;       // layout bit 20
    int group = 0;         // layout2 bits 0-7: link group (buttons)
    int reserved = 0;      // layout2 bits 8-15: kept, read by nothing

    void init(int layoutWord, int layout2Word);

    // The type of the main piece (NONE for code 255).
    CandyType getCandyType() const;

    // The floor piece: TILE, JELLY or ICE_COOKIE with its layer count as extra; type NONE when
    // there is none (codes 0 and 8-15).
    CandyKind getBottomKind() const;

    // The covers in stacking order (frozen, tied, chained), as up to three kinds written to
    // `out`; returns how many.
    int getCoverKinds(CandyKind out[3]) const;
};
