// The fixed numbers of the piece vocabulary: level-file piece codes, asset names and the
// target-code table. Level files and saved data depend on every value here.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "level/CandyColor.h"
#include "level/CandySpriteFrameName.h"
#include "level/InitCandyId.h"
#include "level/LevelInfo.h"
#include "level/TargetCodes.h"

namespace {

// Builds a kind from plain numbers. The colour is cast unchecked, so tables can pass 0 for no
// colour, and the fourth field is 0 throughout.
CandyKind kind(CandyType type, int color = 0, int extra = 0) {
    return {type, static_cast<CandyColor>(color), extra, 0};
}

}  // namespace

// Walks every byte value and works out the expected type from the ranges below, then pins single
// codes by name. The ranges matter because existing level files store these codes: moving one
// would turn placed pieces into other pieces.
TEST(InitCandyIdTest, EveryCodeMapsToItsType) {
    for (int code = 0; code <= 255; ++code) {
        // COLOR is the fallback, so it stands for codes 0 and 1 and also for 30 to 254, which have
        // no type of their own.
        CandyType expected = CandyType::COLOR;
        if (code >= 2 && code <= 4) expected = static_cast<CandyType>(code);
        // From 5 on, the code runs one behind the type's value: code 5 gives type 6 and code 24
        // gives type 25. No code from 2 to 24 therefore leads to type 5.
        if (code >= 5 && code <= 24) expected = static_cast<CandyType>(code + 1);
        if (code == 25) expected = CandyType::VAULT;
        if (code == 26) expected = CandyType::BIGCUP;
        if (code == 27) expected = CandyType::BOOKSHELF;
        if (code == 28) expected = CandyType::UMBRELLA;
        if (code == 29) expected = CandyType::PLANE;
        if (code == 255) expected = CandyType::NONE;
        EXPECT_EQ(LevelInfo::getCandyType(code), expected) << "code " << code;
    }
    // The loop above checks this run by number only, so a renumbered enum could still agree with
    // it. Naming the types at both ends of the run catches that.
    EXPECT_EQ(LevelInfo::getCandyType(5), CandyType::JAR);
    EXPECT_EQ(LevelInfo::getCandyType(24), CandyType::BUTTON);
    // Outside a byte the answer is NONE, unlike unassigned codes within it, which become COLOR.
    EXPECT_EQ(LevelInfo::getCandyType(-1), CandyType::NONE);
    EXPECT_EQ(LevelInfo::getCandyType(256), CandyType::NONE);
    // These three appear only when another piece lets them out, as a key does from a key bag, so
    // no code may yield them.
    for (int code = 0; code <= 255; ++code) {
        const CandyType t = LevelInfo::getCandyType(code);
        EXPECT_TRUE(t != CandyType::KEY && t != CandyType::GOLDBAR && t != CandyType::BOOK)
            << "released pieces cannot be placed, code " << code;
    }
}

// The numbered names carry the number as printf's "%d" writes it, for every value a kind can hold:
// the colour index of NONE (-1), several digits, and the ends of int.
TEST(CandySpriteFrameNameTest, NumbersInNamesAreWrittenAsPrintfWritesThem) {
    struct Case {
        CandyType type;
        const char* pattern;
        bool byColour;  // the number is the colour index (colour - 1), else the extra
    };
    // The first five rows feed the number through the colour and the last three through the extra,
    // so both sources of a number are run over the same values.
    const Case cases[] = {
        {CandyType::COLOR, "effect/normal_%d.csb", true},
        {CandyType::HORIZONTAL, "effect/hori_%d.csb", true},
        {CandyType::JAR, "images/plist/img_candy/pot-%d.png", true},
        {CandyType::COLOR_BOX, "images/plist/img_candy/box_1-color_%d.png", true},
        {CandyType::BOOK, "images/plist/img_candy/book_%d.png", true},
        {CandyType::DROP, "effect/drop%d.csb", false},
        {CandyType::LETTER, "images/plist/img_candy/letter%d.png", false},
        {CandyType::TIED, "images/plist/img_candy/prison_%d.png", false},
    };
    // The values sit on both sides of a change in digit count, such as 9 and 10 or 99 and 100, and
    // at both ends of int. The lowest int is written as a subtraction because 2147483648 does not
    // fit an int before the minus sign is applied.
    const int values[] = {0, 1, 9, 10, 99, 100, 12345, 1000000000, 2147483647, -1, -10, -2147483647 - 1};
    for (const Case& c : cases) {
        for (int value : values) {
            // NONE gives the jar its own picture; its number would never be used.
            if (c.type == CandyType::JAR && value == -1) continue;
            if (c.byColour && value == 2147483647) continue;  // the colour would overflow
            // A colour index is one less than the colour, so value 9 needs colour 10, and value -1
            // needs colour 0. When the number is the extra, the colour stays 1: a name built from
            // the wrong field would then read drop0 where drop9 is expected.
            const CandyKind k = c.byColour ? CandyKind{c.type, static_cast<CandyColor>(value + 1), 0, 0}
                                           : kind(c.type, 1, value);
            // The longest result is the colour box with the lowest int, 50 characters and the
            // terminator, so nothing is cut off.
            char expected[96];
            std::snprintf(expected, sizeof expected, c.pattern, value);
            EXPECT_EQ(getCandySpriteFrameName(k), expected) << getCandyTypeName(c.type) << " " << value;
        }
    }
}

