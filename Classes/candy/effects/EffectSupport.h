// What the special effects ask of the board's host, in one place: the centre of a square, timed
// work that must outlive the piece that started it, and pictures played once. Timed work runs on
// the host's layer node, so it stops with the layer and never with a piece that goes back to its
// pool before its effect is over. Without a host there is nothing to show and no clock to wait on:
// timed work then runs at once and the pictures are skipped.
#pragma once

#include <functional>
#include <string>

#include "candy/EffectType.h"
#include "engine/core/Node.h"
#include "level/CandyColor.h"
#include "pro/IntVec2.h"

class Board;
class BoardHost;

namespace effects {

BoardHost* hostOf(const Board& board);

// Centre of the square in the coordinates of the board's layers (design units).
sugar::Vec2 cellPoint(const Board& board, const pro::IntVec2& square);

// Runs `work` after `seconds` on the host's layer node; at once without a host.
void afterSeconds(Board& board, float seconds, std::function<void()> work);

// The 0-based picture index of a piece colour (colour - 1); 0 for a colourless piece, which
// shows the pictures of the first colour.
int colorIndex(CandyColor color);

// Plays the named animation of a layout node once (its whole timeline when the name is empty or
// the layout has no such animation) and calls `done` at its end; on the next frame when the node
// has no timeline or is no layout at all (its art is missing), so the follow-up always runs.
void playOnce(sugar::Node* node, const std::string& animation, std::function<void()> done);

// A layout effect placed below the pieces at the square, playing `animation` once and then
// leaving its parent. Nothing without a host.
void showBelowOnce(Board& board, const std::string& file, const std::string& animation,
                   const pro::IntVec2& square, float scale);

// A pooled effect of the colour shown above the pieces at the square (scale times the piece
// scale) inside a holder node, which it fills at its origin. The effect goes back to its pool
// when the holder leaves the screen, whether it has finished or the layer is taken down first,
// so that a pooled effect is never lost. `prepare` (when set) sees the effect before it shows.
// The holder, or null without a host or an effect; the caller decides when the holder goes.
sugar::Node* showPooled(Board& board, EffectType type, CandyColor color, const pro::IntVec2& square, float scale,
                        const std::function<void(sugar::Node*)>& prepare = nullptr);
// The same, playing the effect's timeline once; the holder goes at its end.
void showPooledOnce(Board& board, EffectType type, CandyColor color, const pro::IntVec2& square, float scale);
// A holder for a pooled effect that is placed by other means (a flying plane): the effect is
// given back to its pool when the holder is cleaned up or destroyed.
sugar::RefPtr<sugar::Node> holdPooled(sugar::Node* effect);

// Shows the frame on every sprite named `name` somewhere below `root`.
void setNamedFrame(sugar::Node* root, const std::string& name, const std::string& frameName);

// The rotation of a node as seen from the world (its own and its ancestors'), in degrees.
float worldRotationOf(const sugar::Node* node);

}  // namespace effects
