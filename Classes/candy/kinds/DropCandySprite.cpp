/*
 * Keeps the drop out of reach of hits but free to fall, and replays its toggle.
 */
#include "candy/kinds/DropCandySprite.h"

#include "candy/rules/PieceEffects.h"

bool DropCandySprite::isExplodable() const { return false; }

bool DropCandySprite::isMovable() const { return true; }

void DropCandySprite::updateShow() { piece_rules::playOnceThenLoop(*this, "toggle", "normal"); }
