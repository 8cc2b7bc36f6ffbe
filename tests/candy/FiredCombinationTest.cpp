// Every combination of two special pieces, swapped on a real board and played out: the piece
// that carries the effect performs the combined effect, and the absorbed partner goes without an
// effect of its own. The board is 9 x 9 of plain candies in four colours; the pair stands at
// (4,4) and its neighbour. Planes land on the jelly at (1,7), the other jelly square being held
// for "another plane", so their effects are seen at a known square.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>

#include "board/BoardHost.h"
#include "candy/FiredFixture.h"
#include "candy/effects/PlaneTarget.h"

namespace special_test {
namespace {

constexpr CandyColor kPairColor = CandyColor(2);

struct Start {
    int targets = 0;  // pieces of the colour a rainbow of the pair takes (at the start)
    Squares targetSquares;
};

struct ComboCase {
    const char* name;
    ConvertType a, b;  // CONVERT_NONE leaves the plain candy of the square
    pro::Direction direction;
    // The squares the pair's effect must reach (null: checked by `check` alone).
    std::function<Squares(const SpecialFixture&, const Start&)> reached;
    // Further checks, mostly how often each effect went off.
    std::function<void(const SpecialFixture&, const Start&)> check;
};

bool plus(int r, int c, int row, int col) { return std::abs(r - row) + std::abs(c - col) <= 1; }
bool onBombLines(int r, int c) { return std::abs(r - 4) <= 1 || std::abs(c - 4) <= 1; }

// The colour a rainbow of the pair takes: the colour of its partner.
CandyColor partnerColor(const ComboCase& c) {
    const ConvertType partner = c.a == CONVERT_RAINBOW ? c.b : c.a;
    if (partner != CONVERT_NONE) return kPairColor;
    return c.a == CONVERT_RAINBOW ? CandyColor(3) : CandyColor(1);  // the plain candies at (4,5), (4,4)
}

// Cases print by name in test reports.
void PrintTo(const ComboCase& c, std::ostream* out) { *out << c.name; }

class SpecialCombinationTest : public SpecialFixture, public ::testing::WithParamInterface<ComboCase> {};

// How often an effect went off, by its sound: 13 a sweep, 2 a blast (and the end of a colour
// sweep), 47 a flight.
auto soundCount(int number, std::function<int(const Start&)> expected) {
    return [number, expected](const SpecialFixture& f, const Start& s) {
        EXPECT_EQ(f.count(number), expected(s)) << "sound " << number;
    };
}

auto planeEffect(int function) {
    return [function](const SpecialFixture& f, const Start&) {
        return f.where([function](int r, int c) {
            const bool plane = plus(r, c, 4, 4);  // the take-off from (4,4) and its four neighbours
            switch (function) {
            case FUNCTION_CLEAR_ROW: return plane || r == 1;
            case FUNCTION_CLEAR_COLUMN: return plane || c == 7;
            default: return plane || std::abs(r - 1) + std::abs(c - 7) <= 2;
            }
        });
    };
}

// The same with the plane at (4,5), its partner at (4,4) among its neighbours.
auto planeEffectFromRight(int function) {
    return [function](const SpecialFixture& f, const Start&) {
        return f.where([function](int r, int c) {
            const bool plane = plus(r, c, 4, 5);
            return plane || (function == FUNCTION_CLEAR_ROW ? r == 1 : std::abs(r - 1) + std::abs(c - 7) <= 2);
        });
    };
}

auto colourSweep(int rainbowCol) {
    return [rainbowCol](const SpecialFixture&, const Start& s) {
        Squares out = s.targetSquares;
        out.insert({4, rainbowCol});
        return out;
    };
}

const ComboCase kCases[] = {
    {"plain_with_rainbow", CONVERT_NONE, CONVERT_RAINBOW, pro::DIR_RIGHT, colourSweep(5), nullptr},
    {"rainbow_with_plain", CONVERT_RAINBOW, CONVERT_NONE, pro::DIR_RIGHT, colourSweep(4), nullptr},
    {"plane_with_plane", CONVERT_PLANE, CONVERT_PLANE, pro::DIR_RIGHT, nullptr,
     [](const SpecialFixture& f, const Start& s) {
         soundCount(47, [](const Start&) { return 3; })(f, s);  // three planes, none of the partner's
         for (int r = 3; r <= 5; ++r) {
             for (int c = 3; c <= 5; ++c) EXPECT_TRUE(f.hitPieces().count({r, c})) << r << "," << c;
         }
     }},
    {"plane_with_horizontal", CONVERT_PLANE, CONVERT_HORIZONTAL, pro::DIR_RIGHT, planeEffect(FUNCTION_CLEAR_ROW),
     nullptr},
    {"plane_with_vertical", CONVERT_PLANE, CONVERT_VERTICAL, pro::DIR_RIGHT, planeEffect(FUNCTION_CLEAR_COLUMN),
     nullptr},
    {"horizontal_with_plane", CONVERT_HORIZONTAL, CONVERT_PLANE, pro::DIR_RIGHT,
     planeEffectFromRight(FUNCTION_CLEAR_ROW), nullptr},
    {"plane_with_bomb", CONVERT_PLANE, CONVERT_BOMB, pro::DIR_RIGHT, planeEffect(FUNCTION_BOMB), nullptr},
    {"bomb_with_plane", CONVERT_BOMB, CONVERT_PLANE, pro::DIR_RIGHT, planeEffectFromRight(FUNCTION_BOMB), nullptr},
    {"plane_with_rainbow", CONVERT_PLANE, CONVERT_RAINBOW, pro::DIR_RIGHT, nullptr,
     soundCount(47, [](const Start& s) { return s.targets; })},
    {"horizontal_with_rainbow", CONVERT_HORIZONTAL, CONVERT_RAINBOW, pro::DIR_RIGHT, nullptr,
     soundCount(13, [](const Start& s) { return s.targets; })},
    {"bomb_with_rainbow", CONVERT_BOMB, CONVERT_RAINBOW, pro::DIR_RIGHT, nullptr,
     soundCount(2, [](const Start& s) { return s.targets + 1; })},  // and the end of the sweep
    {"rainbow_with_plane", CONVERT_RAINBOW, CONVERT_PLANE, pro::DIR_RIGHT, nullptr,
     soundCount(47, [](const Start& s) { return s.targets; })},
    {"rainbow_with_vertical", CONVERT_RAINBOW, CONVERT_VERTICAL, pro::DIR_RIGHT, nullptr,
     soundCount(13, [](const Start& s) { return s.targets; })},
    {"rainbow_with_bomb", CONVERT_RAINBOW, CONVERT_BOMB, pro::DIR_RIGHT, nullptr,
     soundCount(2, [](const Start& s) { return s.targets + 1; })},
    {"horizontal_with_vertical", CONVERT_HORIZONTAL, CONVERT_VERTICAL, pro::DIR_RIGHT,
     [](const SpecialFixture& f, const Start&) { return f.where([](int r, int c) { return r == 4 || c == 4; }); },
     soundCount(13, [](const Start&) { return 1; })},
    {"line_with_bomb_along_a_row", CONVERT_HORIZONTAL, CONVERT_BOMB, pro::DIR_RIGHT,
     [](const SpecialFixture& f, const Start&) { return f.where(onBombLines); },
     soundCount(2, [](const Start&) { return 0; })},
    {"line_with_bomb_along_a_column", CONVERT_HORIZONTAL, CONVERT_BOMB, pro::DIR_DOWN,
     [](const SpecialFixture& f, const Start&) { return f.where(onBombLines); },
     soundCount(2, [](const Start&) { return 0; })},
    {"bomb_with_line", CONVERT_BOMB, CONVERT_VERTICAL, pro::DIR_RIGHT,
     [](const SpecialFixture& f, const Start&) { return f.where(onBombLines); },
     soundCount(2, [](const Start&) { return 0; })},
    {"bomb_with_bomb", CONVERT_BOMB, CONVERT_BOMB, pro::DIR_RIGHT,
     [](const SpecialFixture& f, const Start&) {
         return f.where([](int r, int c) { return std::abs(r - 4) <= 3 && std::abs(c - 4) <= 3; });
     },
     soundCount(2, [](const Start&) { return 1; })},  // one big blast, no blast of the partner
    {"rainbow_with_rainbow", CONVERT_RAINBOW, CONVERT_RAINBOW, pro::DIR_RIGHT,
     [](const SpecialFixture& f, const Start&) { return f.where([](int, int) { return true; }); }, nullptr},
};

TEST_P(SpecialCombinationTest, PerformsItsEffect) {
    const ComboCase& c = GetParam();
    ASSERT_TRUE(load("plane_targets.txt"));
    effects::getTargetedSquares().add(IntVec2(7, 1));
    const IntVec2 a(4, 4);
    IntVec2 b;
    ASSERT_TRUE(board->getNeighborPos(a, c.direction, &b));
    const CandyColor pieceColor[2] = {c.a == CONVERT_RAINBOW ? CandyColor::NONE : kPairColor,
                                      c.b == CONVERT_RAINBOW ? CandyColor::NONE : kPairColor};
    if (c.a != CONVERT_NONE) {
        ASSERT_NE(place(c.a, pieceColor[0], a), nullptr);
    }
    if (c.b != CONVERT_NONE) {
        ASSERT_NE(place(c.b, pieceColor[1], b), nullptr);
    }

    Start start;
    const CandyColor swept = partnerColor(c);
    start.targetSquares = where([&](int r, int col) { return candy(r, col)->getColor() == swept; });
    start.targets = static_cast<int>(start.targetSquares.size());

    ASSERT_GT(board->canSwapCandies(a, c.direction, nullptr, true, true, nullptr), 0);
    ASSERT_TRUE(board->explodeCandies());
    runSeconds(6.0f);

    if (c.reached) {
        EXPECT_EQ(hitPieces(), c.reached(*this, start));
    }
    if (c.check) c.check(*this, start);
    // Both pieces of the pair are gone, and every effect has finished.
    EXPECT_TRUE(hitPieces().count({a.x, a.y}));
    EXPECT_TRUE(hitPieces().count({b.x, b.y}));
    EXPECT_EQ(host->inFlightCount, 0);
    EXPECT_EQ(board->_busyCount, 0);
    EXPECT_EQ(board->_delayedCount, 0);
    EXPECT_EQ(effects::getTargetedSquares().count, 1);  // only the square held for the test
}

INSTANTIATE_TEST_SUITE_P(EveryPair, SpecialCombinationTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ComboCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace special_test
