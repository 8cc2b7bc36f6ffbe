// Level: the running state of one attempt at a level: moves left, score, stars, the progress
// of each target, the choice of colour and kind of every new piece, the difficulty relief
// after many failures, the start items chosen for the attempt and the play statistics.
// It is the parsed level file (LevelInfo) plus the attempt; the catalogue creates and resets
// it through pro::ILevel. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "level/CandyKind.h"
#include "level/LevelInfo.h"
#include "level/LevelStatistics.h"
#include "level/LevelTarget.h"
#include "pro/ILevel.h"
#include "pro/IntVec2.h"
#include "pro/List.h"

class Level : public LevelInfo, public pro::ILevel {
public:
    // A colour draw that must avoid two colours gives up after this many draws and keeps the
    // last colour drawn, so a colour table that cannot avoid them never hangs the game.
    static constexpr int kMaxColorDraws = 1000;
    // Difficulty relief compounds over retries; weights are scaled down together so that the
    // largest stays at or below this (the proportions stay, the sums never overflow).
    static constexpr int kMaxColorWeight = 1000000;
    // Relief starts at this many failures; more than kMaxReliefFailures count as that many.
    static constexpr int kMinReliefFailures = 9;
    static constexpr int kMaxReliefFailures = 15;
    // Start-item slots: 0-2 are placed on the board at the start, 3 doubles every plane.
    static constexpr int kItemFlagCount = 4;
    // Challenge levels come in groups of eight along one path.
    static constexpr int kChallengeGroupSize = 8;

    int index = 0;                // level number, from 1
    bool isChallenge = false;     // read from "level2/" (challenge mode)
    int bonusCoins = 0;           // coins collected in bonus time during this attempt
    int continueCount = 0;        // how often extra moves were bought during this attempt
    bool isEnded = false;         // failed flag: the attempt is lost for good
    int remaining = 0;            // moves left (seconds left in a time-limited level)
    int64_t addedMoves = 0;       // moves added through incRemainMove (bought, or given by rules)
    int score = 0;                // score of the attempt
    LevelTarget targets[kMaxLevelTargets];  // running targets, in file order; targetCount used
    std::function<void(int index, int remaining)> onTargetChanged;
    std::function<void(int score)> onScoreChanged;
    std::function<void(int remaining)> onMovesChanged;
    bool itemFlags[kItemFlagCount] = {};  // start items chosen in the level's start dialog
    int streakItemLevel = 0;              // win-streak reward row for this attempt (0 none, 1-6)
    int dropBudget = 1;                   // drops that may enter before another one is collected
    pro::List<CandyKind> pendingKinds;    // drops still to be generated for the drop targets
    bool forceSuccess = false;            // debug: makes isSuccess true
    LevelStatistics statistics;           // counters for analytics

    Level() = default;
    ~Level() override = default;

    // --- Loading and resetting -------------------------------------------------------------

    // Level `levelIndex` of the main game, read from "level/<n>.txt"; the catalogue entry is not
    // used. Clears the start items 0-2, then reset(). False when the file could not be read or
    // was refused (the level then keeps what it held before: nothing, for a new level).
    bool init(int levelIndex, const rapidjson::Value& entry) override;
    // The same for challenge level `levelIndex`, read from "level2/<n>.txt".
    bool initChallenge(int levelIndex);
    // The same from level-file text already in hand (tests, tools).
    bool initWithLevelText(int levelIndex, std::string_view text, bool challenge);
    // The same from a level file read before: a copy of `info`, as if its text were read again.
    void initWithLevelInfo(int levelIndex, const LevelInfo& info, bool challenge);

    // Starts a new attempt: moves, score, targets, pending drops and statistics from the file,
    // callbacks dropped, plane doubling off. The colour weights are kept (difficulty relief
    // compounds over retries of the same level object).
    void reset() override;
    void clearItemFlags();  // start items 0-2 off
    int getIndex() const override { return index; }

    // --- Moves and score -------------------------------------------------------------------

