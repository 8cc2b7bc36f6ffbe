/*
 * Keeps a list of padlock ids on each chain square and passes changes from square to square.
 * registerLock floods an id over joined neighbours at once; destroyChain removes it in the same
 * way but with a delayed action for each next square, and a square whose list becomes empty runs
 * breakChain. joinedNeighbor decides what is joined for both walks and for the pictures, and asks
 * the board afresh, while _fellows holds the result of the last search. Delayed steps and break
 * animations raise the layer's inFlightCount, and each rise must be matched by exactly one fall.
 */
#include "candy/kinds/ChainedCandySprite.h"

#include "board/Board.h"
#include "board/BoardHost.h"
#include "candy/CandyAssets.h"
#include "candy/CandyList.h"
#include "candy/kinds/ImageParts.h"
#include "candy/rules/CoverLocks.h"
#include "candy/rules/LinkNodes.h"
#include "engine/core/CompositeActions.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "pro/SoundEffects.h"

namespace {

constexpr piece_rules::CoverLocks kLocks{true, true, true};
constexpr float kLinkScale = 75.0f / 90.0f;
constexpr int kLinkZ = 1;

struct Side {
    int bit;
    int dRow;
    int dCol;
};
constexpr Side kSides[4] = {{ChainedCandySprite::kUp, -1, 0},
                            {ChainedCandySprite::kLeft, 0, -1},
                            {ChainedCandySprite::kDown, 1, 0},
                            {ChainedCandySprite::kRight, 0, 1}};

}  // namespace

sugar::RefPtr<ChainedCandySprite> ChainedCandySprite::create() {
    return sugar::makeInit<ChainedCandySprite>();
}

bool ChainedCandySprite::init() {
    if (!TopCandySprite::init()) return false;
    _locks.clear();
    return true;
}

bool ChainedCandySprite::initWithKind(const CandyKind& kind, Board* board) {
    _fellows = 0;
    _locks.clear();
    _pendingSteps = 0;
    piece_rules::dropLink(_linkLeft);
    piece_rules::dropLink(_linkUp);
    return TopCandySprite::initWithKind(kind, board);
}

bool ChainedCandySprite::isBottomCoverable() const { return true; }

// breakChain names CandySprite::destroy explicitly to get past this empty override.
void ChainedCandySprite::destroy(int, ExplosionReason, int, bool, CandyColor) {}

ChainedCandySprite* ChainedCandySprite::joinedNeighbor(int dRow, int dCol) const {
    if (!_board) return nullptr;
    auto* chain = dynamic_cast<ChainedCandySprite*>(_board->getTopmostCandy(_row + dRow, _col + dCol));
    // A dying chain no longer counts as joined, so a breaking square drops out of its neighbours'
    // next search.
    if (!chain || chain == this || !chain->isAlive() || chain->getGroup() != getGroup()) return nullptr;
    return chain;
}

int ChainedCandySprite::findFellows() const {
    int fellows = 0;
    for (const Side& side : kSides) {
        if (joinedNeighbor(side.dRow, side.dCol)) fellows |= side.bit;
    }
    return fellows;
}

void ChainedCandySprite::onEnterBoard(Board* board) {
    TopCandySprite::onEnterBoard(board);
    // The search comes before both drawing calls, which read _fellows.
    _fellows = findFellows();
    showShape();
    showLinks();
}

// A chain lies across ("x") when it runs on along its row and is not squeezed between chains
// above and below; where it could go either way the squares alternate like a chequerboard.
void ChainedCandySprite::showShape() {
    const bool up = (_fellows & kUp) != 0;
    const bool down = (_fellows & kDown) != 0;
    const bool left = (_fellows & kLeft) != 0;
    const bool right = (_fellows & kRight) != 0;
    // With neighbours above and on the left only, the chain at row 2, column 2 lies across (sum 4)
    // and the one at row 2, column 3 stands upright (sum 5). A chain with no neighbours stands
    // upright too.
    const bool across = !(up && down) && (left || right) &&
                        ((left && right) || !(up || down) || (_row + _col) % 2 == 0);
    if (sugar::Node* x = findImagePart(getImage(), {"x"})) x->setVisible(across);
    if (sugar::Node* y = findImagePart(getImage(), {"y"})) y->setVisible(!across);
}

