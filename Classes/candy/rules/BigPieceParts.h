// The four instances of a big piece act as one: the instance on a covered square passes every hit
// on to the master (top-left) and uses up its own pending hit, and when the piece goes the master
// takes the covered squares' instances with it, silently (only the master may count).
#pragma once

#include "board/BoardTypes.h"
#include "level/CandyColor.h"

class BigCandySprite;

namespace piece_rules {

// For an instance that is not the master: the hit goes on unchanged to the master, this instance
// consumes one pending hit, and true is returned. False for the master itself (it takes the hit).
// An instance that lost its master only consumes the pending hit.
bool passHitToMaster(BigCandySprite& part, int uid, ExplosionReason reason, int score, bool onTile,
                     CandyColor color);

// Removes, silently, every instance on the master's span whose master it is (not the master).
void removeCoveredParts(BigCandySprite& master);

}  // namespace piece_rules
