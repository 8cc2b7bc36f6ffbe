// GroundCandySprite: a piece buried under the floor layers, spanning up to 3 x 3 squares from its
// own square to the right and downwards (shape code 1-6 in extra). It counts the ice cookies
// lying on it when it enters the board, and surfaces when the last of them breaks: it rises above
// the board, plays its "explode" and goes, flying to the ground target. A ground without ice
// cookies on it never surfaces.
#pragma once

#include "candy/CandySprite.h"

class IceCookieCandySprite;

class GroundCandySprite : public CandySprite {
public:
    // Rows x columns of the shape: 1 -> 2 x 1, 2 -> 1 x 2, 3 -> 2 x 2, 4 -> 3 x 2, 5 -> 2 x 3,
    // 6 -> 3 x 3, any other code 0 x 0.
    pro::IntVec2 getCandySize() const override;
    // The wide shapes 2 and 5 use the pictures of the tall shapes 1 and 4 turned by -90 degrees;
    // every ground picture is drawn at half scale.
    void updateImage() override;

    bool initWithKind(const CandyKind& kind, Board* board) override;
    // Counts again the ice cookies on its rectangle and makes itself their ground.
    void onEnterBoard(Board* board) override;
    // One cookie on it has lost its last layer; with none left the ground surfaces.
    void notifyCoverDeath(IceCookieCandySprite* cookie);

    int getCookieCount() const { return _cookies; }

private:
    void surface();

    int _cookies = 0;         // ice cookies still lying on it
    bool _surfacing = false;  // its last cookie broke: it is on its way out
};
