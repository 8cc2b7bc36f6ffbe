// Every piece type 1-39: the factory makes an object of the type's own class, and the object
// answers the property queries as its kind's rules say. One row per type, plus rows for the
// kinds whose answers depend on their colour, extra or part of a big piece.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <typeinfo>

#include "candy/CandySprite.h"
#include "candy/SpawnManager.h"
#include "candy/kinds/BearCandySprite.h"
#include "candy/kinds/BigcupCandySprite.h"
#include "candy/kinds/BombCandySprite.h"
#include "candy/kinds/BookCandySprite.h"
#include "candy/kinds/BookshelfCandySprite.h"
#include "candy/kinds/ButtonCandySprite.h"
#include "candy/kinds/CandyFactory.h"
#include "candy/kinds/ChainedCandySprite.h"
#include "candy/kinds/ColorBoxCandySprite.h"
#include "candy/kinds/ColorCandySprite.h"
#include "candy/kinds/CompassCandySprite.h"
#include "candy/kinds/CrownCandySprite.h"
#include "candy/kinds/CrystalCandySprite.h"
#include "candy/kinds/DropCandySprite.h"
#include "candy/kinds/FireplaceCandySprite.h"
#include "candy/kinds/FrozenCandySprite.h"
#include "candy/kinds/GoldbarCandySprite.h"
#include "candy/kinds/GroundCandySprite.h"
#include "candy/kinds/HorizontalCandySprite.h"
#include "candy/kinds/IceCookieCandySprite.h"
#include "candy/kinds/IronBoxCandySprite.h"
#include "candy/kinds/JarCandySprite.h"
#include "candy/kinds/JellyCandySprite.h"
#include "candy/kinds/KeyCandySprite.h"
#include "candy/kinds/KeybagCandySprite.h"
#include "candy/kinds/LampCandySprite.h"
#include "candy/kinds/LavaCandySprite.h"
#include "candy/kinds/LetterCandySprite.h"
#include "candy/kinds/MirrorCandySprite.h"
#include "candy/kinds/PadlockCandySprite.h"
#include "candy/kinds/PlaneCandySprite.h"
#include "candy/kinds/RainbowCandySprite.h"
#include "candy/kinds/StoneCandySprite.h"
#include "candy/kinds/TiedCandySprite.h"
#include "candy/kinds/TileCandySprite.h"
#include "candy/kinds/TimebombCandySprite.h"
#include "candy/kinds/UmbrellaCandySprite.h"
#include "candy/kinds/VaultCandySprite.h"
#include "candy/kinds/VerticalCandySprite.h"
#include "candy/kinds/WoodenBoxCandySprite.h"
#include "engine/core/Ref.h"

