// MatchGameLayer: the end of a level. The level end check on a settled board (won, failed or
// still playing), the celebration, and bonus time: the special pieces left on the board go off,
// every remaining move flies from the moves counter to a plain candy and turns it into a line
// piece, and the player may skip the rest for a lump sum.
#include <algorithm>
#include <string>

#include "board/Board.h"
#include "board/Cell.h"
#include "candy/CandySprite.h"
#include "engine/core/CompositeActions.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/ParticleSystem.h"
#include "level/Level.h"
#include "play/GameSceneHost.h"
#include "pro/GameState.h"
#include "play/MatchGameLayer.h"
#include "pro/Math.h"
#include "pro/SoundEffects.h"

namespace {

constexpr const char* kCelebrationEffect = "effect/efx_win_celebration.csb";
constexpr const char* kFlyingParticle = "effect/particle/bonus_flying.plist";
constexpr const char* kConvertParticle = "effect/particle/bonus_convert.plist";

constexpr int kNewestLevelBonusCoins = 20;
constexpr int kMaxSpecialsPerStep = 50;
constexpr float kSpecialStepSeconds = 0.05f;  // between two specials set off in one step
constexpr int kSpecialScore = 600;
constexpr int kMaxConversionsPerStep = 90;
constexpr float kFlightSpacingSeconds = 0.1f;
constexpr float kFlightSeconds = 0.6f;
constexpr int kConversionLabelScore = 1200;
constexpr int kConversionExtraScore = 1500;
constexpr int kSecondsPerTimedMove = 5;  // a timed level spends 5 s per conversion
constexpr int kSkipScorePerItem = 10000;
constexpr int kSkipMinCoins = 1;
constexpr int kSkipMaxCoins = 4;
// The flight's curve leaves the counter slightly to one side and reaches the candy from the
// other, so that several flights fan out.
constexpr float kFirstControlReach = 0.4f;
constexpr float kSecondControlReach = 0.3f;
constexpr float kFirstControlTurn = 10.0f;    // degrees
constexpr float kSecondControlTurn = 15.0f;   // degrees

bool isChained(const Board* board, const CandySprite* candy) {
    const pro::List<CandySprite*>* tops = board->getTopCandies(candy->getRow(), candy->getCol());
    if (!tops) return false;
    for (const CandySprite* top : *tops) {
        if (top && top->getType() == CandyType::CHAINED) return true;
    }
    return false;
}

// A special piece bonus time can set off: a chain absorbs every hit until its padlocks open,
// which cannot happen any more, so a chained special would be hit in every step for ever.
bool canSetOff(const Board* board, const CandySprite* candy) {
    return isSpecialCandyType(candy->getType()) && !isChained(board, candy);
}

// A plain candy that can be exploded, at rest, on a square no frozen or chained cover holds.
bool isBonusCandidate(const Cell* cell, const CandySprite* candy) {
    return candy->getType() == CandyType::COLOR && candy->isExplodable() && candy->isStanding() &&
           cell->_explodeLock < 1;
}

// Takes a uniformly chosen entry out of the list.
CandySprite* takeRandom(pro::List<CandySprite*>& list) {
    const int index = pro::Math::random(list.count);
    CandySprite* candy = list[index];
    list.removeAt(index);
    return candy;
}

sugar::BezierConfig flightCurve(const sugar::Vec2& start, const sugar::Vec2& end) {
    const float distance = end.distance(start);
    const float angle = pro::Math::getRotation(start, end);
    const bool toTheRight = end.x > start.x;
    sugar::BezierConfig curve;
    curve.endPosition = end;
    curve.controlPoint1 =
        start + pro::Math::getVector(toTheRight ? angle + kFirstControlTurn : angle - kFirstControlTurn) *
                    (distance * kFirstControlReach);
    curve.controlPoint2 =
        end + pro::Math::getVector(toTheRight ? angle - 180.0f - kSecondControlTurn : angle - 180.0f + kSecondControlTurn) *
                  (distance * kSecondControlReach);
    return curve;
}

}  // namespace

