// The factory of the concrete piece classes: one class per CandyType. SpawnManager calls it for
// every new piece; it answers null for a type without a class (0 and values above 39).
// The new piece is initialised (not yet given a kind) and holds one reference, owned by the caller.
#pragma once

#include "level/CandyType.h"

class CandySprite;

CandySprite* createCandyOfType(CandyType type);
