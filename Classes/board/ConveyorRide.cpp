#include "board/ConveyorRide.h"

#include <algorithm>
#include <cmath>

#include "board/Board.h"
#include "candy/CandySprite.h"
#include "engine/core/Node.h"

sugar::RefPtr<ConveyorRide> ConveyorRide::create(float seconds, const sugar::Vec2& to, Board* board,
                                                 CandySprite* candy, const pro::IntVec2& square) {
    auto ride = sugar::make<ConveyorRide>();
    ride->board_ = board;
    ride->candy_ = candy;
    ride->square_ = square;
    if (!ride->init(seconds, false, to, to, to)) return nullptr;
    return ride;
}

sugar::RefPtr<ConveyorRide> ConveyorRide::createWrapping(float half, const sugar::Vec2& out, const sugar::Vec2& in,
                                                         const sugar::Vec2& to, Board* board, CandySprite* candy,
                                                         const pro::IntVec2& square) {
    auto ride = sugar::make<ConveyorRide>();
    ride->board_ = board;
    ride->candy_ = candy;
    ride->square_ = square;
    if (!ride->init(half, true, out, in, to)) return nullptr;
    return ride;
}

bool ConveyorRide::init(float seconds, bool wraps, const sugar::Vec2& out, const sugar::Vec2& in,
                        const sugar::Vec2& to) {
    seconds_ = seconds;
    wraps_ = wraps;
    out_ = out;
    in_ = in;
    to_ = to;
    // The parts' lengths added up in double as a sequence adds them (the place and the call
    // last 0); a length a move refuses refuses the ride.
    if (!std::isfinite(seconds) || seconds < 0.0f) return false;
    double total = 0.0 + static_cast<double>(seconds);
    if (wraps) total = total + 0.0f + static_cast<double>(seconds);
    total += 0.0f;
    return initWithDuration(static_cast<float>(total));
}

sugar::RefPtr<sugar::FiniteTimeAction> ConveyorRide::clone() const {
    if (wraps_) return createWrapping(seconds_, out_, in_, to_, board_, candy_, square_);
    return create(seconds_, to_, board_, candy_, square_);
}

void ConveyorRide::startWithTarget(sugar::Node* target) {
    ActionInterval::startWithTarget(target);
    part_ = Part::FirstMove;
    partStarted_ = false;
    surplus_ = 0.0;
}

bool ConveyorRide::stepMove(const sugar::Vec2& end, double& remaining) {
    if (!partStarted_) {
        // A MoveTo: the move from where the node stands now, ending exactly on its end point.
        move_.begin(*target_);
        delta_ = end - move_.start;
        clock_ = flat_action::PartClock{};
        partStarted_ = true;
    }
    const bool reached = clock_.advance(static_cast<float>(remaining), seconds_);
    move_.applyTo(*target_, end, delta_, reached ? 1.0f : clock_.progress(seconds_));
    if (!reached) return false;
    remaining = clock_.surplus(seconds_);
    partStarted_ = false;
    return true;
}

void ConveyorRide::land() {
    if (candy_) candy_->putOnBoard(square_.x, square_.y);
    if (board_) --board_->_busyCount;
}

void ConveyorRide::step(float dt) {
    if (done_ || !target_) return;
    elapsed_ += static_cast<double>(dt);
    // Each part gets the frame's time left over by the part before it, handed on as a float.
    double remaining = dt;
    while (part_ != Part::Over) {
        switch (part_) {
        case Part::FirstMove:
            if (!stepMove(wraps_ ? out_ : to_, remaining)) return;
            part_ = wraps_ ? Part::Place : Part::Landing;
            break;
        case Part::Place:
            target_->setPosition(in_);
            remaining = std::max(0.0, static_cast<double>(static_cast<float>(remaining)));
            part_ = Part::SecondMove;
            break;
        case Part::SecondMove:
            if (!stepMove(to_, remaining)) return;
            part_ = Part::Landing;
            break;
        case Part::Landing:
            remaining = std::max(0.0, static_cast<double>(static_cast<float>(remaining)));
            part_ = Part::Over;
            land();
            // The landing may have stopped this action: the action manager has let it go.
            if (!target_) return;
            break;
        case Part::Over: break;
        }
    }
    done_ = true;
    surplus_ = remaining;
}
