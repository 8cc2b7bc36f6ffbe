// pro::List grows by exactly 8 slots and never doubles; pro::Stack by 16. Both must keep
// their elements across growth and answer neutral values outside their range; a list's first
// 8 slots are its own, and copies never share or leave behind slots.
#include <gtest/gtest.h>

#include "pro/IntVec2.h"
#include "pro/List.h"
#include "pro/Stack.h"

#include <vector>

TEST(ListTest, GrowsByEightSlotsAndKeepsElements) {
    pro::List<int> list;
    EXPECT_EQ(list.capacity, 8);
    EXPECT_EQ(list.count, 0);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(list.items[i], 0) << "new slots are zero-filled";

    const int expectedCapacity[] = {8, 16, 24};
    for (int i = 0; i < 17; ++i) {
        list.add(i * 10);
        EXPECT_EQ(list.capacity, expectedCapacity[i / 8]) << "after " << i + 1 << " elements";
    }
    EXPECT_EQ(list.count, 17);
    for (int i = 0; i < 17; ++i) EXPECT_EQ(list[i], i * 10);
    for (int i = 17; i < 24; ++i) EXPECT_EQ(list.items[i], 0) << "slots past count stay zero";
}

TEST(ListTest, SetSizeAtOrBelowCapacityChangesNothing) {
    pro::List<int> list;
    list.add(1);
    int* before = list.items;
    list.setSize(8);
    list.setSize(3);
    EXPECT_EQ(list.items, before);
    EXPECT_EQ(list.capacity, 8);
    EXPECT_EQ(list.count, 1);

    list.setSize(13);
    EXPECT_EQ(list.capacity, 13) << "exactly the requested slots";
    EXPECT_EQ(list.count, 1);
    EXPECT_EQ(list[0], 1);
    EXPECT_EQ(list.items[12], 0);
}

TEST(ListTest, AddingAnElementOfTheListItselfDuringGrowthIsSafe) {
    pro::List<pro::IntVec2> list;
    for (int i = 0; i < 8; ++i) list.add({i, i + 1});
    list.add(list[3]);  // the reference points into the storage that growth releases
    EXPECT_EQ(list.count, 9);
    EXPECT_EQ(list[8], (pro::IntVec2{3, 4}));
}

TEST(ListTest, RemoveShiftsAndIgnoresIndicesOutsideTheList) {
    pro::List<int> list;
    for (int v : {5, 6, 7, 6}) list.add(v);
    EXPECT_EQ(list.indexOf(6), 1) << "first match";
    EXPECT_EQ(list.indexOf(9), -1);

    list.remove(6);
    ASSERT_EQ(list.count, 3);
    EXPECT_EQ(list[0], 5);
    EXPECT_EQ(list[1], 7);
    EXPECT_EQ(list[2], 6);

    list.removeAt(-1);
    list.removeAt(3);
    list.remove(42);  // indexOf gives -1: ignored
    EXPECT_EQ(list.count, 3);

    EXPECT_EQ(list.get(3), 0);
    EXPECT_EQ(list.get(-1), 0);
    EXPECT_EQ(list.getLast(), 6);

    const int* storage = list.items;
    list.clear();
    EXPECT_EQ(list.count, 0);
    EXPECT_EQ(list.items, storage) << "clear keeps the storage";
    EXPECT_EQ(list.getLast(), 0);
}

TEST(ListTest, PointerListsDoNotOwnTheirElements) {
    int a = 1;
    int b = 2;
    pro::List<int*> list;
    list.add(&a);
    list.add(&b);
    list.remove(&a);
    EXPECT_EQ(list.count, 1);
    EXPECT_EQ(list[0], &b);
    EXPECT_EQ(list.get(5), nullptr);
}

TEST(ListTest, CopiesAreIndependent) {
    pro::List<int> a;
    for (int i = 0; i < 10; ++i) a.add(i);
    pro::List<int> b(a);
    b[0] = 99;
    b.add(10);
    EXPECT_EQ(a[0], 0);
    EXPECT_EQ(a.count, 10);
    EXPECT_EQ(b.count, 11);
    a = b;
    EXPECT_EQ(a.count, 11);
    EXPECT_EQ(a[0], 99);
    const pro::List<int>& alias = a;
    a = alias;  // self-assignment keeps the elements
    EXPECT_EQ(a[10], 10);
}

