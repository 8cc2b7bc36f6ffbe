// The remembered picture names: always the name the kind's formatter gives, whatever kinds came
// before (many more kinds than the table has slots, in both orders, so that slots are taken over).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "candy/CandyImageNames.h"
#include "level/CandySpriteFrameName.h"

namespace {

std::vector<CandyKind> manyKinds() {
    std::vector<CandyKind> kinds;
    for (int type = 0; type <= 41; ++type) {
        for (int color = 0; color <= 7; ++color) {
            for (int extra : {0, 1, 2, 3, 4, 6, 9, -1}) {
                CandyKind kind;
                kind.type = static_cast<CandyType>(type);
                kind.color = static_cast<CandyColor>(color);
                kind.extra = extra;
                kinds.push_back(kind);
            }
        }
    }
    return kinds;
}

TEST(CandyImageNamesTest, EveryKindGetsItsFormattedNameInAnyOrder) {
    const std::vector<CandyKind> kinds = manyKinds();
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < kinds.size(); ++i) {
            const CandyKind& kind = pass == 0 ? kinds[i] : kinds[kinds.size() - 1 - i];
            ASSERT_EQ(candy_image_names::nameFor(kind), getCandySpriteFrameName(kind))
                << "type " << toInt(kind.type) << " colour " << toInt(kind.color) << " extra " << kind.extra;
        }
    }
}

TEST(CandyImageNamesTest, KindsTakingTurnsKeepTheirOwnNames) {
    // Each kind asked again right after another: a slot shared by the two must not answer for both.
    const std::vector<CandyKind> kinds = manyKinds();
    for (std::size_t i = 0; i + 1 < kinds.size(); i += 7) {
        for (int round = 0; round < 2; ++round) {
            for (const CandyKind* kind : {&kinds[i], &kinds[(i * 31 + 5) % kinds.size()]}) {
                ASSERT_EQ(candy_image_names::nameFor(*kind), getCandySpriteFrameName(*kind)) << i;
            }
        }
    }
}

}  // namespace
