#include "candy/effects/PlaneFlight.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "board/Board.h"
#include "board/BoardHost.h"
#include "board/Cell.h"
#include "candy/CandyList.h"
#include "candy/CandySprite.h"
#include "candy/SpawnManager.h"
#include "candy/effects/AreaHit.h"
#include "candy/effects/BombBlast.h"
#include "candy/effects/EffectSupport.h"
#include "candy/effects/LineSweep.h"
#include "candy/effects/PlaneTarget.h"
#include "candy/kinds/ImageParts.h"
#include "engine/core/CompositeActions.h"
#include "engine/core/InstantActions.h"
#include "engine/core/LayoutNode.h"
#include "level/Level.h"
#include "pro/BezierToEx.h"
#include "pro/Math.h"
#include "pro/SoundEffects.h"

namespace effects {

namespace {

using pro::IntVec2;

constexpr float kTakeOffHitSeconds = 0.8f;
constexpr float kBigPlaneHitSeconds = 0.5f;
constexpr int kBigPlaneFlights = 3;
constexpr int kDoublePlanesItem = 3;  // the start item that sends every plane twice
// Flight curve: short and long flights bend differently; the duration grows with the distance
// in cells, from 1 s to 2 s.
constexpr float kShortFlightCells = 2.5f;
constexpr float kLongFlightCells = 6.5f;
constexpr float kSqrt145 = 12.0415945f;  // the nearest single-precision value
constexpr float kMinFlightSeconds = 1.0f;
constexpr float kMaxFlightSeconds = 2.0f;
const char* const kTakeOffEffect = "effect/explode_plane_%d.csb";
const char* const kBigPlaneEffect = "effect/explode_bigplane.csb";
const char* const kLandingEffect = "effect/explode_by_plane.csb";
const char* const kPlaneFrame = "images/plist/img_candy/plane%d.png";  // numbered by the colour itself
const char* const kLaunchPoint = "plane_flying%d";

// The four squares around a plane, each hit from the side that faces the plane.
struct SideHit {
    int dRow, dCol;
    int side;  // pro::TDirection bits
};
constexpr SideHit kTakeOffHits[] = {{-1, 0, 4}, {0, -1, 8}, {1, 0, 1}, {0, 1, 2}};
// The eight squares around a big plane: every side but the one turned away from the plane,
// corners from the two sides that face it.
constexpr SideHit kBigPlaneHits[] = {{-1, -1, 12}, {-1, 0, 14}, {-1, 1, 6}, {0, -1, 13},
                                     {0, 1, 7},    {1, -1, 9},  {1, 0, 11}, {1, 1, 3}};

// A paper plane on its way: a holder on the layer's top node that carries the pooled picture and
// the square it heads for. The square counts as targeted exactly while the holder flies: it is
// given back on landing, and also when the holder is taken off the screen before it lands (the
// level left mid-flight), so that no square stays targeted for the planes of a later attempt.
class FlyingPlane : public sugar::Node {
public:
    ~FlyingPlane() override {
        releaseTarget();
        returnPicture();
    }

    void carry(sugar::Node* picture) {
        if (!picture) return;
        picture_ = picture;
        picture->setPosition(sugar::Vec2::ZERO);
        picture->setRotation(0.0f);
        picture->setScale(1.0f);
        addChild(picture);
    }

    void hold(const IntVec2& square) {
        releaseTarget();
        target_ = square;
        holding_ = true;
        getTargetedSquares().add(square);
    }

    void releaseTarget() {
        if (!holding_) return;
        holding_ = false;
        getTargetedSquares().remove(target_);
    }

    // The flight is over: the square is free again, the picture goes back to its pool and the
    // holder leaves the screen.
    void finish() {
        releaseTarget();
        returnPicture();
        removeFromParent(true);
    }

    void cleanup() override {
        sugar::Node::cleanup();
        releaseTarget();
        returnPicture();
    }

private:
    void returnPicture() {
        sugar::Node* picture = picture_;
        picture_ = nullptr;
        if (picture) SpawnManager::getInstance()->returnEffect(picture);
    }

