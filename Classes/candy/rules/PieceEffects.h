// Small pictures and timings the blockers, covers and floors share when they are hit: the pooled
// piece particles with the texture of the kind, a one-shot layout effect at the piece's square,
// and the length of one of the piece's own animations (how long a breaking piece stays).
#pragma once

#include <string>

class CandySprite;

namespace piece_rules {

// A pooled EFFECT_PIECE_DIE particle effect showing `texture`, at the piece's square, scaled by
// 75 / designSize (the texture's design size in units), handed back to its pool after 1 s.
// Nothing happens for a piece without a board or a host.
void showDieParticles(const CandySprite& piece, const std::string& texture, float designSize);

// Seconds the piece's animation `name` lasts; 0 when the piece has no such animation (the piece
// then goes at once instead of waiting for a picture that is not there).
float animationLength(const CandySprite& piece, const std::string& name);

// Plays the layout `file` once at the piece's square (scale in the board's candy scale), and
// takes it away after `seconds` when seconds > 0 (also when its animation is longer).
void showEffectAtPiece(const CandySprite& piece, const std::string& file, float scale, float seconds);

// Plays the piece's animation `once`, then loops `loop` (the turn toggles of drops and fireplaces).
void playOnceThenLoop(CandySprite& piece, const std::string& once, const std::string& loop);

}  // namespace piece_rules
