// Explosion groups: the process-wide group numbers and the floor flag of a group.
#include <gtest/gtest.h>

#include <cstdint>

#include "candy/CandyList.h"
#include "support/BoardFixture.h"
#include "support/ProbeCandy.h"

namespace {

// Group numbers start at 1 in a run; ctest runs every test in its own process, and a run of the
// whole executable that made groups before this test skips the absolute check.
TEST(CandyListTest, TheFirstGroupOfARunIsNumberOne) {
    if (CandyList::getLastUid() != 0) GTEST_SKIP() << "groups were made earlier in this process";
    CandyList first;
    EXPECT_EQ(first.uid, 1);
    EXPECT_EQ(CandyList::getLastUid(), 1);
}

TEST(CandyListTest, EveryGroupAndEveryGeneratedUidTakesTheNextNumber) {
    const int before = CandyList::getLastUid();
    CandyList first(0);
    const int generated = CandyList::generateUid();
    CandyList second(3);
    EXPECT_EQ(first.uid, before + 1);
    EXPECT_EQ(generated, before + 2);
    EXPECT_EQ(second.uid, before + 3);
    EXPECT_EQ(CandyList::getLastUid(), before + 3);
    EXPECT_EQ(first.candies.capacity, 8) << "a capacity below 1 means 8";
    EXPECT_EQ(second.candies.capacity, 8) << "never below the list's own 8 slots";
    EXPECT_EQ(first.reason, 0);
    EXPECT_EQ(first.convertType, 0);
    EXPECT_FALSE(first.keepFirst);
    EXPECT_FALSE(first.onTile);
}

TEST(CandyListTest, AGroupMadeInTheMemoryOfADroppedOneStartsClean) {
    // Groups come and go by the dozen in a search and their memory is recycled: a new group
    // must not see anything of the one before, whatever it had grown to.
    for (int round = 0; round < 3; ++round) {
        auto* used = new CandyList(20);
        for (int i = 0; i < 30; ++i)
            used->candies.add(reinterpret_cast<CandySprite*>(static_cast<std::uintptr_t>(16 * (i + 1))));
        used->keepFirst = true;
        used->onTile = true;
        used->reason = 3;
        used->convertType = 2;
        const int usedUid = used->uid;
        delete used;

        auto* fresh = new CandyList();
        EXPECT_EQ(fresh->uid, usedUid + 1);
        EXPECT_EQ(fresh->candies.count, 0);
        EXPECT_EQ(fresh->candies.capacity, 8);
        for (int i = 0; i < fresh->candies.capacity; ++i) EXPECT_EQ(fresh->candies.items[i], nullptr);
        EXPECT_FALSE(fresh->keepFirst);
        EXPECT_FALSE(fresh->onTile);
        EXPECT_EQ(fresh->reason, 0);
        EXPECT_EQ(fresh->convertType, 0);
        delete fresh;
    }
}

using CandyListFloorTest = test_support::BoardFixture;

TEST_F(CandyListFloorTest, OnTileWhenSomeMemberStandsOnATile) {
    ASSERT_TRUE(loadBoard("boards/open_area.txt"));  // tile at (0,0) only
    using test_support::kindOf;
    using test_support::ProbeCandy;
    ProbeCandy* onTile = ProbeCandy::create(kindOf(CandyType::COLOR, CandyColor::RED), board.get());
    ProbeCandy* offTile = ProbeCandy::create(kindOf(CandyType::COLOR, CandyColor::RED), board.get());
    test_support::placeProbe(*board, onTile, 0, 0, host->getCandyLayer());
    test_support::placeProbe(*board, offTile, 1, 1, host->getCandyLayer());

    CandyList group;
    group.candies.add(offTile);
    group.calcBottomTileFlag();
    EXPECT_FALSE(group.onTile);
    group.candies.add(onTile);
    group.calcBottomTileFlag();
    EXPECT_TRUE(group.onTile);
    group.calcBottomTileFlag(offTile, nullptr);
    EXPECT_FALSE(group.onTile);
    group.calcBottomTileFlag(offTile, onTile);
    EXPECT_TRUE(group.onTile);
}

}  // namespace