    sugar::Node* picture_ = nullptr;  // pooled: the pool holds its reference
    IntVec2 target_;
    bool holding_ = false;
};

float normalizeTurn(float degrees) {
    float turn = std::fmod(degrees, 360.0f);
    if (turn > 180.0f) turn -= 360.0f;
    if (turn <= -180.0f) turn += 360.0f;
    return turn;
}

// The plane has landed on `target`: the piece there and the floor are hit, then the line or the
// blast the plane carries goes off from there, in the colour of the piece it hit.
void land(FlyingPlane& plane, Board& board, BoardHost& host, const IntVec2& target, int uid, int function,
          bool onTile) {
    pro::playEffect(pro::SOUND_PAPER_PLANE_HIT);
    host.showEffect(kLandingEffect, std::string(), cellPoint(board, target), 0.0f, kPlaneScale, nullptr);
    CandySprite* piece = board.getCandy(target);
    const CandyColor color = piece && isPieceColor(piece->getColor()) ? piece->getColor() : CandyColor(1);
    if (piece && piece->isStanding()) piece->destroy(uid, REASON_EFFECT, kAreaHitScore, onTile, CandyColor::NONE);
    Cell* cell = board.getCell(target);
    if (cell && cell->enabled) cell->destroyBottom(uid, onTile);
    switch (function) {
    case FUNCTION_CLEAR_ROW: destroyHorizontally(board, target.x, target.y, color, uid, REASON_EFFECT, onTile); break;
    case FUNCTION_CLEAR_COLUMN: destroyVertically(board, target.x, target.y, color, uid, REASON_EFFECT, onTile); break;
    case FUNCTION_BOMB: destroyBomb(board, target, uid, REASON_EFFECT, onTile); break;
    default: break;
    }
    --host.inFlightCount;
    plane.finish();
}

// Planes leave from the launch point named in the take-off picture (or from the picture itself
// when it has no such part), one or, with the doubling start item, two of them.
void takeOff(Board& board, sugar::Node* picture, const std::string& launchPoint, CandyColor color, int function,
             bool onTile) {
    sugar::Node* from = picture ? sugar::findChildByNameRecursive(picture, launchPoint) : nullptr;
    if (!from) from = picture;
    if (!from) return;
    const sugar::Node* parent = from->getParent();
    const sugar::Vec2 world = parent ? parent->convertToWorldSpace(from->getPosition()) : from->getPosition();
    const float rotation = worldRotationOf(from);
    const bool doubled = board._level && board._level->itemFlags[kDoublePlanesItem];
    for (int k = 0; k < (doubled ? 2 : 1); ++k) {
        if (sugar::Node* plane = prepareFlyingPlane(board, color, world, rotation))
            flyToHitTarget(plane, board, CandyList::generateUid(), function, onTile);
    }
}

void hitAround(Board& board, const IntVec2& square, const SideHit* hits, int count, float delaySeconds, int uid,
               bool onTile) {
    for (int i = 0; i < count; ++i) {
        hitSquare(board, square.x + hits[i].dRow, square.y + hits[i].dCol, delaySeconds, uid, REASON_EFFECT, onTile,
                  static_cast<pro::TDirection>(hits[i].side));
    }
}

}  // namespace

void destroyPlane(Board& board, const IntVec2& square, CandyColor color, int uid, int function, bool onTile) {
    BoardHost* host = hostOf(board);
    if (host) ++host->inFlightCount;  // the take-off keeps the turn open until the planes are away
    pro::playEffect(pro::SOUND_BREAK_BLOCK);
    hitAround(board, square, kTakeOffHits, 4, kTakeOffHitSeconds, uid, onTile);
    if (!host) return;
    Board* target = &board;
    host->showEffect(formatWithNumber(kTakeOffEffect, colorIndex(color)), std::string(), cellPoint(board, square),
                     0.0f, kPlaneScale, nullptr,
                     [target, host, color, function, onTile](sugar::Node* picture) {
                         takeOff(*target, picture, formatWithNumber(kLaunchPoint, 1), color, function, onTile);
                         --host->inFlightCount;
                     },
                     0);
}

void destroyBigPlane(Board& board, const IntVec2& square, CandyColor color, int uid, bool onTile) {
    BoardHost* host = hostOf(board);
    if (host) ++host->inFlightCount;
    pro::playEffect(pro::SOUND_BREAK_LINE);
    hitAround(board, square, kBigPlaneHits, 8, kBigPlaneHitSeconds, uid, onTile);
    if (!host) return;
    const std::string frame = formatWithNumber(kPlaneFrame, toInt(color));
    Board* target = &board;
    host->showEffect(
        kBigPlaneEffect, std::string(), cellPoint(board, square), 0.0f, kPlaneScale,
        [frame](sugar::Node* picture) {
            setNamedFrame(picture, "body", frame);
            for (int i = 1; i <= kBigPlaneFlights; ++i) {
                setNamedFrame(picture, formatWithNumber("plane%d", i), frame);
                setNamedFrame(picture, formatWithNumber(kLaunchPoint, i), frame);
            }
        },
        [target, host, color, onTile](sugar::Node* picture) {
            for (int i = 1; i <= kBigPlaneFlights; ++i)
                takeOff(*target, picture, formatWithNumber(kLaunchPoint, i), color, FUNCTION_DEFAULT, onTile);
            --host->inFlightCount;
        },
        0);
}

sugar::Node* prepareFlyingPlane(Board& board, CandyColor color, const sugar::Vec2& worldPos, float worldRotation) {
    BoardHost* host = hostOf(board);
    sugar::Node* top = host ? host->getTopNode() : nullptr;
    if (!top) return nullptr;
    sugar::RefPtr<FlyingPlane> plane = sugar::make<FlyingPlane>();
    if (sugar::Node* picture = SpawnManager::getInstance()->spawnEffect(EFFECT_PLANE_FLYING, color)) {
        setPartFrame(picture, {"body"}, formatWithNumber(kPlaneFrame, toInt(color)));
        plane->carry(picture);
    }
    // The same size as the plane of the take-off picture, which the host scales like a piece.
    plane->setScale(host->getCandyScale() * kPlaneScale);
    plane->setPosition(top->convertToNodeSpace(worldPos));
    plane->setRotation(worldRotation - worldRotationOf(top));
    top->addChild(plane);
    return plane.get();
}

void flyToHitTarget(sugar::Node* node, Board& board, int uid, int function, bool onTile) {
    auto* plane = dynamic_cast<FlyingPlane*>(node);
    if (!plane) return;
    BoardHost* host = hostOf(board);
    const IntVec2 target = findTarget(board, onTile);
    if (!host || target == IntVec2::MINUS_ONE) {
        // Nowhere to land: the plane simply goes, and nothing is hit.
        plane->finish();
        return;
    }
    plane->hold(target);
    ++host->inFlightCount;
    pro::playEffect(pro::SOUND_PAPER_PLANE_FLY);
    Board* onBoard = &board;
    plane->runAction(sugar::Sequence::create(
        makeFlyAnimation(plane, target, board),
        sugar::CallFunc::create([plane, onBoard, host, target, uid, function, onTile] {
            land(*plane, *onBoard, *host, target, uid, function, onTile);
        })));
}

sugar::RefPtr<sugar::FiniteTimeAction> makeFlyAnimation(sugar::Node* node, const IntVec2& target, Board& board) {
    const sugar::Node* parent = node ? node->getParent() : nullptr;
    if (!parent) return nullptr;
    const sugar::Vec2 start = node->getPosition();
    const sugar::Vec2 end = parent->convertToNodeSpace(board.getCellWorldPos(target));
    const float cell = board.getCellSize().width > 0.0f ? board.getCellSize().width : gMatchDefCellSize;
    const float distance = start.distance(end);
    const float heading = node->getRotation();
    const float turn = normalizeTurn(pro::Math::getRotation(start, end) - heading);

    float a = 0.0f;
    float b = 0.0f;
    if (distance < kShortFlightCells * cell) {
        a = pro::Math::random(3.0f, 4.0f);
        b = pro::Math::random(3.0f, 4.0f);
    } else if (distance > kLongFlightCells * cell) {
        a = pro::Math::random(2.0f, 3.0f);
        b = pro::Math::random(3.0f, 5.0f);
    } else {
        a = pro::Math::random(2.0f, 4.0f);
        b = pro::Math::random(2.0f, 4.0f);
    }
    // Out along the current heading, in over the side the plane turns to.
    sugar::BezierConfig curve;
    curve.controlPoint1 = start + pro::Math::getVector(heading) * (a * cell);
    curve.controlPoint2 = end + pro::Math::getVector(heading + (turn > 0.0f ? 90.0f : -90.0f)) * (b * cell);
    curve.endPosition = end;
    const float seconds = std::clamp(1.6f * (distance / cell) / kSqrt145, kMinFlightSeconds, kMaxFlightSeconds);
    return pro::BezierToEx::create(seconds, curve);
}

}  // namespace effects