// ---- Level end check ---------------------------------------------------------------------

bool MatchGameLayer::checkGameEnd() {
    Board* board = currentBoard;
    if (!board) return false;
    if (hasPiecesInFlight() || board->_busyCount != 0 || !board->checkQuiet() || board->_delayedCount > 0) return false;

    // Success comes first: a level won on its last move is won.
    if (level->isSuccess()) {
        if (turnScore > 0) level->onNewTurn();  // the winning move still counts
        GameState::_isEnded = true;
        GameState::_isPaused = true;
        if (scene) scene->hideBottomBar();
        showStaticEffect(kCelebrationEffect, std::string(), [this](sugar::Node*) {
            GameState::_isPaused = false;
            layerState = LAYER_BONUS;
            startBonusTime();
        });
        return true;
    }
    if (level->remaining > 0 && !level->isEnded) {
        failedReported = false;  // extra moves were bought: play goes on
        return false;
    }
    // Reported once; the scene pauses the game and offers extra moves or a retry.
    if (!failedReported) {
        failedReported = true;
        if (scene) scene->onGameFailed();
    }
    return true;
}

// ---- Bonus time --------------------------------------------------------------------------

void MatchGameLayer::startBonusTime() {
    if (!GameState::_isEnded || GameState::_isBonusTime) return;
    level->Level_Up();
    pro::playEffect(pro::SOUND_POP_BONUS_TIME);
    GameState::_isBonusTime = true;
    bonusStepTimer = 0.0f;
    // The newest level, passed for the first time, pays a starting purse.
    const bool newest = !level->isChallenge && scene && level->index == scene->getPlayerTopLevel();
    level->bonusCoins = newest ? kNewestLevelBonusCoins : 0;
    if (scene) scene->onStartBonusTime();
    if (currentBoard) currentBoard->explodeRemainingCandies(0.4f);
}

void MatchGameLayer::stepBonusTime(float dt) {
    if (!GameState::_isEnded || !GameState::_isBonusTime || !currentBoard) return;
    bonusStepTimer += dt;
    if (bonusStepTimer < 0.0f) return;
    bonusStepTimer = 0.0f;
    comboCount = 0;
    if (setOffBonusSpecials()) return;
    if (level->remaining > 0 && startBonusFlights()) return;
    // Nothing left to do: no moves, or moves that no candy on the board can take.
    finishBonusTimeWhenSettled();
}

bool MatchGameLayer::setOffBonusSpecials() {
    Board* board = currentBoard;
    pro::List<CandySprite*> specials;
    board->getAliveCandies([board](Cell*, CandySprite* candy) { return canSetOff(board, candy); }, specials, false);
    if (specials.isEmpty()) return false;
    for (int n = 1; n <= kMaxSpecialsPerStep && !specials.isEmpty(); ++n) {
        CandySprite* candy = takeRandom(specials);
        candy->destroyDelay(static_cast<float>(n) * kSpecialStepSeconds, -1, REASON_BOOSTER, kSpecialScore,
                            candy->getBottomTileFlag(), CandyColor::NONE);
    }
    return true;
}

bool MatchGameLayer::startBonusFlights() {
    Board* board = currentBoard;
    pro::List<CandySprite*> candidates;
    board->getAliveCandies([](Cell* cell, CandySprite* candy) { return isBonusCandidate(cell, candy); }, candidates,
                           false);
    if (candidates.isEmpty()) return false;

    const int remaining = level->remaining;
    int conversions = level->usesMoves ? remaining : (remaining - 1) / kSecondsPerTimedMove + 1;
    conversions = std::min(conversions, kMaxConversionsPerStep);
    // The board is held until the last flight has landed.
    ++board->_busyCount;
    int started = 0;
    for (; started < conversions && !candidates.isEmpty(); ++started) {
        sugar::RefPtr<CandySprite> candy(takeRandom(candidates));
        runAction(sugar::Sequence::create(sugar::DelayTime::create(static_cast<float>(started) * kFlightSpacingSeconds),
                                          sugar::CallFunc::create([this, candy] { startBonusFlight(candy.get()); })));
    }
    runAction(sugar::Sequence::create(
        sugar::DelayTime::create(static_cast<float>(started) * kFlightSpacingSeconds + kFlightSeconds),
        sugar::CallFunc::create([board] { --board->_busyCount; })));
    return true;
}

