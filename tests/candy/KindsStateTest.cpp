// The state the piece classes carry beside their kind: what initWithKind resets (the bomb's
// extra, the rainbow's target colour, the padlock's lock id), the lists that the bookshelf's and
// the chain's create() set up, and the bookshelf's answer to neighbouring colours, which depends
// on its colour, its books and, on a covered square, on its master.
#include <gtest/gtest.h>

#include <string>

#include "candy/kinds/BookshelfCandySprite.h"
#include "candy/kinds/CandyFactory.h"
#include "candy/kinds/ChainedCandySprite.h"
#include "candy/kinds/PadlockCandySprite.h"
#include "candy/kinds/RainbowCandySprite.h"
#include "engine/core/Ref.h"

namespace {

using C = CandyColor;
using K = CandyType;

template <class T>
sugar::RefPtr<T> makePiece(const CandyKind& kind) {
    sugar::RefPtr<CandySprite> piece = sugar::RefPtr<CandySprite>::adopt(createCandyOfType(kind.type));
    if (piece) piece->initWithKind(kind, nullptr);
    return sugar::dynamicRefCast<T>(piece);
}

TEST(KindsStateTest, ABombAlwaysStartsWithExtraZero) {
    sugar::RefPtr<CandySprite> bomb = makePiece<CandySprite>({K::BOMB, C::RED, 1, 0});
    ASSERT_NE(bomb.get(), nullptr);
    EXPECT_EQ(bomb->getExtra(), 0);
    EXPECT_EQ(bomb->getColor(), C::RED);
}

TEST(KindsStateTest, ARainbowForgetsItsTargetColourWhenReused) {
    sugar::RefPtr<RainbowCandySprite> rainbow = makePiece<RainbowCandySprite>({K::RAINBOW, C::NONE, 0, 0});
    ASSERT_NE(rainbow.get(), nullptr);
    EXPECT_EQ(rainbow->getTargetColor(), C::NONE);
    rainbow->setTargetColor(C::YELLOW);
    EXPECT_EQ(rainbow->getTargetColor(), C::YELLOW);
    ASSERT_TRUE(rainbow->initWithKind({K::RAINBOW, C::NONE, 0, 0}, nullptr));
    EXPECT_EQ(rainbow->getTargetColor(), C::NONE);
}

TEST(KindsStateTest, EveryPadlockInitialisationTakesANewLockId) {
    sugar::RefPtr<PadlockCandySprite> first = makePiece<PadlockCandySprite>({K::PADLOCK, C::RED, 0, 0});
    sugar::RefPtr<PadlockCandySprite> second = makePiece<PadlockCandySprite>({K::PADLOCK, C::RED, 0, 0});
    ASSERT_NE(first.get(), nullptr);
    ASSERT_NE(second.get(), nullptr);
    EXPECT_GE(first->getLockId(), 1);
    EXPECT_EQ(second->getLockId(), first->getLockId() + 1);
    // A padlock back from the pool is a new lock: chains must not confuse it with its old self.
    ASSERT_TRUE(first->initWithKind({K::PADLOCK, C::BLUE, 0, 0}, nullptr));
    EXPECT_EQ(first->getLockId(), second->getLockId() + 1);
}

TEST(KindsStateTest, CreateSetsUpTheBookshelfsAndTheChainsLists) {
    sugar::RefPtr<BookshelfCandySprite> shelf = BookshelfCandySprite::create();
    ASSERT_NE(shelf.get(), nullptr);
    EXPECT_TRUE(shelf->getHitUids().isEmpty());
    EXPECT_EQ(shelf->getReferenceCount(), 1u);

    sugar::RefPtr<ChainedCandySprite> chain = ChainedCandySprite::create();
    ASSERT_NE(chain.get(), nullptr);
    EXPECT_TRUE(chain->getLocks().isEmpty());
    EXPECT_EQ(chain->getFellows(), 0);
    EXPECT_EQ(chain->getReferenceCount(), 1u);
}

TEST(KindsStateTest, AFullBookshelfHoldsFiveBooks) {
    sugar::RefPtr<BookshelfCandySprite> shelf = makePiece<BookshelfCandySprite>({K::BOOKSHELF, C::NONE, 0, 0});
    ASSERT_NE(shelf.get(), nullptr);
    EXPECT_EQ(shelf->getBooks(), BookshelfCandySprite::kBooks);
    for (int book = 1; book <= 5; ++book) EXPECT_TRUE(shelf->isBookShown(book)) << "book " << book;
    EXPECT_FALSE(shelf->isBookShown(0));
    EXPECT_FALSE(shelf->isBookShown(6));
}

// A covered square of the shelf answers exactly as the master it is linked to.
TEST(KindsStateTest, ACoveredBookshelfSquareAnswersAsItsMaster) {
    struct Case {
        CandyColor shelfColor;
        const char* reacting;  // neighbour colours 0-6 the shelf reacts to
    };
    const Case cases[] = {{C::NONE, "12345"}, {C::BLUE, "2"}, {C::ORANGE, "6"}};
    for (const Case& c : cases) {
        SCOPED_TRACE("shelf colour " + std::to_string(toInt(c.shelfColor)));
        auto master = makePiece<BookshelfCandySprite>({K::BOOKSHELF, c.shelfColor, 0, 0});
        auto covered = makePiece<BookshelfCandySprite>({K::BOOKSHELF, c.shelfColor, 1, 0});
        ASSERT_NE(master.get(), nullptr);
        ASSERT_NE(covered.get(), nullptr);
        master->setMaster(master.get());
        covered->setMaster(master.get());
        const std::string reacting = c.reacting;
        for (int color = 0; color <= kCandyColorCount; ++color) {
            const bool expected = reacting.find(char('0' + color)) != std::string::npos;
            EXPECT_EQ(master->isExplodableByNeighbor(static_cast<CandyColor>(color)), expected) << color;
            EXPECT_EQ(covered->isExplodableByNeighbor(static_cast<CandyColor>(color)), expected) << color;
        }
    }
}

TEST(KindsStateTest, ACoveredBookshelfSquareLinkedToAnotherCoveredSquareDoesNotReact) {
    auto a = makePiece<BookshelfCandySprite>({K::BOOKSHELF, C::NONE, 1, 0});
    auto b = makePiece<BookshelfCandySprite>({K::BOOKSHELF, C::NONE, 1, 0});
    a->setMaster(b.get());
    b->setMaster(a.get());
    EXPECT_FALSE(a->isExplodableByNeighbor(C::GREEN));
}

}  // namespace
