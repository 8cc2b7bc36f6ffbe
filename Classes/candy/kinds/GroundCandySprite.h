// GroundCandySprite: a piece buried under the floor layers, spanning up to 3 x 3 squares from its
// own square to the right and downwards (shape code 1-6 in extra). It is uncovered when the last
// ice cookie lying over it breaks.
#pragma once

#include "candy/CandySprite.h"

class GroundCandySprite : public CandySprite {
public:
    // Rows x columns of the shape: 1 -> 2 x 1, 2 -> 1 x 2, 3 -> 2 x 2, 4 -> 3 x 2, 5 -> 2 x 3,
    // 6 -> 3 x 3, any other code 0 x 0.
    pro::IntVec2 getCandySize() const override;
    // The wide shapes 2 and 5 use the pictures of the tall shapes 1 and 4 turned by -90 degrees;
    // every ground picture is drawn at half scale.
    void updateImage() override;

    // Still to come: counting the ice cookies over it, and surfacing when the last one breaks.
};