void MatchGameLayer::startBonusFlight(CandySprite* candy) {
    if (!GameState::_isBonusTime || !currentBoard) return;
    if (level->usesMoves) {
        level->decRemainMove(1);
    } else {
        level->decRemainTime(kSecondsPerTimedMove);
    }

    sugar::Node* sky = sceneEffects.get();
    const pro::IntVec2 cell = candy->getPos();
    const sugar::Vec2 startWorld = scene ? scene->getMovesCounterWorldPos() : sugar::Vec2::ZERO;
    const sugar::Vec2 start = sky->convertToNodeSpace(startWorld);
    const sugar::Vec2 end = sky->convertToNodeSpace(getCellWorldPos(currentBoard, cell));

    // Without its particle file the flight still flies, unseen.
    sugar::RefPtr<sugar::Node> particle = sugar::ParticleSystem::create(kFlyingParticle);
    if (!particle) particle = sugar::Node::create();
    particle->setPosition(start);
    sky->addChild(particle);
    sugar::Node* raw = particle.get();
    sugar::RefPtr<CandySprite> target(candy);
    raw->runAction(sugar::Sequence::create(
        sugar::BezierTo::create(kFlightSeconds, flightCurve(start, end)),
        sugar::CallFunc::create([this, raw, target, cell] { landBonusFlight(raw, target.get(), cell); })));
}

void MatchGameLayer::landBonusFlight(sugar::Node* particle, CandySprite* candy, const pro::IntVec2& cell) {
    sugar::RefPtr<sugar::Node> keep(particle);  // alive until its own action has finished
    particle->removeFromParent(true);
    Board* board = currentBoard;
    if (!GameState::_isBonusTime || !board) return;
    // The candy may have gone meanwhile; the move is spent all the same.
    if (board->getCandy(cell) != candy || !candy->isAlive()) return;

    const int weights[2] = {50, 50};
    const ConvertType type = pro::Math::random(2, weights) == 0 ? CONVERT_VERTICAL : CONVERT_HORIZONTAL;
    board->convertCandy(cell, candy->getColor(), type, kConversionLabelScore, false, false);
    if (sugar::RefPtr<sugar::ParticleSystem> sparkle = sugar::ParticleSystem::create(kConvertParticle)) {
        sparkle->setAutoRemoveOnFinish(true);
        sparkle->setScale(getCandyScale());
        sparkle->setPosition(getCellPos(board, static_cast<float>(cell.x), static_cast<float>(cell.y)));
        view.getEffectLayer()->addChild(sparkle);
    }
    level->addScore(kConversionExtraScore);
}

void MatchGameLayer::finishBonusTimeWhenSettled() {
    if (!hasPiecesInFlight() && checkQuiet() && GameState::_isEnded && GameState::_isBonusTime) endBonusTime(false);
}

int MatchGameLayer::countSpecialCandies() const {
    if (!currentBoard) return 0;
    pro::List<CandySprite*> specials;
    return currentBoard->getAliveCandies(
        [](Cell*, CandySprite* candy) { return isSpecialCandyType(candy->getType()); }, specials, false);
}

void MatchGameLayer::endBonusTime(bool skipped) {
    if (!GameState::_isBonusTime) return;
    GameState::_isBonusTime = false;
    if (scene) scene->showCharacter(false);
    if (!skipped) return;
    // A skip pays out at once what the rest of bonus time would have been worth; the moves
    // themselves stay, and pending flights see that bonus time is over.
    const int moves = std::max(0, level->remaining);
    level->addScore((countSpecialCandies() + moves) * kSkipScorePerItem);
    for (int i = 0; i < moves; ++i) level->bonusCoins += pro::Math::random(kSkipMinCoins, kSkipMaxCoins + 1);
}