    void onNewTurn();               // a move-limited level uses one move, if any are left
    void onTick();                  // a time-limited level uses one second, if any are left
    int decRemainMove(int n);       // takes up to n moves; returns how many were taken
    int decRemainTime(int n);       // takes up to n seconds; returns how many were taken
    void incRemainMove(int n);      // n > 0 extra moves
    void addScore(int n);
    int getStar() const;            // 0-3 by the three star scores
    bool isSuccess() const;         // no target left (or forced); a level without targets at once

    // --- Targets ---------------------------------------------------------------------------

    // The first target that accepts the kind and still has remaining (byRemaining) or
    // unreserved pieces; -1 if none.
    int getAcceptableTarget(const CandyKind& kind, bool byRemaining) const;
    // Promises one piece of the first target that has unreserved pieces and accepts the kind;
    // its index, or -1.
    int reserveTarget(const CandyKind& kind);
    bool isAllTargetsReserved() const;
    // A collected piece counts for the first target with remaining pieces that accepts it;
    // a collected drop allows one more drop to enter.
    void onCandyAcquired(const CandyKind& kind);
    // The first unfinished target that accepts the kind grows by n (lava spreading).
    void addTarget(const CandyKind& kind, int n);
    void addTarget(CandyType type, CandyColor color, int n);
    int getRemainingTotalTargetCount() const;
    int getTargetCount() const { return targetCount; }

    // --- New pieces ------------------------------------------------------------------------

    // A colour of the table drawn by weight, drawn again until it differs from a and b (at most
    // kMaxColorDraws draws, then the last is kept). NONE when the table is empty.
    CandyColor getRandomColor(CandyColor a = CandyColor::NONE, CandyColor b = CandyColor::NONE) const;
    // A colour of the table not in the list: NONE if none is left, the one left, or one drawn
    // by weight among those left.
    CandyColor getRandomColor(const pro::List<CandyColor>& excluded) const;
    // The piece the level file places on the square; colourless plain pieces get a colour other
    // than a and b. Placing a drop takes it off the pending list and stops further drops until
    // one is collected. A square off the grid gives no piece.
    CandyKind getInitCandyKind(const BoardInfo& board, const pro::IntVec2& square, CandyColor a, CandyColor b);
    // The kind of a new piece entering the board: now and then a pending drop (unless
    // plainOnly), else a plain candy of a colour other than a and b (any of the six in bonus
    // time); type NONE when the colour table is empty.
    CandyKind generateNewCandy(bool plainOnly, CandyColor a, CandyColor b);
    // Eases the level after `failures` failed attempts (nothing below 9): favoured colours
    // (target colours, then random ones up to half the table) get heavier, the others lighter.
    void adjustDifficulty(int failures);

    static bool isBonusLevel(int levelIndex);
    static bool isChallengeBonusLevel(int challengeLevel);  // even numbers above 0
    int getChallengeIndex() const;                          // 1-8 within the group of eight
    static int getChallengeIndex(int challengeLevel);

    // --- Statistics --------------------------------------------------------------------------

    void init_statistic();                             // the statistics as after reset()
    void set_Booster(int boosterType);                 // a start item (1-3) or booster (4-7) used
    void set_remainTarget(int targetIndex, int count);  // a target changed
    void set_specialElem(CandyType type);              // a special piece was created (not in bonus time)
    // Background (addElapsed true) and foreground (false) of the application.
    void set_time(int64_t nowSeconds, bool addElapsed);
    std::string get_remainTargets() const;
    std::string get_startBooster() const;
    std::string get_levelBooster() const;
    std::string get_generateElems() const;
    std::string get_activeElems() const;
    // The attempt was won (the last target met): play time is summed; a main-game level reports
    // "level up" with its score and moves left.
    void Level_Up();
    // The attempt was given up or quit: play time is summed; a main-game level reports "level
    // end" when the failed flag is set, else "level quit".
    void Level_end();

private:
    bool loadLevelFile(const char* pathPattern, int levelIndex, bool challenge);
    void resetPendingDrops();
    void notifyTarget(int targetIndex);
    bool isColorExcluded(int tableIndex, CandyColor a, CandyColor b) const;
    CandyColor drawColorAvoiding(CandyColor a, CandyColor b) const;
};
