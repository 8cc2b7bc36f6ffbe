// One headless attempt at a level: the level file read and checked, the real match game layer
// run by the engine's headless driver at 1/60 s frames from its intro, moves applied as a
// finger would make them, and the state of the attempt captured after each. Every attempt
// starts its own generator from the seed before it builds anything, so (level, seed, moves)
// replays.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "sim/SimLevelFile.h"
#include "sim/SimMove.h"
#include "sim/SimSnapshot.h"

namespace sugar {
class HeadlessDriver;
class Scene;
}  // namespace sugar

class Board;
class Level;
class MatchGameLayer;
class SimScene;

class SimSession {
public:
    // Game time without progress after which a move (or the intro, or bonus time) counts as
    // stuck, in seconds. Progress is a change of the score, the moves left, a target, the play
    // state, the current board or the bonus coins, or a board whose pieces stand in a way not
    // seen since the last such change (pieces that only pass back and forth make none).
    static constexpr double kSettleLimitSeconds = 120.0;
    // How often progress is looked for, in game seconds.
    static constexpr double kProgressCheckSeconds = 1.0;
    // Game time one wait may take however much progress it makes, in seconds: bonus time of
    // the largest move count a level file allows (9999 moves, each a line piece that fires)
    // ends well within it, and a board that never comes to rest still ends in bounded time.
    static constexpr double kHardLimitSeconds = 6.0 * 3600.0;
    // Game time run after bonus time so that the flying bonus coins land (the longest flight,
    // five coins of a rainbow, is a little over one second), in seconds.
    static constexpr double kCoinLandingSeconds = 1.5;
    // Game time run when an attempt is put away, so that the effects still playing end and
    // hand their nodes back to the piece factory's pools, in seconds.
    static constexpr double kEffectsEndSeconds = 2.0;

    // Seeds the generators with `seed`, builds the level, its scene and layer, and runs the
    // intro until the layer waits for input (or the level ends, or the limit passes). Null with
    // `error` set when the level cannot be played.
    static std::unique_ptr<SimSession> start(const SimLevelFile& file, unsigned seed, std::string& error);
    ~SimSession();
    SimSession(const SimSession&) = delete;
    SimSession& operator=(const SimSession&) = delete;

    SimPlayState state() const { return playState; }
    // Applies the move if the attempt is still playing, then runs frames until the layer waits
    // for input again, the level ends or the limit passes. True when the layer took the move.
    bool applyMove(const SimMove& move);
    // Lets the layer run on (one frame, then until it waits again): a board without a move
    // reshuffles on its next idle frame.
    void runOn();
    // Lets `frames` frames pass without a touch, as a player thinking (on a timed level the clock
    // runs on), then waits for the board to rest; nothing once the attempt has ended.
    void wait(int frames);
    // After a win: runs bonus time to its end. False when it did not end within the limit
    // (the state is then STUCK).
    bool finishBonusTime();

    // The state now; `move` and `accepted` are the caller's numbering of the lines.
    SimSnapshot snapshot(int move, std::optional<bool> accepted) const;

    // Why the layer does not wait for input, for a stuck attempt: what is busy, pending or
    // still moving ("busy count 1; 2 pieces not at rest: (3,4) type 1 state 3, ...").
    std::string describeUnrest() const;

    Board* currentBoard() const;
    const Level& level() const { return *levelPtr; }
    int movesLeft() const;
    int stars() const;
    uint64_t frames() const;
    // Groups of pieces set off by the moves the layer took, summed over the moves: the first
    // match of a move and each cascade after it count one each (bonus time not included).
    int cascades() const { return cascadeCount; }
    // Reshuffles the boards made because no move was left (at the intro and after moves).
    int reshuffles() const { return reshuffleCount; }

private:
    SimSession();
    bool build(const SimLevelFile& file, unsigned seed, std::string& error);
    // Runs frames until the layer waits for input or the level is over; sets playState.
    void settle();
    // Runs frames until `done` holds; false when it went kSettleLimitSeconds without progress
    // or kHardLimitSeconds in all.
    template <class Done>
    bool runWhileProgressing(const Done& done);
    // A digest of everything whose change counts as progress (the board's pieces apart).
    uint64_t progressDigest() const;
    void inject(const SimMove& move);
    // Called on every frame of a settle: keeps the highest group count of the turn and counts
    // reshuffles as they start.
    void observeFrame();
    SimPlayState stateOfLayer() const;

    std::unique_ptr<sugar::HeadlessDriver> driver;
    std::unique_ptr<Level> levelPtr;
    sugar::RefPtr<SimScene> scene;
    sugar::RefPtr<MatchGameLayer> layer;
    SimPlayState playState = SimPlayState::PLAYING;
    int cascadeCount = 0;
    int reshuffleCount = 0;
    int turnGroups = 0;            // highest group count seen since the move was made
    const Board* watchedBoard = nullptr;
    int watchedShuffles = 0;       // the watched board's count of reshuffles without a move
};
