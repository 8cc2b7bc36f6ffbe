// The coloured pieces: each of the six colours has its own silhouette (leaf, drop, heart, star,
// hexagon gem, round swirl sweet) so the board reads without telling colours apart, and the
// special pieces built on them (line pieces, bomb, plane, rainbow, time bomb). Other families
// (target icons, effects) reuse these to stay one look.
#pragma once

#include <cairo.h>

#include "Paint.h"

namespace art {

// The path of colour colorIndex's silhouette, centred at (cx, cy), about r in radius.
void shapePath(cairo_t* cr, int colorIndex, double cx, double cy, double r);
// A plain piece: shadow, glossy body, the detail of its shape.
void drawCandy(cairo_t* cr, int colorIndex, double cx, double cy, double r);
// A line piece: the shape with three bold white stripes across and a faint glow.
void drawLineCandy(cairo_t* cr, int colorIndex, double cx, double cy, double r, bool horizontal);
// A wrapped round sweet with a white fuse spark.
void drawBombCandy(cairo_t* cr, int colorIndex, double cx, double cy, double r);
// A paper plane pointing up-right, white outline.
void drawPlaneCandy(cairo_t* cr, int colorIndex, double cx, double cy, double r);
// A dark ball with sprinkles of all six colours.
void drawRainbowBall(cairo_t* cr, double cx, double cy, double r);
// The piece with a white clock face; the count itself is a label of the piece's layout.
void drawTimebombCandy(cairo_t* cr, int colorIndex, double cx, double cy, double r);

}  // namespace art
