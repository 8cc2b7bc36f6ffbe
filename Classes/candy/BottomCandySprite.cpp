#include "candy/BottomCandySprite.h"

#include "board/BoardTypes.h"

void BottomCandySprite::updateImage() {
    CandySprite::updateImage();
    // A floor always fills exactly one default cell, whatever the size of its picture.
    if (!_image) return;
    const sugar::Size size = _image->getContentSize();
    if (size.width > 0.0f && size.height > 0.0f)
        _image->setScale(gMatchDefCellSize / size.width, gMatchDefCellSize / size.height);
}
