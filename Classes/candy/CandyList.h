// One explosion group the board works on: its members (not owned), why they explode, which special
// piece they form and the unique group number that pieces use to ignore a second hit of the same
// explosion. Group numbers come from one counter for the whole run; the first one is 1.
#pragma once

#include <cstddef>

#include "engine/core/SmallBlockPool.h"
#include "pro/List.h"

class CandySprite;

class CandyList {
public:
    // capacity < 1 means the default of 8 member slots.
    explicit CandyList(int capacity = 8);

    // The board makes a group for every square it tries in a search and drops most of them at
    // once: their memory is recycled like the engine's small objects.
    static void* operator new(std::size_t size) { return sugar::allocateSmallBlock(size); }
    static void operator delete(void* block, std::size_t size) noexcept { sugar::freeSmallBlock(block, size); }

    static int generateUid();  // next group number: 1, 2, 3, ...
    static int getLastUid();   // the number handed out last (0 before the first)

    // onTile = some member stands on a TILE floor.
    void calcBottomTileFlag();
    void calcBottomTileFlag(const CandySprite* a, const CandySprite* b);

    int uid = 0;
    bool keepFirst = false;  // the special piece is made on the first member's square
    int reason = 0;          // ExplosionReason
    int direction = 0;       // pro::Direction of the swap that made the group
    int convertType = 0;     // ConvertType
    pro::List<CandySprite*> candies;
    bool onTile = false;
};
