// Board fixture for the tests of the special pieces: a real board built headless from a level file
// under fixtures/fired, special pieces put on it as the board's conversions make them, and
// helpers to set a piece off and to read which squares an effect reached. The process-wide list
// of squares targeted by planes in flight must be empty between tests.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <utility>

#include "board/Board.h"
#include "board/Cell.h"
#include "candy/CandyList.h"
#include "candy/CandySprite.h"
#include "candy/effects/PlaneTarget.h"
#include "support/BoardFixture.h"

namespace special_test {

using pro::IntVec2;
using Squares = std::set<std::pair<int, int>>;

class SpecialFixture : public test_support::BoardFixture {
protected:
    void TearDown() override {
        // A flight still in the air when a test ends would leave its square behind.
        effects::getTargetedSquares().clear();
        test_support::BoardFixture::TearDown();
    }

    bool load(const std::string& name) { return loadBoard("fired/" + name); }

    // Replaces the piece on the square by a fresh special piece (standing at once), as a match
    // that forms one does.
    CandySprite* place(ConvertType type, CandyColor color, const IntVec2& square) {
        return board->convertCandy(square, color, type, 0, true, true);
    }

    // Sets a piece off with a function, as the board does with a piece of a group.
    static void fire(CandySprite* piece, int function, ExplosionReason reason = REASON_MATCH) {
        piece->setFunction(function);
        piece->destroy(CandyList::generateUid(), reason, 600, false, CandyColor::NONE);
    }

public:
    // Queries on the board, also for the checks of case tables.
    // Squares whose main piece has been hit since the board was loaded: empty now, or holding a
    // piece marked destroyed.
    Squares hitPieces() const {
        Squares out;
        forEnabled([&](int row, int col) {
            const CandySprite* piece = board->getCandy(row, col);
            if (!piece || piece->isDestroyed()) out.insert({row, col});
        });
        return out;
    }

    // Squares whose one-layer jelly floor is gone.
    Squares hitFloors() const {
        Squares out;
        forEnabled([&](int row, int col) {
            if (!board->getBottomCandy(row, col)) out.insert({row, col});
        });
        return out;
    }

    // The enabled squares that pass the test.
    Squares where(const std::function<bool(int row, int col)>& test) const {
        Squares out;
        forEnabled([&](int row, int col) {
            if (test(row, col)) out.insert({row, col});
        });
        return out;
    }

    int count(int sound) const {
        int n = 0;
        for (int s : sounds) n += s == sound;
        return n;
    }

    void forEnabled(const std::function<void(int, int)>& f) const {
        for (int row = 0; row < pro::kBoardRows; ++row) {
            for (int col = 0; col < pro::kBoardCols; ++col) {
                if (board->isCellEnabled(row, col)) f(row, col);
            }
        }
    }
};

}  // namespace special_test