void ChainedCandySprite::showLinks() {
    const float row = static_cast<float>(_row);
    const float col = static_cast<float>(_col);
    piece_rules::setLinkShown(*this, _linkLeft, {"effect/chain_link_h.csb", row, col - 0.5f, 0.0f, kLinkScale, kLinkZ},
                              (_fellows & kLeft) != 0);
    piece_rules::setLinkShown(*this, _linkUp, {"effect/chain_link_v.csb", row - 0.5f, col, 0.0f, kLinkScale, kLinkZ},
                              (_fellows & kUp) != 0);
}

void ChainedCandySprite::onAttach() { piece_rules::changeLocks(getCell(), kLocks, _kind.extra); }

void ChainedCandySprite::onDetach() { piece_rules::changeLocks(getCell(), kLocks, -_kind.extra); }

void ChainedCandySprite::onAfterDestroy() {
    // Delayed steps still waiting will not lower the counter themselves once the piece is gone, so
    // their share is taken off here.
    if (_pendingSteps > 0 && _board && _board->_layer) _board->_layer->inFlightCount -= _pendingSteps;
    _pendingSteps = 0;
    piece_rules::dropLink(_linkLeft);
    piece_rules::dropLink(_linkUp);
}

void ChainedCandySprite::registerLock(int id) {
    // This test ends the recursion, because the id is added before the walk goes on: in a 2 x 2
    // block it comes round to the first square, finds itself there and stops.
    if (_locks.contains(id)) return;
    _locks.add(id);
    // The id spreads along the joined chain, but not onto the squares other padlocks hold.
    for (const Side& side : kSides) {
        ChainedCandySprite* next = joinedNeighbor(side.dRow, side.dCol);
        const CandySprite* piece = next ? _board->getCandy(_row + side.dRow, _col + side.dCol) : nullptr;
        if (next && !(piece && piece->getType() == CandyType::PADLOCK)) next->registerLock(id);
    }
}

void ChainedCandySprite::destroyChain(float delaySeconds, int id) {
    BoardHost* host = _board ? _board->_layer : nullptr;
    if (host) ++host->inFlightCount;
    ++_pendingSteps;
    runAction(sugar::Sequence::create(sugar::DelayTime::create(delaySeconds), sugar::CallFunc::create([this, host, id] {
                                          // The step leaves _pendingSteps before its work starts,
                                          // so if the chain goes during that work onAfterDestroy
                                          // does not subtract it a second time.
                                          --_pendingSteps;
                                          if (host) --host->inFlightCount;
                                          destroyChain(id);
                                      })));
}

void ChainedCandySprite::destroyChain(int id) {
    // A step that comes back to a square without the id ends here. In a row of three opened at one
    // end, the squares act at 0, 0.05 and 0.1 s.
    if (!_locks.contains(id)) return;
    _locks.remove(id);
    // Neighbours may have broken since the last search, and a link to one of those must not be
    // kept.
    _fellows = findFellows();
    const bool stillHeld = !_locks.isEmpty();
    if (_linkLeft && _linkLeft->isVisible()) breakLinkOnSide(_linkLeft, stillHeld && (_fellows & kLeft) != 0);
    if (_linkUp && _linkUp->isVisible()) breakLinkOnSide(_linkUp, stillHeld && (_fellows & kUp) != 0);
    for (const Side& side : kSides) {
        if (ChainedCandySprite* next = joinedNeighbor(side.dRow, side.dCol)) next->destroyChain(kLinkStepSeconds, id);
    }
    if (!stillHeld) breakChain();
}

// A link that still joins two held chains only shakes; otherwise it breaks and goes.
void ChainedCandySprite::breakLinkOnSide(sugar::RefPtr<sugar::Node>& link, bool keep) {
    if (keep) {
        candy_assets::playAnimation(link.get(), "hit", false, nullptr);
        return;
    }
    sugar::RefPtr<sugar::Node> node = link;
    link = nullptr;
    sugar::Node* raw = node.get();
    if (!candy_assets::playAnimation(raw, "explode", false, [raw] { raw->removeFromParent(true); }))
        raw->removeFromParent(true);
}

void ChainedCandySprite::breakChain() {
    Board* board = _board;
    BoardHost* host = board ? board->_layer : nullptr;
    if (host) ++host->inFlightCount;
    setState(STATE_DYING);
    pro::playEffect(pro::SOUND_BREAK_ROPE);
    playAnim("explode", false, [this, host] {
        // The locks are lowered here, at the end of the animation, so the square's piece stays
        // held while the chain is seen breaking.
        piece_rules::changeLocks(getCell(), kLocks, -1);
        CandySprite::destroy(CandyList::getLastUid(), REASON_MATCH, 0, false, CandyColor::NONE);
        if (host) --host->inFlightCount;
    });
}
