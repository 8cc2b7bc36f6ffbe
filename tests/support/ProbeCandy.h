// Probe pieces for tests of the piece base: a middle piece and a cover whose answers to the
// board's queries are set by the test, and which count how the protocol calls them. They enter
// a board like any piece and go back to the SpawnManager pool of their type when removed (the
// board fixture deletes pooled pieces at tear-down).
#pragma once

#include <vector>

#include "board/Board.h"
#include "board/BoardHost.h"
#include "candy/CandySprite.h"
#include "candy/TopCandySprite.h"
#include "engine/core/Ref.h"

namespace test_support {

class ProbeCandy : public CandySprite {
public:
    // A new probe of the kind, holding the one reference a pooled piece holds.
    static ProbeCandy* create(const CandyKind& kind, Board* board) {
        ProbeCandy* probe = sugar::make<ProbeCandy>().detach();
        probe->initWithKind(kind, board);
        return probe;
    }

    bool isExplodable() const override { return explodable; }
    bool isMatchable() const override { return true; }
    bool isMovable() const override { return true; }
    bool isExplodableByNeighbor(CandyColor color) const override {
        return reactsToAnyNeighbor || (reactsTo != CandyColor::NONE && color == reactsTo);
    }
    bool isEffectiveToNeighbors() const override { return effectiveToNeighbors; }
    bool isBottomCoverable() const override { return shieldsFloor; }
    float destroyByFunction(int uid, ExplosionReason reason, bool hasTargetIn, bool onTileIn,
                            CandyColor color) override {
        ++functionCalls;
        if (hitLog) hitLog->push_back(this);
        lastUid = uid;
        lastReason = reason;
        hasTarget = hasTargetIn;
        onTile = onTileIn;
        lastColor = color;
        return survive ? -1.0f : removalDelay;
    }
    void onAfterDestroy() override { ++afterDestroyCalls; }

    // Answers.
    bool explodable = true;
    bool reactsToAnyNeighbor = false;
    CandyColor reactsTo = CandyColor::NONE;
    bool effectiveToNeighbors = false;
    bool shieldsFloor = false;
    bool survive = false;
    float removalDelay = 0.1f;
    std::vector<const ProbeCandy*>* hitLog = nullptr;  // every reaction is appended, in order
    // What the protocol did.
    int functionCalls = 0;
    int lastUid = -1;
    ExplosionReason lastReason = REASON_MATCH;
    bool hasTarget = false;
    bool onTile = false;
    CandyColor lastColor = CandyColor::NONE;
    int afterDestroyCalls = 0;
};

class ProbeCover : public TopCandySprite {
public:
    static ProbeCover* create(const CandyKind& kind, Board* board) {
        ProbeCover* probe = sugar::make<ProbeCover>().detach();
        probe->initWithKind(kind, board);
        return probe;
    }

    bool isExplodableByNeighbor(CandyColor) const override { return reactsToNeighbors; }
    bool isBottomCoverable() const override { return shieldsFloor; }
    float destroyByFunction(int, ExplosionReason, bool, bool, CandyColor) override {
        ++hits;
        return CandySprite::destroyByFunction(0, REASON_MATCH, false, false, CandyColor::NONE);
    }
    void onAttach() override { ++attaches; }
    void onDetach() override { ++detaches; }

    bool reactsToNeighbors = false;
    bool shieldsFloor = false;
    int hits = 0;
    int attaches = 0;
    int detaches = 0;
};

// Puts a probe on the board at (row, col) in the layer its type belongs to, as the conveyor and
// the layer do: added to the host's node tree, registered by putOnBoard.
inline void placeProbe(Board& board, CandySprite* probe, int row, int col, sugar::Node* parent) {
    probe->setPosition(board.getCellPos(static_cast<float>(row), static_cast<float>(col)));
    parent->addChild(probe);
    probe->onEnterBoard(&board);
    probe->putOnBoard(row, col);
}

inline CandyKind kindOf(CandyType type, CandyColor color = CandyColor::NONE, int extra = 0) {
    CandyKind kind;
    kind.type = type;
    kind.color = color;
    kind.extra = extra;
    return kind;
}

}  // namespace test_support
