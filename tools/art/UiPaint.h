// The drawing pieces every screen picture is made of: the warm white panel with its soft shadow
// and calm inner field (white labels stay readable on it), glossy pill and round buttons, gold
// stars and coins, the red heart, the red round close button and small white icons. Each draws
// into the box (0, 0, w, h) it is given, so one function serves every size a layout asks for.
#pragma once

#include <cairo.h>

#include "Paint.h"

namespace art {

// The button colours of the screens.
Rgb uiGreen();
Rgb uiBlue();
Rgb uiRed();
Rgb uiGold();

// A rounded panel: soft shadow, warm white frame of width `rim`, and, when `field` is true, a
// deep blue inner field behind the panel's white texts.
void uiPanel(cairo_t* cr, double w, double h, double rim, bool field);
// The same panel with a coral header band `header` pixels tall across its top, under the
// dialog's title.
void uiHeaderPanel(cairo_t* cr, double w, double h, double rim, double header);
// A glossy pill button with a darker base under it; pressed sits lower on its base.
void uiButton(cairo_t* cr, double w, double h, Rgb c, bool pressed);
// A glossy round button filling the box.
void uiRoundButton(cairo_t* cr, double w, double h, Rgb c, bool pressed);
// The red round close button with a white X.
void uiCloseButton(cairo_t* cr, double w, double h, bool pressed);
// A five-pointed star: gold with a white highlight, or an outlined empty slot.
void uiStar(cairo_t* cr, double cx, double cy, double radius, bool filled);
// A gold coin centred at (cx, cy) with an embossed star mark.
void uiCoin(cairo_t* cr, double cx, double cy, double radius);
// A glossy red heart filling the box.
void uiHeart(cairo_t* cr, double x, double y, double w, double h);
// A disc with a white tick (done) or a white cross (failed).
void uiMark(cairo_t* cr, double w, double h, bool done);
// A soft white-gold four-pointed sparkle.
void uiSparkle(cairo_t* cr, double cx, double cy, double radius);

}  // namespace art

namespace art {

// The level screen's background: sky above a meadow, calm so the board stays in front.
void drawPlayBackground(cairo_t* cr, double w, double h);

}  // namespace art
