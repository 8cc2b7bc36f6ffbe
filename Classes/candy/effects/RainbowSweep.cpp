#include "candy/effects/RainbowSweep.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "board/Board.h"
#include "board/BoardHost.h"
#include "board/Cell.h"
#include "candy/CandyAssets.h"
#include "candy/CandySprite.h"
#include "candy/DelayedCall.h"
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

bool convertsTargets(int function) {
    return function == FUNCTION_CLEAR_ROW || function == FUNCTION_CLEAR_COLUMN || function == FUNCTION_BOMB ||
           function == FUNCTION_PLANE;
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

// The piece still stands where the sweep found it and nothing else has taken it meanwhile.
bool isStillThere(const Board& board, const CandySprite* piece, const IntVec2& square) {
    return board.getCandy(square) == piece && piece->isAlive();
}

// The hit that takes a target, run as the piece's own delayed action: a piece that leaves the
// board before (taken by something else, or replaced by its conversion) takes its pending
// actions with it, so the hit can never reach a piece that has gone back to its pool and come
// out again somewhere else.
void takeLater(CandySprite* piece, const IntVec2& square, Board* board, float seconds, int uid, bool onTile) {
    piece->runAction(DelayedCall::create(seconds, [piece, square, board, uid, onTile] {
        if (isStillThere(*board, piece, square)) piece->destroy(uid, REASON_RAINBOW, kAreaHitScore, onTile, CandyColor::NONE);
    }));
}

// The beam to one target: it points at the target, and when its turn comes it sends the trail
// there and stretches over the distance; it goes when its target is taken.
void showBeam(BoardHost& host, const sugar::Vec2& from, const sugar::Vec2& to, float reachSeconds,
              float takeSeconds) {
    sugar::RefPtr<sugar::Node> beam = candy_assets::loadLayout(kBeamEffect, nullptr);
    if (!beam) return;
    // The beam's length runs along its x axis.
    const float rotation = pro::Math::getRotation(from, to) - 90.0f;
    BoardHost* onHost = &host;
    sugar::Node* raw = beam.get();
    auto sendTrail = [onHost, from, to, rotation] {
        sugar::RefPtr<sugar::Node> trail = candy_assets::loadLayout(kTrailEffect, nullptr);
        if (!trail) return;
        onHost->showNodeEffect(
            trail.get(), from, rotation, kTrailScale,
            sugar::Sequence::create(sugar::MoveTo::create(kBeamTravelSeconds, to), sugar::RemoveSelf::create()).get(), 0);
    };
    host.showNodeEffect(raw, from, rotation, 1.0f, nullptr, 0);
    raw->runAction(sugar::Sequence::create(
        sugar::DelayTime::create(reachSeconds), sugar::CallFunc::create(sendTrail),
        sugar::Spawn::create(sugar::ScaleTo::create(kBeamTravelSeconds, from.distance(to) / kBeamDesignLength, raw->getScaleY()),
                             sugar::MoveTo::create(kBeamTravelSeconds, (from + to) * 0.5f)),
        sugar::DelayTime::create(std::max(0.0f, takeSeconds - reachSeconds - kBeamTravelSeconds)),
        sugar::RemoveSelf::create()));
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
        CandySprite* piece = pieces[i];
        const IntVec2 at = piece->getPos();
        const float reachAt = step * static_cast<float>(i) + kFirstBeamSeconds;
        const float takeAt = reachAt + kBeamTravelSeconds + 2.0f * kBeamWaitSeconds +
                             step * static_cast<float>(count - i) + (converting ? step * static_cast<float>(i) : 0.0f);
        if (host) showBeam(*host, from, cellPoint(board, at), reachAt, takeAt);
        if (!converting) {
            takeLater(piece, at, onBoard, takeAt, uid, onTile);
            continue;
        }
        // A target of a combination first becomes its special piece, hitting its floor; then the
        // new piece, not the old one (already back in its pool), is the one taken.
        piece->runAction(sugar::Sequence::create(
            sugar::DelayTime::create(reachAt),
            sugar::CallFunc::create([piece, at, onBoard, color, function, uid, onTile, rest = takeAt - reachAt] {
                // The conversion takes this piece, and this action with it, off the board: work
                // from copies from here on.
                Board* target = onBoard;
                const IntVec2 square = at;
                const int hitUid = uid;
                const bool tile = onTile;
                const float remaining = rest;
                if (!isStillThere(*target, piece, square)) return;
                if (Cell* cell = target->getCell(square); cell && cell->enabled) cell->destroyBottom(hitUid, tile);
                CandySprite* fresh = target->convertCandy(square, color, conversionFor(function), 0, false, false);
                if (fresh) takeLater(fresh, square, target, remaining, hitUid, tile);
            })));
    }

    pro::playEffect(pro::SOUND_BREAK_STAR);
    sugar::RefPtr<sugar::Node> picture;
    if (host && (picture = candy_assets::loadLayout(kRainbowEffect, nullptr))) {
        host->showNodeEffect(picture.get(), from, 0.0f, kRainbowEffectScale, nullptr, 0);
        playOnce(picture.get(), std::string(), nullptr);
    }
    ++board._busyCount;
    afterSeconds(board, kColorSweepSeconds, [onBoard, picture] {
        --onBoard->_busyCount;
        if (picture) picture->removeFromParent(true);
        pro::playEffect(pro::SOUND_BREAK_BOMB);
    });
}

void destroyBigRainbow(Board& board, const IntVec2& square, const CandySprite* rainbow, int uid, bool onTile) {
    pro::playEffect(pro::SOUND_BREAK_STAR);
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
        pro::playEffect(pro::SOUND_BREAK_BIG_STAR);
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
