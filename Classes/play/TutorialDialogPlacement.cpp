/*
 * Picks the panel's place by plain arithmetic on vertical spans. The shrunk spot beside the board
 * is tried first. Failing that, a full-size span starts at the band's edge, jumps past the squares
 * if it touches them, and is clamped to the band last.
 */
#include "play/TutorialDialogPlacement.h"

#include <algorithm>

namespace {

TutorialPanelSpan spanFromBottom(float bottom, float height) { return {bottom, bottom + height}; }
TutorialPanelSpan spanFromTop(float top, float height) { return {top - height, top}; }

// Inside the band as far as it goes; a band lower than the panel keeps the panel's top in it.
TutorialPanelSpan keepInBand(TutorialPanelSpan span, const TutorialPanelSpan& band) {
    const float height = span.height();
    if (span.bottom < band.bottom) span = spanFromBottom(band.bottom, height);
    // Checked second so that the top wins: in a band of 0 to 100, a 120 high panel first becomes 0
    // to 120, then -20 to 100.
    if (span.top > band.top) span = spanFromTop(band.top, height);
    return span;
}

}  // namespace

TutorialPanelPlace placeTutorialPanel(const TutorialPanelSpan& panel, bool atTop, const TutorialPanelSpan& band,
                                      const TutorialPanelSpan& board, const TutorialPanelSpan& squares) {
    const float height = panel.height();
    const float gap = kTutorialPanelGap;
    if (height <= 0.0f) return {panel, 1.0f};
    // The free screen on the step's side of the board.
    const TutorialPanelSpan room = atTop ? TutorialPanelSpan{board.top + gap, band.top - gap}
                                         : TutorialPanelSpan{band.bottom + gap, board.bottom - gap};
    // A 200 high panel with 160 of room gets 0.8 and is shown 160 high; with 140 it gets 0.7 and
    // falls through, as does negative room.
    const float fit = std::min(1.0f, room.height() / height);
    if (fit >= kTutorialPanelMinScale) {
        const float shown = height * fit;
        return {spanFromBottom(room.bottom + (room.height() - shown) * 0.5f, shown), fit};
    }
    TutorialPanelSpan span = atTop ? spanFromTop(band.top - gap, height) : spanFromBottom(band.bottom + gap, height);
    const bool hasSquares = squares.height() > 0.0f;
    const TutorialPanelSpan keepClear{squares.bottom - gap, squares.top + gap};
    if (hasSquares && span.overlaps(keepClear))
        span = atTop ? spanFromTop(keepClear.bottom, height) : spanFromBottom(keepClear.top, height);
    return {keepInBand(span, band), 1.0f};
}