namespace {

// Stand for the seven flag columns of kRows, so that a whole kind fits on one line of the table.
constexpr bool T = true;
constexpr bool F = false;

// One kind and everything it should answer. `neighbors` lists the colours 0-6 whose neighbouring
// explosion it reacts to ("0" is NONE), e.g. "3" for a red-only piece, "0123456" for any.
struct KindRow {
    // Rows are filled by position, so the order of the fields is the order of the table's columns.
    // These three make up the kind under test; its fourth value is always 0 here.
    CandyType type;
    CandyColor color;
    int extra;
    // Points at the result of typeid, which lives until the program ends, so the table may keep
    // the address. Comparisons go through the pointer to the type_info itself, since equal types
    // need not share one address.
    const std::type_info* cls;
    bool matchable, movable;
    // Each digit is one colour number, so the digits' order does not matter and a colour that is
    // missing is expected not to react. BOOKSHELF without a colour lists "12345", which leaves out
    // both NONE and ORANGE (6).
    const char* neighbors;
    // Five flags of the same type side by side: swapping two of them in a row still compiles and
    // only shows up as a failed query.
    bool effective, conveyable, coversBottom, bottomImpossible, explodable;
    // Rows come first: GROUND with extra 5 is 2 rows by 3 columns. The covered squares of a big
    // piece (extra 1) give the size of the whole piece, not 1 by 1, and a GROUND extra outside 1-6
    // gives 0 by 0.
    int sizeRows, sizeCols;
};

using C = CandyColor;
using K = CandyType;

// clang-format off
const KindRow kRows[] = {
// type, colour, extra, class, matchable, movable, neighbours, effective, conveyable, covers bottom,
// bottom impossible, explodable, size (rows, columns)
    {K::COLOR,      C::RED,    0, &typeid(ColorCandySprite),      T, T, "",        T, T, F, F, T, 1, 1},
    {K::HORIZONTAL, C::GREEN,  0, &typeid(HorizontalCandySprite), T, T, "",        T, T, F, F, T, 1, 1},
    {K::VERTICAL,   C::BLUE,   0, &typeid(VerticalCandySprite),   T, T, "",        T, T, F, F, T, 1, 1},
    {K::BOMB,       C::YELLOW, 0, &typeid(BombCandySprite),       T, T, "",        T, T, F, F, T, 1, 1},
    {K::PLANE,      C::PURPLE, 0, &typeid(PlaneCandySprite),      T, T, "",        F, T, F, F, T, 1, 1},
    {K::JAR,        C::RED,    0, &typeid(JarCandySprite),        F, T, "3",       F, T, F, F, T, 1, 1},
    {K::JAR,        C::NONE,   0, &typeid(JarCandySprite),        F, T, "0123456", F, T, F, F, T, 1, 1},
    {K::COLOR_BOX,  C::ORANGE, 0, &typeid(ColorBoxCandySprite),   F, F, "6",       F, T, T, F, T, 1, 1},
    {K::PADLOCK,    C::BLUE,   0, &typeid(PadlockCandySprite),    F, F, "2",       F, T, T, F, T, 1, 1},
    {K::TIMEBOMB,   C::GREEN,  9, &typeid(TimebombCandySprite),   T, T, "",        T, T, F, F, T, 1, 1},
    {K::RAINBOW,    C::NONE,   0, &typeid(RainbowCandySprite),    T, T, "",        T, T, F, F, T, 1, 1},
    {K::STONE,      C::NONE,   0, &typeid(StoneCandySprite),      F, F, "",        F, F, T, T, F, 1, 1},
    {K::DROP,       C::NONE,   1, &typeid(DropCandySprite),       F, T, "",        F, T, F, F, F, 1, 1},
    {K::DROP,       C::NONE,   2, &typeid(DropCandySprite),       F, T, "",        F, T, F, F, F, 1, 1},
    {K::WOODEN_BOX, C::NONE,   3, &typeid(WoodenBoxCandySprite),  F, F, "0123456", F, T, T, F, T, 1, 1},
    {K::FIREPLACE,  C::NONE,   0, &typeid(FireplaceCandySprite),  F, F, "0123456", F, T, F, F, T, 1, 1},
    {K::KEYBAG,     C::NONE,   0, &typeid(KeybagCandySprite),     F, F, "0123456", F, T, T, T, T, 1, 1},
    {K::COMPASS,    C::NONE,   0, &typeid(CompassCandySprite),    F, F, "0123456", F, T, F, F, T, 1, 1},
    {K::CROWN,      C::NONE,   0, &typeid(CrownCandySprite),      F, F, "0123456", F, T, F, F, T, 1, 1},
    {K::CROWN,      C::NONE,   1, &typeid(CrownCandySprite),      F, F, "",        F, T, F, F, T, 1, 1},
    {K::LETTER,     C::NONE,   4, &typeid(LetterCandySprite),     F, T, "0123456", F, T, F, F, T, 1, 1},
    {K::CRYSTAL,    C::NONE,   0, &typeid(CrystalCandySprite),    F, T, "0123456", F, T, F, F, T, 1, 1},
    {K::IRON_BOX,   C::NONE,   0, &typeid(IronBoxCandySprite),    F, F, "",        F, T, F, F, T, 1, 1},
    {K::LAVA,       C::NONE,   0, &typeid(LavaCandySprite),       F, F, "0123456", F, T, F, F, T, 1, 1},
    {K::MIRROR,     C::NONE,   0, &typeid(MirrorCandySprite),     F, T, "123456",  F, T, F, F, T, 1, 1},
    {K::BEAR,       C::NONE,   2, &typeid(BearCandySprite),       F, F, "0123456", F, T, F, F, T, 1, 1},
    {K::LAMP,       C::NONE,   0, &typeid(LampCandySprite),       F, F, "0123456", F, T, F, F, T, 1, 1},
    {K::BUTTON,     C::NONE,   3, &typeid(ButtonCandySprite),     F, F, "0123456", F, T, T, F, T, 1, 1},
    {K::KEY,        C::NONE,   0, &typeid(KeyCandySprite),        F, F, "",        F, T, F, F, T, 1, 1},
    {K::GOLDBAR,    C::NONE,   0, &typeid(GoldbarCandySprite),    F, F, "",        F, T, F, F, T, 1, 1},
    {K::BOOK,       C::YELLOW, 0, &typeid(BookCandySprite),       F, F, "",        F, T, F, F, T, 1, 1},
    {K::VAULT,      C::NONE,   0, &typeid(VaultCandySprite),      F, F, "0123456", F, T, F, F, T, 2, 2},
    {K::VAULT,      C::NONE,   1, &typeid(VaultCandySprite),      F, F, "0123456", F, T, F, F, T, 2, 2},
    {K::BIGCUP,     C::NONE,   0, &typeid(BigcupCandySprite),     F, T, "",        F, T, F, F, F, 2, 2},
    {K::BIGCUP,     C::NONE,   1, &typeid(BigcupCandySprite),     F, T, "",        F, T, F, F, F, 2, 2},
    {K::BOOKSHELF,  C::NONE,   0, &typeid(BookshelfCandySprite),  F, F, "12345",   F, T, F, F, T, 2, 2},
    {K::BOOKSHELF,  C::PURPLE, 0, &typeid(BookshelfCandySprite),  F, F, "5",       F, T, F, F, T, 2, 2},
    {K::BOOKSHELF,  C::NONE,   1, &typeid(BookshelfCandySprite),  F, F, "",        F, T, F, F, T, 2, 2},  // no master yet
    {K::UMBRELLA,   C::NONE,   0, &typeid(UmbrellaCandySprite),   F, F, "0123456", F, T, F, F, T, 2, 2},
    {K::UMBRELLA,   C::NONE,   1, &typeid(UmbrellaCandySprite),   F, F, "0123456", F, T, F, F, T, 2, 2},
    {K::GROUND,     C::NONE,   1, &typeid(GroundCandySprite),     F, F, "",        F, T, F, F, T, 2, 1},
    {K::GROUND,     C::NONE,   2, &typeid(GroundCandySprite),     F, F, "",        F, T, F, F, T, 1, 2},
    {K::GROUND,     C::NONE,   3, &typeid(GroundCandySprite),     F, F, "",        F, T, F, F, T, 2, 2},
    {K::GROUND,     C::NONE,   4, &typeid(GroundCandySprite),     F, F, "",        F, T, F, F, T, 3, 2},
    {K::GROUND,     C::NONE,   5, &typeid(GroundCandySprite),     F, F, "",        F, T, F, F, T, 2, 3},
    {K::GROUND,     C::NONE,   6, &typeid(GroundCandySprite),     F, F, "",        F, T, F, F, T, 3, 3},
    {K::GROUND,     C::NONE,   0, &typeid(GroundCandySprite),     F, F, "",        F, T, F, F, T, 0, 0},
    {K::GROUND,     C::NONE,   7, &typeid(GroundCandySprite),     F, F, "",        F, T, F, F, T, 0, 0},
    {K::TILE,       C::NONE,   0, &typeid(TileCandySprite),       F, F, "",        F, T, F, F, F, 1, 1},
    {K::JELLY,      C::NONE,   2, &typeid(JellyCandySprite),      F, F, "",        F, T, F, F, T, 1, 1},
    {K::ICE_COOKIE, C::NONE,   3, &typeid(IceCookieCandySprite),  F, F, "",        F, T, F, F, T, 1, 1},
    {K::FROZEN,     C::NONE,   1, &typeid(FrozenCandySprite),     F, F, "0123456", F, T, T, F, T, 1, 1},
    {K::TIED,       C::NONE,   2, &typeid(TiedCandySprite),       F, F, "",        F, T, F, F, T, 1, 1},
    {K::CHAINED,    C::NONE,   1, &typeid(ChainedCandySprite),    F, F, "",        F, T, T, F, T, 1, 1},
};
// clang-format on

// The created piece holds one reference; the test owns it.
sugar::RefPtr<CandySprite> adopt(CandySprite* piece) { return sugar::RefPtr<CandySprite>::adopt(piece); }

// Names a row by type, colour number and extra, the three values that tell the rows of one type
// apart. The failure traces and gtest's own printing of the parameter both use it.
std::string describe(const KindRow& row) {
    return std::string(getCandyTypeName(row.type)) + " colour " + std::to_string(toInt(row.color)) +
           " extra " + std::to_string(row.extra);
}

// gtest prints the row by its kind instead of its bytes.
void PrintTo(const KindRow& row, std::ostream* os) { *os << describe(row); }

// The fixture holds nothing: each test gets its row through GetParam and makes its own piece, so
// no state passes from one row to the next.
class KindsQueryTest : public ::testing::TestWithParam<KindRow> {};

// Checks the class first, then initialises the piece, and only then asks the queries, because some
// answers depend on the colour and extra that initWithKind stores. A JAR shows this: with RED it
// reacts to colour 3 alone, with NONE to all seven values.
TEST_P(KindsQueryTest, FactoryMakesTheTypesClassAndItAnswersTheQueries) {
    const KindRow& row = GetParam();
    SCOPED_TRACE(describe(row));
    sugar::RefPtr<CandySprite> piece = adopt(createCandyOfType(row.type));
    ASSERT_NE(piece.get(), nullptr);
    // typeid on the dereferenced pointer gives the class of the object itself, not CandySprite.
    // The match is exact, so a class derived from the expected one fails too, where a dynamic cast
    // would let it pass. The null check must come first, as typeid throws on a null dereference.
    EXPECT_TRUE(typeid(*piece) == *row.cls) << "made a " << typeid(*piece).name();

    // Fatal on purpose: after a failed initialisation the queries below would describe a piece
    // without its kind, and their failures would mislead.
    ASSERT_TRUE(piece->initWithKind(CandyKind{row.type, row.color, row.extra, 0}, nullptr));
    EXPECT_EQ(piece->getType(), row.type);

    EXPECT_EQ(piece->isMatchable(), row.matchable);
    EXPECT_EQ(piece->isMovable(), row.movable);
    EXPECT_EQ(piece->isEffectiveToNeighbors(), row.effective);
    EXPECT_EQ(piece->isConveyable(), row.conveyable);
    EXPECT_EQ(piece->isBottomCoverable(), row.coversBottom);
    EXPECT_EQ(piece->isBottomImpossible(), row.bottomImpossible);
    EXPECT_EQ(piece->isExplodable(), row.explodable);
    // The vector is built as (rows, columns), so a class that returns columns first fails on the
    // shapes that are not square, such as GROUND 1, 2, 4 and 5.
    EXPECT_EQ(piece->getCandySize(), pro::IntVec2(row.sizeRows, row.sizeCols));
    const std::string reacting = row.neighbors;
    // The upper bound is included because 0 is NONE and the real colours run from 1 to 6, which
    // makes seven values to ask about.
    for (int c = 0; c <= kCandyColorCount; ++c) {
        // Turns the colour number into its digit and looks for it in the row. For MIRROR
        // ("123456") colour 0 is not found, so no reaction is expected, while colour 4 is found.
        // This works only while colour numbers have one digit.
        const bool expected = reacting.find(char('0' + c)) != std::string::npos;
        EXPECT_EQ(piece->isExplodableByNeighbor(static_cast<CandyColor>(c)), expected) << "neighbour colour " << c;
    }
    // No piece class changes these two.
    EXPECT_FALSE(piece->isSinglyExplodable());
    EXPECT_FALSE(piece->isLinearBlockable());
}

// gtest accepts only letters, digits and underscores in these names, and each must be unique; the
// row's index in front sees to the second. The RED jar is row 5, so its name starts with "5_" and
// ends with "_colour3_extra0". Adding a row in the middle renumbers the ones after it, which
// matters to filters that name a test, and a negative extra would put a forbidden minus sign in
// the name.
std::string testName(const ::testing::TestParamInfo<KindRow>& info) {
    const KindRow& row = info.param;
    return std::to_string(info.index) + "_" + getCandyTypeName(row.type) + "_colour" +
           std::to_string(toInt(row.color)) + "_extra" + std::to_string(row.extra);
}

// Each row becomes a test of its own, so a fatal check stops that row only and the others still
// run.
INSTANTIATE_TEST_SUITE_P(EveryType, KindsQueryTest, ::testing::ValuesIn(kRows), testName);

// Guards the table rather than the pieces: a type whose row is removed would otherwise drop out of
// the other tests without any failure.
TEST(KindsFactoryTest, TheTableCoversEveryTypeFrom1To39) {
    // Indexed by the type number itself, with slot 0 left over, so kCandyTypeCount must be at
    // least 40 for type 39 to fit.
    bool seen[kCandyTypeCount] = {};
    for (const KindRow& row : kRows) seen[toInt(row.type)] = true;
    for (int type = 1; type <= 39; ++type) EXPECT_TRUE(seen[type]) << "type " << type;
}

TEST(KindsFactoryTest, NoPieceForTypeZeroOrAbove39) {
    // 0 and 40 lie just outside the valid range on either side; the rest are further off. The
    // factory and the spawn manager must both answer null rather than some default piece.
    for (int type : {0, 40, 41, 255, -1}) {
        EXPECT_EQ(createCandyOfType(static_cast<CandyType>(type)), nullptr) << "type " << type;
        EXPECT_EQ(SpawnManager::getInstance()->createCandySprite(static_cast<CandyType>(type)), nullptr)
            << "type " << type;
    }
}

// Both pieces are alive when their addresses are compared. If the first were released before the
// second was made, the allocator could hand out the same address again and the comparison would
// prove nothing.
TEST(KindsFactoryTest, EveryCallMakesANewPiece) {
    for (int type = 1; type <= 39; ++type) {
        sugar::RefPtr<CandySprite> first = adopt(createCandyOfType(static_cast<CandyType>(type)));
        sugar::RefPtr<CandySprite> second = adopt(createCandyOfType(static_cast<CandyType>(type)));
        ASSERT_NE(first.get(), nullptr);
        EXPECT_NE(first.get(), second.get()) << "type " << type;
        // One reference after adopt means that the factory returned the piece with exactly one and
        // kept none for itself. A higher count would keep the piece alive after its owner let go.
        EXPECT_EQ(first->getReferenceCount(), 1u) << "type " << type;
    }
}

// Asks for the class only and never initialises the piece, so rows that differ just in colour or
// extra repeat the same check; GROUND is made eight times.
TEST(KindsFactoryTest, SpawnManagerMakesEveryTypeThroughTheFactory) {
    for (const KindRow& row : kRows) {
        SCOPED_TRACE(describe(row));
        // The spawn manager passes on the reference it got, as the factory does, so the caller has
        // to adopt the piece or it is never freed.
        sugar::RefPtr<CandySprite> piece = adopt(SpawnManager::getInstance()->createCandySprite(row.type));
        ASSERT_NE(piece.get(), nullptr);
        EXPECT_TRUE(typeid(*piece) == *row.cls) << "made a " << typeid(*piece).name();
    }
}

}  // namespace