// Checks literal names, including the irregular ones that no pattern predicts, through both the
// function that returns a name and the one that writes into an existing string.
TEST(CandySpriteFrameNameTest, AssetNamesByKind) {
    struct Case {
        CandyKind kind;
        const char* name;
    };
    // Ground does not use its extra as the number: 3 gives ground2, 4 and 5 share ground3, 6 gives
    // ground4, and the other extras listed fall back to ground1. Wooden boxes are clamped instead,
    // so 200 becomes 3 and -5 becomes 1. An empty name means there is no picture to load, as for a
    // vault with extra 1 or a type outside the enum.
    const Case cases[] = {
        {kind(CandyType::COLOR, 6), "effect/normal_5.csb"},
        {kind(CandyType::COLOR, 1), "effect/normal_0.csb"},
        {kind(CandyType::HORIZONTAL, 2), "effect/hori_1.csb"},
        {kind(CandyType::VERTICAL, 3), "effect/vert_2.csb"},
        {kind(CandyType::BOMB, 4), "effect/bomb_new.csb"},
        {kind(CandyType::JAR, 0), "images/plist/img_candy/pot-normal.png"},
        {kind(CandyType::JAR, 2), "images/plist/img_candy/pot-1.png"},
        {kind(CandyType::COLOR_BOX, 5), "images/plist/img_candy/box_1-color_4.png"},
        {kind(CandyType::TIMEBOMB, 1), "effect/timeBomb_0.csb"},
        {kind(CandyType::DROP, 0, 2), "effect/drop2.csb"},
        {kind(CandyType::WOODEN_BOX, 0, 3), "images/plist/img_candy/box_3.png"},
        {kind(CandyType::WOODEN_BOX, 0, 1), "images/plist/img_candy/box_1.png"},
        // Strengths outside 1-3 keep a wooden box's picture, never the iron box's "box_4".
        {kind(CandyType::WOODEN_BOX, 0, 4), "images/plist/img_candy/box_3.png"},
        {kind(CandyType::WOODEN_BOX, 0, 200), "images/plist/img_candy/box_3.png"},
        {kind(CandyType::WOODEN_BOX, 0, 0), "images/plist/img_candy/box_1.png"},
        {kind(CandyType::WOODEN_BOX, 0, -5), "images/plist/img_candy/box_1.png"},
        {kind(CandyType::LETTER, 0, 4), "images/plist/img_candy/letter4.png"},
        {kind(CandyType::BEAR, 0, 1), "images/plist/img_candy/bear_1.png"},
        {kind(CandyType::BOOK, 3), "images/plist/img_candy/book_2.png"},
        {kind(CandyType::GOLDBAR), "images/plist/img_candy/glod_bar.png"},
        {kind(CandyType::VAULT, 0, 0), "effect/vault.csb"},
        {kind(CandyType::VAULT, 0, 1), ""},
        {kind(CandyType::BIGCUP, 0, 0), "effect/block_escape-big.csb"},
        {kind(CandyType::UMBRELLA, 0, 1), ""},
        {kind(CandyType::GROUND, 0, 3), "effect/ground2.csb"},
        {kind(CandyType::GROUND, 0, 4), "effect/ground3.csb"},
        {kind(CandyType::GROUND, 0, 5), "effect/ground3.csb"},
        {kind(CandyType::GROUND, 0, 6), "effect/ground4.csb"},
        {kind(CandyType::GROUND, 0, 0), "effect/ground1.csb"},
        {kind(CandyType::GROUND, 0, 1), "effect/ground1.csb"},
        {kind(CandyType::GROUND, 0, 2), "effect/ground1.csb"},
        {kind(CandyType::GROUND, 0, 7), "effect/ground1.csb"},
        {kind(CandyType::JELLY, 0, 2), "images/plist/img_candy/jelly_2.png"},
        {kind(CandyType::ICE_COOKIE, 0, 3), "images/plist/img_candy/ice_cookie_3.png"},
        {kind(CandyType::FROZEN, 0, 1), "images/plist/img_candy/ice_1.png"},
        {kind(CandyType::TIED, 0, 2), "images/plist/img_candy/prison_2.png"},
        {kind(CandyType::CHAINED, 0, 1), "effect/chain.csb"},
        {kind(CandyType::NONE), ""},
        {kind(static_cast<CandyType>(40)), ""},
        {kind(static_cast<CandyType>(-3)), ""},
    };
    // Written over the previous name, as a piece that changes its look does.
    std::string reused = "images/plist/img_candy/a_name_longer_than_any_of_these.png";
    for (const Case& c : cases) {
        EXPECT_EQ(getCandySpriteFrameName(c.kind), c.name)
            << getCandyTypeName(c.kind.type) << " extra " << c.kind.extra;
        // The same string goes through all rows, starting with a text longer than any name. An
        // assignment that left an old tail behind, or skipped the write for an empty name, would
        // show up here.
        assignCandySpriteFrameName(c.kind, reused);
        EXPECT_EQ(reused, c.name) << getCandyTypeName(c.kind.type) << " extra " << c.kind.extra;
    }
    // Types 29 to 32 are asked with extra 0, since pieces such as the vault and the umbrella have
    // an empty name at extra 1. The rest use extra 1 and colour 1. A new type without a picture in
    // this range fails here.
    for (int t = 1; t <= 39; ++t) {
        const bool covered = t >= 29 && t <= 32;
        EXPECT_EQ(getCandySpriteFrameName(kind(static_cast<CandyType>(t), 1, covered ? 0 : 1)).empty(), false)
            << "every type has a picture, type " << t;
    }
}

