#include "candy/kinds/TimebombCandySprite.h"

#include <string>

#include "candy/kinds/ImageParts.h"
#include "engine/core/Label.h"

bool TimebombCandySprite::isMatchable() const { return true; }

bool TimebombCandySprite::isMovable() const { return true; }

bool TimebombCandySprite::isEffectiveToNeighbors() const { return true; }

void TimebombCandySprite::updateImage() {
    CandySprite::updateImage();
    if (auto* label = dynamic_cast<sugar::Label*>(findImagePart(getImage(), {"lbl"}))) {
        label->setString(std::to_string(getExtra()));
    }
}
