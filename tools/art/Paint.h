// Drawing helpers shared by every picture of the art generator: colours and their shades, the
// glossy look of a piece (gradient body, darker rim, own-colour outline, top-left highlight,
// soft shadow), rounded shapes and bold text. Pure Cairo, no state of its own: the same calls
// always give the same pixels, which keeps the generated atlases byte-identical between runs.
#pragma once

#include <cairo.h>

#include <string>

namespace art {

struct Rgb {
    double r = 1, g = 1, b = 1;
};

Rgb rgb255(int r, int g, int b);
// Towards white (amount 0..1) and towards black.
Rgb lighter(Rgb c, double amount);
Rgb darker(Rgb c, double amount);
// Luma-preserving greyscale, for the contact sheet.
Rgb grey(Rgb c);

void setColor(cairo_t* cr, Rgb c, double alpha = 1.0);

// The six piece tints, index 0..5 = colour 1..6 (green, blue, red, yellow, purple, orange).
Rgb pieceTint(int colorIndex);

// Paths (they only build the current path).
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);
void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation);
void polygonPath(cairo_t* cr, double cx, double cy, double radius, int sides, double rotation);

// Fills the current path with the glossy piece look in colour c inside the box (x, y, w, h):
// a diagonal gradient from a light top-left to a dark bottom-right, an outline in a dark shade
// of c of the given width, and a soft white highlight at the upper left. Keeps no path.
void glossyFill(cairo_t* cr, Rgb c, double x, double y, double w, double h, double outline);
// A soft elliptic shadow under a piece, centred at (cx, cy).
void softShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha = 0.28);
// A radial glow of colour c fading to transparent.
void glow(cairo_t* cr, double cx, double cy, double radius, Rgb c, double alpha);

// Bold rounded text centred on (cx, cy), filled with fill and outlined with outline (width w;
// 0 = none).
void boldText(cairo_t* cr, const std::string& text, double cx, double cy, double size, Rgb fill, Rgb outline,
              double outlineWidth);

}  // namespace art