// The table is indexed by the colour's own number, not by the colour index that asset names use,
// so entry 3 belongs to colour 3.
TEST(CandyColorTest, TintsAndBounds) {
    EXPECT_EQ(gCandyColors[3].r, 195);
    EXPECT_EQ(gCandyColors[3].g, 8);
    EXPECT_EQ(gCandyColors[3].b, 21);
    EXPECT_EQ(getCandyTint(CandyColor::ORANGE).g, 82);
    // Colour 9 lies past the known colours. The lookup must answer with white instead of reading
    // beyond the table.
    const CandyTint outside = getCandyTint(static_cast<CandyColor>(9));
    EXPECT_EQ(outside.r, 255);
    EXPECT_EQ(outside.g, 255);
    EXPECT_EQ(outside.b, 255);
}

// Each refused kind is a near miss, so a check that looks at too little fails. Code 1 refuses the
// same type in another colour, code 6 the same colour in another type, and code 11 the same type
// with another extra.
TEST(TargetCodesTest, AcceptanceFollowsTheCodeTable) {
    // code, the kind it counts, a kind it must refuse
    struct Case {
        int code;
        CandyKind accepted;
        CandyKind refused;
    };
    // Codes 1 to 6 are sampled at their two ends; from 7 on each code has its own row. Code 7 is
    // shown with a vertical piece, while code 6 refuses a horizontal one of its colour: a special
    // piece does not count as a plain one.
    const Case cases[] = {
        {1, kind(CandyType::COLOR, 1), kind(CandyType::COLOR, 2)},
        {6, kind(CandyType::COLOR, 6), kind(CandyType::HORIZONTAL, 6)},
        {7, kind(CandyType::VERTICAL, 3), kind(CandyType::BOMB, 3)},
        {8, kind(CandyType::BOMB, 1), kind(CandyType::PLANE, 1)},
        {9, kind(CandyType::RAINBOW), kind(CandyType::COLOR, 1)},
        {10, kind(CandyType::JAR), kind(CandyType::COLOR_BOX)},
        {11, kind(CandyType::DROP, 0, 1), kind(CandyType::DROP, 0, 2)},
        {12, kind(CandyType::DROP, 0, 2), kind(CandyType::DROP, 0, 1)},
        {13, kind(CandyType::WOODEN_BOX, 0, 3), kind(CandyType::IRON_BOX)},
        {14, kind(CandyType::COLOR_BOX, 2), kind(CandyType::JAR)},
        {15, kind(CandyType::FIREPLACE), kind(CandyType::LAVA)},
        {16, kind(CandyType::KEY), kind(CandyType::KEYBAG)},
        {17, kind(CandyType::COMPASS), kind(CandyType::KEY)},
        {18, kind(CandyType::CROWN, 0, 2), kind(CandyType::LAMP)},
        {19, kind(CandyType::LETTER, 0, 3), kind(CandyType::BOOK)},
        {20, kind(CandyType::CRYSTAL), kind(CandyType::STONE)},
        {21, kind(CandyType::IRON_BOX), kind(CandyType::WOODEN_BOX)},
        {22, kind(CandyType::LAVA), kind(CandyType::FIREPLACE)},
        {23, kind(CandyType::BEAR, 0, 2), kind(CandyType::MIRROR)},
        {24, kind(CandyType::LAMP), kind(CandyType::CROWN)},
        {25, kind(CandyType::BUTTON), kind(CandyType::LAMP)},
        {26, kind(CandyType::GOLDBAR), kind(CandyType::VAULT)},
        {27, kind(CandyType::BIGCUP), kind(CandyType::UMBRELLA)},
        {28, kind(CandyType::BOOK, 2), kind(CandyType::BOOKSHELF)},
        {29, kind(CandyType::UMBRELLA), kind(CandyType::BIGCUP)},
        {30, kind(CandyType::GROUND, 0, 4), kind(CandyType::TILE)},
        {31, kind(CandyType::TILE), kind(CandyType::JELLY)},
        {32, kind(CandyType::JELLY, 0, 1), kind(CandyType::ICE_COOKIE)},
        {33, kind(CandyType::TIED, 0, 2), kind(CandyType::FROZEN)},
        {34, kind(CandyType::FROZEN, 0, 1), kind(CandyType::TIED)},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(isAcceptableForTargetCode(c.code, c.accepted)) << "code " << c.code;
        EXPECT_FALSE(isAcceptableForTargetCode(c.code, c.refused)) << "code " << c.code;
        EXPECT_TRUE(TargetCodes::isValid(c.code));
    }
    // 0 and 35 lie directly outside the valid codes 1 to 34. They must refuse every type in both
    // functions, even a plain piece of colour 1, which code 1 would count.
    for (int code : {0, 35, 100, -1}) {
        for (int t = 0; t < kCandyTypeCount; ++t) {
            const CandyKind k = kind(static_cast<CandyType>(t), 1, 0);
            EXPECT_FALSE(isAcceptableForTargetCode(code, k)) << "code " << code << " type " << t;
            EXPECT_FALSE(isAcceptableForTarget(code, k)) << "code " << code << " type " << t;
        }
        // An unknown code still gets a printable name, so callers can put it in a message without
        // a check of their own.
        EXPECT_STREQ(TargetCodes::getName(code), "?");
    }
}

