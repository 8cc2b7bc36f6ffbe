// The lock counters a cover holds on its square. Each cover class locks some of the three
// counters by its strength while it lies there: covers placed at the start are counted by the
// board when it lays them, a cover carried onto a square later counts itself (onAttach), and
// every layer a hit takes off gives its share back at once.
#pragma once

class Cell;

namespace piece_rules {

// Which counters a cover kind holds: the explode lock keeps the piece out of matches, the move
// and swap locks keep it in place.
struct CoverLocks {
    bool explode = false;
    bool move = false;
    bool swap = false;
};

// Adds `amount` (negative to give back) to each counter the cover holds; a counter never drops
// below 0, so a cover that was never counted cannot unlock another cover's square. Nothing for
// a null cell.
void changeLocks(Cell* cell, const CoverLocks& locks, int amount);

}  // namespace piece_rules
