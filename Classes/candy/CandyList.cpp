#include "candy/CandyList.h"

#include "candy/CandySprite.h"

namespace {
// Group numbers of the thread's whole run; never reset, so a uid identifies one explosion for
// good. Uids are only compared for equality, so the numbers one attempt gets do not change how
// the next one plays; each thread counts on its own.
thread_local int gLastCandyListUid = 0;
}  // namespace

CandyList::CandyList(int capacity) : uid(generateUid()) {
    candies.setSize(capacity < 1 ? 8 : capacity);
}

int CandyList::generateUid() { return ++gLastCandyListUid; }

int CandyList::getLastUid() { return gLastCandyListUid; }

void CandyList::calcBottomTileFlag() {
    onTile = false;
    for (const CandySprite* candy : candies) {
        if (candy && candy->getBottomTileFlag()) {
            onTile = true;
            return;
        }
    }
}

void CandyList::calcBottomTileFlag(const CandySprite* a, const CandySprite* b) {
    onTile = (a && a->getBottomTileFlag()) || (b && b->getBottomTileFlag());
}
