#include "candy/kinds/PlaneCandySprite.h"

#include "candy/kinds/ImageParts.h"

bool PlaneCandySprite::isMatchable() const { return true; }

bool PlaneCandySprite::isMovable() const { return true; }

void PlaneCandySprite::updateImage() {
    CandySprite::updateImage();
    // The plane frames are numbered by the colour itself, 1-6.
    setPartFrame(getImage(), {"body", "body"},
                 formatWithNumber("images/plist/img_candy/plane%d.png", toInt(getColor())));
}
