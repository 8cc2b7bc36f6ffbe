// The sprite sheets the game loads at start, before any scene needs a picture: every atlas the
// build generated, then those the game names that are still missing (a test's own tiny atlas).
#pragma once

// The sprite sheets the game names, in the order it loads them.
extern const char* const kPreloadedAtlases[9];
// Loads them; answers how many could be loaded (missing art loads none, and the game runs).
int preloadAtlases();
