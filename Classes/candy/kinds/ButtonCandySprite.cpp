#include "candy/kinds/ButtonCandySprite.h"

#include <string>

#include "candy/kinds/ImageParts.h"
#include "engine/core/Node.h"

bool ButtonCandySprite::isExplodableByNeighbor(CandyColor) const { return true; }

bool ButtonCandySprite::isBottomCoverable() const { return true; }

void ButtonCandySprite::updateImage() {
    CandySprite::updateImage();
    // Part i is lit while the button still has at least i lit parts.
    for (int part = 1; part <= 4; ++part) {
        const std::string name = formatWithNumber("part%d", part);
        if (sugar::Node* node = findImagePart(getImage(), {name.c_str()})) {
            node->setVisible(getExtra() >= part);
        }
    }
}
