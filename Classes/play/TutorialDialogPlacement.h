// Where the tutorial's text panel goes on the screen: on the step's side (top or bottom), off
// the board when the free band between the bars has room for it (shrunk a little if need be),
// and never over the step's highlighted squares. Plain numbers in world units (y grows
// upwards), so it is testable alone.
#pragma once

// A vertical stretch of the screen, bottom below top.
struct TutorialPanelSpan {
    float bottom = 0.0f;
    float top = 0.0f;
    float height() const { return top - bottom; }
    bool overlaps(const TutorialPanelSpan& other) const { return bottom < other.top && other.bottom < top; }
    bool operator==(const TutorialPanelSpan&) const = default;
};

struct TutorialPanelPlace {
    TutorialPanelSpan span;
    float scale = 1.0f;  // of the panel's own size
};

// Gap kept between the panel and what it must not cover, in world units.
constexpr float kTutorialPanelGap = 8.0f;
// The panel shrinks this far at most to stay off the board; below, its text gets too small.
constexpr float kTutorialPanelMinScale = 0.75f;

// The panel's place. `panel` gives its height; `atTop` is the step's side; `band` is the free
// screen between the top bar and the boosters; `board` and `squares` are the board's rows and
// the highlighted squares' rows (of no height: none). The panel stays inside the band. On its
// side it sits between the board and the bar when it fits there at kTutorialPanelMinScale or
// more, else at full size against the bar; when that covers a highlighted square it moves just
// past the squares, towards the board's middle.
TutorialPanelPlace placeTutorialPanel(const TutorialPanelSpan& panel, bool atTop, const TutorialPanelSpan& band,
                                      const TutorialPanelSpan& board, const TutorialPanelSpan& squares);
