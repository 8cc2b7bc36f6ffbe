#include "candy/effects/RainbowSweep.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "board/Board.h"
#include "board/BoardHost.h"
#include "board/Cell.h"
#include "candy/CandyAssets.h"
#include "candy/CandySprite.h"
#include "candy/effects/AreaHit.h"
#include "candy/effects/EffectSupport.h"
#include "engine/core/CompositeActions.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/LayerColor.h"
#include "level/Level.h"
#include "pro/Math.h"
#include "pro/SoundEffects.h"

namespace effects {

namespace {

using pro::IntVec2;

constexpr int kSoundRainbow = 21;
constexpr int kSoundColorSweepEnd = 2;
constexpr int kSoundBoardSweepEnd = 0;
// The beams leave one after another within 0.7 s, starting 1/6 s in; each reaches its target in
// 0.3 s; after two waits of 0.25 s the targets go, all at once for plain targets and one by one
// (in beam order) for converted ones.
constexpr float kBeamSpreadSeconds = 0.7f;
constexpr float kFirstBeamSeconds = 1.0f / 6.0f;
constexpr float kBeamTravelSeconds = 0.3f;
constexpr float kBeamWaitSeconds = 0.25f;
constexpr float kBeamDesignLength = 74.0f;  // design units of the beam picture along its x axis
constexpr float kTrailScale = 1.5f;
constexpr float kRainbowEffectScale = 1.3f;
constexpr float kBoardSweepDistanceSeconds = 0.05f;  // per cell of distance
constexpr float kDarkLayerSeconds = 3.0f;
constexpr std::uint8_t kDarkLayerOpacity = 100;
constexpr float kScreenWidth = 720.0f;
constexpr float kScreenHeight = 1280.0f;
const char* const kBeamEffect = "effect/explode_rainbow_light_zoo.csb";
const char* const kTrailEffect = "effect/explode_rainbow_light_tail_zoo.csb";
const char* const kRainbowEffect = "effect/explode_rainbow.csb";
const char* const kBoardSweepEffect = "effect/explode_bigrainbow_zoo.csb";

// One target of the colour sweep. After a conversion `piece` is the piece the conversion put on
// the square (the old one is back in its pool); null once there is nothing left to hit.
struct SweepTarget {
    IntVec2 square;
    CandySprite* piece = nullptr;
    sugar::RefPtr<sugar::Node> beam;
};

bool convertsTargets(int function) {
    return function == FUNCTION_CLEAR_ROW || function == FUNCTION_CLEAR_COLUMN || function == FUNCTION_BOMB ||
           function == FUNCTION_PLANE;
}

// The piece is still where the sweep found it and has not been taken by anything else meanwhile.
bool isStillThere(const Board& board, const SweepTarget& target) {
    return target.piece && board.getCandy(target.square) == target.piece && target.piece->isAlive();
}

ConvertType conversionFor(int function) {
    switch (function) {
    case FUNCTION_BOMB: return CONVERT_BOMB;
    case FUNCTION_PLANE: return CONVERT_PLANE;
    case FUNCTION_CLEAR_ROW:
    case FUNCTION_CLEAR_COLUMN: return pro::Math::random() ? CONVERT_HORIZONTAL : CONVERT_VERTICAL;
    default: return CONVERT_NONE;
    }
}

// The beam reaches its target: the trail flies there, the beam stretches over the distance, and
// a target of a combination is turned into its special piece.
void reachTarget(Board& board, SweepTarget& target, const sugar::Vec2& from, CandyColor color, int function, int uid,
                 bool onTile) {
    BoardHost* host = hostOf(board);
    const sugar::Vec2 to = cellPoint(board, target.square);
    if (host) {
        if (sugar::RefPtr<sugar::Node> trail = candy_assets::loadLayout(kTrailEffect, nullptr)) {
            host->showNodeEffect(trail.get(), from, pro::Math::getRotation(from, to) - 90.0f, kTrailScale,
                                 sugar::Sequence::create(sugar::MoveTo::create(kBeamTravelSeconds, to),
                                                         sugar::RemoveSelf::create())
                                     .get(),
                                 0);
        }
        if (target.beam) {
            target.beam->runAction(sugar::Spawn::create(
                sugar::ScaleTo::create(kBeamTravelSeconds, from.distance(to) / kBeamDesignLength,
                                       target.beam->getScaleY()),
                sugar::MoveTo::create(kBeamTravelSeconds, (from + to) * 0.5f)));
        }
    }
    if (!isStillThere(board, target)) {
        target.piece = nullptr;
        return;
    }
    if (!convertsTargets(function)) return;
    if (Cell* cell = board.getCell(target.square); cell && cell->enabled) cell->destroyBottom(uid, onTile);
    target.piece = board.convertCandy(target.square, color, conversionFor(function), 0, false, false);
}

void takeTarget(Board& board, SweepTarget& target, int uid, bool onTile) {
    if (isStillThere(board, target)) target.piece->destroy(uid, REASON_RAINBOW, kAreaHitScore, onTile, CandyColor::NONE);
    target.piece = nullptr;
    if (target.beam) target.beam->removeFromParent(true);
    target.beam = nullptr;
}

}  // namespace

void destroyRainbow(Board& board, const IntVec2& square, CandyColor color, int function, int uid, bool onTile) {
    if (color == CandyColor::NONE && board._level) color = board._level->getRandomColor(CandyColor::NONE, CandyColor::NONE);

    pro::List<CandySprite*> pieces;
    if (color != CandyColor::NONE) {
        board.getAliveCandies(
            [color](Cell* cell, CandySprite* piece) {
                return piece->getColor() == color && piece->isMatchable() && piece->isStanding() &&
                       cell->_explodeLock <= 0;
            },
            pieces, true);
    }
    const int count = pieces.count;
    for (int k = 0; k < count - 1; ++k) {
        const int i = pro::Math::random(count);
        const int j = pro::Math::random(count);
        CandySprite* swap = pieces[i];
        pieces[i] = pieces[j];
        pieces[j] = swap;
    }

    BoardHost* host = hostOf(board);
    const sugar::Vec2 from = cellPoint(board, square);
    const float step = count > 0 ? kBeamSpreadSeconds / static_cast<float>(count) : 0.0f;
    const bool converting = convertsTargets(function);
    Board* onBoard = &board;
    for (int i = 0; i < count; ++i) {
        auto target = std::make_shared<SweepTarget>();
        target->square = pieces[i]->getPos();
        target->piece = pieces[i];
        if (host) {
            target->beam = candy_assets::loadLayout(kBeamEffect, nullptr);
            // The beam's length runs along its x axis, turned to point at the target.
            const float rotation = pro::Math::getRotation(from, cellPoint(board, target->square)) - 90.0f;
            if (target->beam) host->showNodeEffect(target->beam.get(), from, rotation, 1.0f, nullptr, 0);
        }
        const float reachAt = step * static_cast<float>(i) + kFirstBeamSeconds;
        const float takeAt = reachAt + kBeamTravelSeconds + 2.0f * kBeamWaitSeconds +
                             step * static_cast<float>(count - i) + (converting ? step * static_cast<float>(i) : 0.0f);
        afterSeconds(board, reachAt, [onBoard, target, from, color, function, uid, onTile] {
            reachTarget(*onBoard, *target, from, color, function, uid, onTile);
        });
        afterSeconds(board, takeAt, [onBoard, target, uid, onTile] { takeTarget(*onBoard, *target, uid, onTile); });
    }

    pro::playEffect(kSoundRainbow);
    sugar::RefPtr<sugar::Node> picture;
    if (host && (picture = candy_assets::loadLayout(kRainbowEffect, nullptr))) {
        host->showNodeEffect(picture.get(), from, 0.0f, kRainbowEffectScale, nullptr, 0);
        playOnce(picture.get(), std::string(), nullptr);
    }
    ++board._busyCount;
    afterSeconds(board, kColorSweepSeconds, [onBoard, picture] {
        --onBoard->_busyCount;
        if (picture) picture->removeFromParent(true);
        pro::playEffect(kSoundColorSweepEnd);
    });
}

void destroyBigRainbow(Board& board, const IntVec2& square, const CandySprite* rainbow, int uid, bool onTile) {
    pro::playEffect(kSoundRainbow);
    if (BoardHost* host = hostOf(board)) {
        if (sugar::Node* top = host->getTopNode()) {
            sugar::RefPtr<sugar::LayerColor> dark =
                sugar::LayerColor::create(sugar::Color4B(0, 0, 0, kDarkLayerOpacity), kScreenWidth, kScreenHeight);
            if (dark) {
                dark->setPosition(top->convertToNodeSpace(sugar::Vec2::ZERO));  // over the whole screen
                top->addChild(dark, -1);
                dark->runAction(sugar::Sequence::create(sugar::DelayTime::create(kDarkLayerSeconds),
                                                        sugar::RemoveSelf::create()));
            }
        }
        host->showEffect(kBoardSweepEffect, cellPoint(board, square), 1.0f);
    }
    ++board._busyCount;
    Board* onBoard = &board;
    afterSeconds(board, kBoardSweepSeconds, [onBoard] {
        --onBoard->_busyCount;
        pro::playEffect(kSoundBoardSweepEnd);
    });

    pro::List<CandySprite*> pieces;
    board.getAliveCandies(
        [rainbow](Cell*, CandySprite* piece) { return piece != rainbow && piece->isExplodable() && piece->isStanding(); },
        pieces, true);
    for (CandySprite* piece : pieces) {
        const float dRow = static_cast<float>(piece->getRow() - square.x);
        const float dCol = static_cast<float>(piece->getCol() - square.y);
        const float distance = std::sqrt(dRow * dRow + dCol * dCol);
        piece->destroyDelay(kBoardSweepSeconds + kBoardSweepDistanceSeconds * distance, uid, REASON_RAINBOW,
                            kAreaHitScore, onTile, CandyColor::NONE);
    }
}

}  // namespace effects
