// Where the tutorial's text panel goes: off the board on its side when the band between the bars
// has room (shrunk down to the smallest scale at most), else at full size against the bar; past
// the highlighted squares when it would cover them; always inside the band.
#include <gtest/gtest.h>

#include "play/TutorialDialogPlacement.h"

namespace {

using Span = TutorialPanelSpan;

struct PlacementCase {
    const char* name;
    bool atTop;
    Span board;
    Span squares;
    Span expected;
    float scale;
};

// A screen band from the boosters (150) to the top bar (1100) and a panel 160 high.
constexpr Span kBand{150.0f, 1100.0f};
constexpr Span kPanel{0.0f, 160.0f};
constexpr float kGap = kTutorialPanelGap;

TEST(TutorialPlacementTest, ThePanelTakesTheFreeScreenOnItsSideAndNeverCoversTheSquares) {
    const PlacementCase cases[] = {
        // Room for the whole panel above the board: centred in it, full size.
        {"top, room above", true, {300, 800}, {400, 500}, {870, 1030}, 1.0f},
        // Room below the board instead.
        {"bottom, room below", false, {500, 1000}, {600, 700}, {245, 405}, 1.0f},
        // 136 units above the board (less the gaps): shrunk to fit, not below the smallest scale.
        {"top, shrunk to fit", true, {300, 956}, {400, 500}, {964, 1092}, 0.8f},
        // Too little room: full size against the top bar, over the board's first rows only.
        {"top, over the board", true, {200, 1000}, {300, 400}, {932, 1092}, 1.0f},
        {"bottom, over the board", false, {200, 1000}, {800, 900}, {158, 318}, 1.0f},
        // The squares in the board's top rows: the panel goes just below them.
        {"top, squares under the bar", true, {200, 1000}, {900, 1000}, {732, 892}, 1.0f},
        // The squares in the board's bottom rows: just above them.
        {"bottom, squares on the boosters", false, {200, 1000}, {200, 300}, {308, 468}, 1.0f},
        // A message step highlighting nothing stays against its bar.
        {"top, no squares", true, {200, 1000}, {0, 0}, {932, 1092}, 1.0f},
        // Squares filling the band: the panel stays on screen, inside the band.
        {"bottom, squares everywhere", false, {150, 1100}, {150, 1100}, {940, 1100}, 1.0f},
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TutorialPanelPlace place = placeTutorialPanel(kPanel, c.atTop, kBand, c.board, c.squares);
        EXPECT_FLOAT_EQ(place.scale, c.scale);
        EXPECT_NEAR(place.span.bottom, c.expected.bottom, 0.01f);
        EXPECT_NEAR(place.span.top, c.expected.top, 0.01f);
        EXPECT_GE(place.span.bottom, kBand.bottom);
        EXPECT_LE(place.span.top, kBand.top);
        EXPECT_GE(place.scale, kTutorialPanelMinScale);
        const bool squaresFillBand = c.squares.bottom <= kBand.bottom + kGap && c.squares.top >= kBand.top - kGap;
        if (c.squares.height() > 0 && !squaresFillBand) {
            EXPECT_FALSE(place.span.overlaps(c.squares));
        }
    }
}

}  // namespace
