/*
 * Launches a plane when the piece is set off. The function picks the big plane or the flying
 * plane, which is handed the function, and the returned seconds differ accordingly.
 */
#include "candy/kinds/PlaneCandySprite.h"

#include "candy/effects/FiredStatistics.h"
#include "candy/effects/PlaneFlight.h"
#include "candy/kinds/ImageParts.h"
#include "level/LevelStatistics.h"

namespace {

constexpr float kTakeOffSeconds = 0.8f;
constexpr float kBigPlaneSeconds = 0.5f;

}  // namespace

bool PlaneCandySprite::isMatchable() const { return true; }

bool PlaneCandySprite::isMovable() const { return true; }

void PlaneCandySprite::updateImage() {
    // The shared refresh runs first, so the plane's own body frame is set last; colour 3 takes
    // plane3.png.
    CandySprite::updateImage();
    // The plane frames are numbered by the colour itself, 1-6.
    setPartFrame(getImage(), {"body", "body"},
                 formatWithNumber("images/plist/img_candy/plane%d.png", toInt(getColor())));
}

float PlaneCandySprite::destroyByFunction(int uid, ExplosionReason reason, bool, bool onTile, CandyColor) {
    Board* board = getBoard();
    if (!board || _function == FUNCTION_NONE) return 0.0f;
    // Only a plane set off by a match is counted here; one hit by a line or blast still flies,
    // uncounted.
    if (reason == REASON_MATCH) effects::countFired(board, LevelStatistics::ACTIVE_PLANE);
    if (_function == FUNCTION_BIG_PLANE) {
        effects::destroyBigPlane(*board, getPos(), getColor(), uid, onTile);
        return kBigPlaneSeconds;
    }
    effects::destroyPlane(*board, getPos(), getColor(), uid, _function, onTile);
    return kTakeOffSeconds;
}
