/*
 * Counts a bomb's turns down and ends the attempt at zero. updateTime lowers the count in the
 * piece's kind and updateText shows it; at zero a bang effect holds the board busy until its
 * callback sets the level's end flag. A bomb destroyed by a hit takes the separate path of
 * destroyByFunction.
 */
#include "candy/kinds/TimebombCandySprite.h"

#include <string>

#include "board/Board.h"
#include "board/BoardHost.h"
#include "candy/effects/EffectSupport.h"
#include "candy/effects/PieceBurst.h"
#include "candy/kinds/ImageParts.h"
#include "engine/core/Label.h"
#include "level/Level.h"
#include "pro/SoundEffects.h"

namespace {

const char* const kBangEffect = "effect/timeBomb_bang.csb";

}  // namespace

bool TimebombCandySprite::isMatchable() const { return true; }

bool TimebombCandySprite::isMovable() const { return true; }

bool TimebombCandySprite::isEffectiveToNeighbors() const { return true; }

void TimebombCandySprite::updateImage() {
    CandySprite::updateImage();
    if (auto* label = dynamic_cast<sugar::Label*>(findImagePart(getImage(), {"lbl"}))) {
        label->setString(std::to_string(getExtra()));
    }
}

bool TimebombCandySprite::updateTime() {
    // With 2 turns left, the first call shows 1 and returns true, the next shows 0, starts the
    // bang and returns false. Later calls skip the tick, so the bang is not started again.
    if (_kind.extra > 0) {
        --_kind.extra;
        updateText();
    }
    return _kind.extra > 0;
}

void TimebombCandySprite::updateText() {
    pro::playEffect(pro::SOUND_BREAK_TIME_BOMB);
    if (auto* label = dynamic_cast<sugar::Label*>(findImagePart(getImage(), {"lbl"}))) {
        label->setString(std::to_string(getExtra()));
    }
    if (_kind.extra != 0 || !_board) return;
    // The bang holds the board; when it has played the attempt is lost, even if pieces are
    // still falling: nothing the board does can save it any more.
    Board* board = _board;
    ++board->_busyCount;
    // Captures the board and not the bomb, so the callback does not need the bomb to be still
    // there. It pays back the busy count taken above.
    auto lose = [board] {
        --board->_busyCount;
        if (board->_level) board->_level->isEnded = true;
    };
    BoardHost* host = effects::hostOf(*board);
    // Without a host there is no effect to call back, so the attempt is lost at once and the busy
    // count is released here.
    if (!host) {
        lose();
        return;
    }
    host->showEffect(kBangEffect, std::string(), effects::cellPoint(*board, getPos()), 0.0f, 1.0f,
                     [lose](sugar::Node*) { lose(); });
}

float TimebombCandySprite::destroyByFunction(int, ExplosionReason, bool hasTarget, bool, CandyColor) {
    pro::playEffect(pro::SOUND_BREAK_TIME_BOMB);
    effects::showPieceBurst(*this, hasTarget);
    return effects::kPieceBurstSeconds;
}
