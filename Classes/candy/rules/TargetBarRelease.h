// Pieces that hold collectables (the key bag, the vault, the bookshelf) hand them out as new
// pieces that never stand on the board: each appears where it was held and flies straight to
// its target in the target bar. A collectable the level no longer needs is not made at all.
#pragma once

#include "engine/core/Vec2.h"
#include "level/CandyKind.h"

class CandySprite;

namespace piece_rules {

// When a target with remaining count accepts `kind`: a new piece of it appears in the candy
// layer at the giver's square, or at `worldPos` when given, registered on no square (row and
// column -1), and is removed at once so that it flies to its target. True when it was made.
bool releaseToTargetBar(const CandySprite& giver, const CandyKind& kind, const sugar::Vec2* worldPos);

}  // namespace piece_rules
