// ConveyorRide: a piece's ride on a conveyor belt, to the next square or, at the belt's end, out
// past the last square and in again at its head, then back on the board at the square it
// reached. It ends on the very frame, with the very positions of every frame, of
//   Sequence(MoveTo(seconds, to), CallFunc(land))   or
//   Sequence(MoveTo(half, out), Place(in), MoveTo(half, to), CallFunc(land)),
// as one action: every piece on every belt rides like this on every turn.
#pragma once

#include <cstdint>

#include "candy/FlatActionParts.h"
#include "engine/core/Action.h"
#include "engine/core/Vec2.h"
#include "pro/IntVec2.h"

class Board;
class CandySprite;

class ConveyorRide : public sugar::ActionInterval {
public:
    // One move of `seconds` to `to`. Landing puts `candy` on the board at `square` and releases
    // the board (one busy count). Null for a length the move refuses.
    static sugar::RefPtr<ConveyorRide> create(float seconds, const sugar::Vec2& to, Board* board, CandySprite* candy,
                                              const pro::IntVec2& square);
    // Two moves of `half` each: out to `out`, placed at `in`, then on to `to`.
    static sugar::RefPtr<ConveyorRide> createWrapping(float half, const sugar::Vec2& out, const sugar::Vec2& in,
                                                      const sugar::Vec2& to, Board* board, CandySprite* candy,
                                                      const pro::IntVec2& square);

    void startWithTarget(sugar::Node* target) override;
    // Driven by step() alone, like the sequence it stands for: update() is not used.
    void step(float dt) override;
    double getSurplusTime() const override { return done_ ? surplus_ : 0.0; }
    sugar::RefPtr<sugar::FiniteTimeAction> clone() const override;

private:
    bool init(float seconds, bool wraps, const sugar::Vec2& out, const sugar::Vec2& in, const sugar::Vec2& to);
    void land();

    // The parts in their order: the first move, (the place, the second move,) the landing.
    // What a frame of a move reads comes first, next to the base's fields, so that a frame
    // touches as few cache lines as it can; the landing's fields come last.
    enum class Part : std::uint8_t { FirstMove, Place, SecondMove, Landing, Over };
    float seconds_ = 0.0f;  // of each move
    Part part_ = Part::FirstMove;
    bool partStarted_ = false;
    bool wraps_ = false;
    flat_action::PartClock clock_;
    flat_action::StackedMove move_;
    sugar::Vec2 delta_;
    sugar::Vec2 out_;
    sugar::Vec2 to_;
    sugar::Vec2 in_;
    double surplus_ = 0.0;
    Board* board_ = nullptr;
    CandySprite* candy_ = nullptr;
    pro::IntVec2 square_;

    // One frame of the move in progress towards `end`, given the time the parts before left;
    // true when it reached its end, with the rest of the time in `remaining`.
    bool stepMove(const sugar::Vec2& end, double& remaining);
};