namespace {
// True when the list's slots are its own inline ones (inside the list object).
template <class T>
bool usesInlineSlots(const pro::List<T>& list) {
    const char* self = reinterpret_cast<const char*>(&list);
    const char* slots = reinterpret_cast<const char*>(list.items);
    return slots >= self && slots < self + sizeof(list);
}
}  // namespace

TEST(ListTest, CopiesOfSmallListsKeepTheirOwnSlotsWhereverTheyLive) {
    // Lists stored in a vector are copied when it grows: each copy must read its own slots, not
    // the ones of the list it was copied from (which the vector then destroys).
    std::vector<pro::List<int>> lists;
    for (int i = 0; i < 40; ++i) {
        pro::List<int> list;
        for (int k = 0; k <= i % 12; ++k) list.add(i * 100 + k);
        lists.push_back(list);
    }
    for (int i = 0; i < 40; ++i) {
        const pro::List<int>& list = lists[i];
        ASSERT_EQ(list.count, i % 12 + 1);
        EXPECT_EQ(list.capacity, list.count > 8 ? 16 : 8);
        EXPECT_EQ(usesInlineSlots(list), list.capacity == 8) << "list " << i;
        for (int k = 0; k < list.count; ++k) EXPECT_EQ(list[k], i * 100 + k);
        for (int k = list.count; k < list.capacity; ++k) EXPECT_EQ(list.items[k], 0) << "list " << i;
    }
}

TEST(ListTest, AssigningBetweenSmallAndGrownListsKeepsSlotsPastCountZero) {
    pro::List<int> grown;
    for (int i = 1; i <= 12; ++i) grown.add(i);  // its first 8 slots were filled before it grew
    pro::List<int> small;
    small.add(7);
    small.add(8);

    pro::List<int> target(grown);
    EXPECT_EQ(target.capacity, 16);
    target = small;  // from grown storage back to the inline slots
    EXPECT_EQ(target.capacity, 8);
    EXPECT_EQ(target.count, 2);
    EXPECT_TRUE(usesInlineSlots(target));
    EXPECT_EQ(target[0], 7);
    EXPECT_EQ(target[1], 8);
    for (int k = 2; k < 8; ++k) EXPECT_EQ(target.items[k], 0) << "no leftovers of the grown list";

    grown = small;  // the grown list's own inline slots still hold its old first elements
    EXPECT_EQ(grown.count, 2);
    for (int k = 2; k < 8; ++k) EXPECT_EQ(grown.items[k], 0) << "slot " << k;

    pro::List<int> odd;
    odd.setSize(13);
    odd.add(5);
    target = odd;  // a grown capacity other than a multiple of 8 is copied exactly
    EXPECT_EQ(target.capacity, 13);
    EXPECT_FALSE(usesInlineSlots(target));
    EXPECT_EQ(target[0], 5);
    EXPECT_EQ(target.items[12], 0);
    odd[0] = 6;
    EXPECT_EQ(target[0], 5) << "the copy is independent";
}

TEST(StackTest, StartsWithoutStorageGrowsBySixteenAndPopsInReverse) {
    pro::Stack<int> stack;
    EXPECT_EQ(stack.items, nullptr);
    EXPECT_EQ(stack.capacity, 0);
    EXPECT_TRUE(stack.isEmpty());

    for (int i = 0; i < 17; ++i) stack.push(i);
    EXPECT_EQ(stack.capacity, 32);
    EXPECT_EQ(stack.count, 17);
    for (int i = 16; i >= 0; --i) EXPECT_EQ(stack.pop(), i);
    EXPECT_TRUE(stack.isEmpty());
}

TEST(StackTest, PopOnAnEmptyStackIsNeutral) {
    pro::Stack<int*> stack;
    EXPECT_EQ(stack.pop(), nullptr);
    EXPECT_EQ(stack.count, 0);
    int x = 3;
    stack.push(&x);
    EXPECT_EQ(stack.pop(), &x);
    EXPECT_EQ(stack.pop(), nullptr);
    EXPECT_EQ(stack.count, 0);
}
