// The plane's effects: the take-off that hits the four squares around the plane, the big plane
// of two planes (the eight squares around it, three planes), and the flight of each paper plane
// along a curve to the square findTarget picks, where it lands a hit and, when it carries one,
// a line or a blast. While a plane is on its way the host's inFlightCount keeps the turn open
// and its landing square counts as targeted; both go back down when it lands.
#pragma once

#include "engine/core/Action.h"
#include "engine/core/Node.h"
#include "level/CandyColor.h"
#include "pro/IntVec2.h"

class Board;

namespace effects {

// The design size of the plane pictures: they are scaled by 75 / 122 to one cell.
inline constexpr float kPlaneScale = 75.0f / 122.0f;

// The plane at `square` takes off: its four neighbours are hit after 0.8 s from the side facing
// the plane, and when the take-off picture has played one flying plane (two with the start item
// that doubles planes) leaves for a target, carrying `function` (2 line, 3 column, 4 blast).
void destroyPlane(Board& board, const pro::IntVec2& square, CandyColor color, int uid, int function, bool onTile);
// Two planes together: the eight squares around are hit after 0.5 s, then three flying planes
// (each doubled by the start item) leave without a function of their own.
void destroyBigPlane(Board& board, const pro::IntVec2& square, CandyColor color, int uid, bool onTile);

// A flying plane of the colour on the host's top node, at a world position and rotation (the
// picture's nose up at rotation 0). Null without a host.
sugar::Node* prepareFlyingPlane(Board& board, CandyColor color, const sugar::Vec2& worldPos, float worldRotation);
// Sends a plane made by prepareFlyingPlane to findTarget's square; without a square it lands
// nowhere: it leaves the screen at once and hits nothing.
void flyToHitTarget(sugar::Node* plane, Board& board, int uid, int function, bool onTile);
// The curve from the node's place and heading to the square (a BezierToEx that turns the node
// along the way), its bends and duration drawn from the distance. Null without a parent.
sugar::RefPtr<sugar::FiniteTimeAction> makeFlyAnimation(sugar::Node* node, const pro::IntVec2& target, Board& board);

}  // namespace effects
