#include "candy/kinds/GroundCandySprite.h"

#include "engine/core/Node.h"

pro::IntVec2 GroundCandySprite::getCandySize() const {
    switch (getExtra()) {
        case 1: return {2, 1};
        case 2: return {1, 2};
        case 3: return {2, 2};
        case 4: return {3, 2};
        case 5: return {2, 3};
        case 6: return {3, 3};
        default: return {0, 0};
    }
}

void GroundCandySprite::updateImage() {
    CandySprite::updateImage();
    sugar::Node* image = getImage();
    if (!image) return;
    const bool wide = getExtra() == 2 || getExtra() == 5;
    image->setRotation(wide ? -90.0f : 0.0f);
    image->setScale(0.5f);
}