// Two questions are kept apart here: whether a piece counts towards a target, and whether it is
// worth aiming a special piece at. A key bag is refused by the count for code 16 but accepted
// here, because hitting it brings out the key.
TEST(TargetCodesTest, ReleasingPiecesDrawSpecialPiecesToo) {
    EXPECT_TRUE(isAcceptableForTarget(16, kind(CandyType::KEYBAG)));
    EXPECT_TRUE(isAcceptableForTarget(16, kind(CandyType::KEY)));
    EXPECT_TRUE(isAcceptableForTarget(26, kind(CandyType::VAULT)));
    EXPECT_TRUE(isAcceptableForTarget(28, kind(CandyType::BOOKSHELF)));
    // The widening is tied to the matching code: a vault serves code 26 and no other piece's
    // target.
    EXPECT_FALSE(isAcceptableForTarget(27, kind(CandyType::VAULT)));
    EXPECT_TRUE(isAcceptableForTarget(3, kind(CandyType::COLOR, 3)));

    // A crown counts in every state, but only a closed one (state 0) draws special pieces.
    EXPECT_TRUE(isAcceptableForTargetCode(18, kind(CandyType::CROWN, 0, 1)));
    // Here the second check is the narrower one. The same crown in state 1 passes the count and
    // fails as an aim, so neither function can stand in for the other.
    EXPECT_FALSE(isAcceptableForTarget(18, kind(CandyType::CROWN, 0, 1)));
    EXPECT_TRUE(isAcceptableForTarget(18, kind(CandyType::CROWN, 0, 0)));
}
