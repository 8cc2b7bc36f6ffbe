// The state the pieces share across one attempt at a level, outside any one piece: the lava
// broken since the last turn and the squares that planes in flight are heading for. Both live
// per thread (one attempt runs on a thread at a time) and are cleared when an attempt starts, so
// that nothing of one attempt, not even a plane cut off in flight when the level was left,
// reaches the next one.
#pragma once

void clearCandyAttemptState();
