// MatchGameLayer: the piece factories through which every piece is put on a board, the effects
// and score labels the board and its pieces show, and the scene's services they reach through
// the layer.
#include <string>

#include "board/Board.h"
#include "candy/CandySprite.h"
#include "candy/SpawnManager.h"
#include "engine/core/CompositeActions.h"
#include "engine/core/EaseActions.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Label.h"
#include "engine/core/LayoutNode.h"
#include "level/CandyColor.h"
#include "level/Level.h"
#include "play/GameSceneHost.h"
#include "play/MatchGameLayer.h"

namespace {

constexpr int kBombDepthBonus = 10;  // a bomb's blast shows above the pieces around it
constexpr float kLabelRiseSeconds = 1.0f;
constexpr float kLabelHoldSeconds = 0.5f;
constexpr float kLabelFadeSeconds = 0.5f;

bool endsWith(const std::string& text, const char* suffix) {
    const std::string tail(suffix);
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

// ---- Piece factories ---------------------------------------------------------------------

// A piece further down the board is drawn beneath the pieces above it.
int MatchGameLayer::depthOf(const Board* board, int row) { return board->minRow + board->rowCount - 1 - row; }

void MatchGameLayer::placeOnSpan(CandySprite* candy, const Board* board, int row, int col) const {
    const pro::IntVec2 span = candy->getCandySize();
    candy->setPosition(getCellPos(board, static_cast<float>(row) + static_cast<float>(span.x - 1) * 0.5f,
                                  static_cast<float>(col) + static_cast<float>(span.y - 1) * 0.5f));
}

CandySprite* MatchGameLayer::addNewCandy(int row, int col, const CandyKind& kind, Board* board) {
    if (!board) return nullptr;
    CandySprite* candy = spawnManager->spawnCandySprite(kind, board);
    if (!candy) return nullptr;
    placeOnSpan(candy, board, row, col);
    candy->setScale(candyScale);
    candyLayer->addChild(candy, depthOf(board, row) + (kind.type == CandyType::BOMB ? kBombDepthBonus : 0));
    board->setCandy(row, col, candy);
    candy->setRowCol(row, col);
    if (level) level->set_specialElem(kind.type);
    candy->onEnterBoard(board);
    return candy;
}

CandySprite* MatchGameLayer::addChildCandy(int row, int col, CandySprite* candy, Board* board) {
    if (!candy || !board) return nullptr;
    placeOnSpan(candy, board, row, col);
    candy->setScale(candyScale);
    candyLayer->addChild(candy, depthOf(board, row) + (candy->getType() == CandyType::BOMB ? kBombDepthBonus : 0));
    candy->onEnterBoard(board);
    return candy;
}

CandySprite* MatchGameLayer::addNewBottomCandy(int row, int col, const CandyKind& kind, Board* board) {
    if (!board) return nullptr;
    CandySprite* candy = spawnManager->spawnCandySprite(kind, board);
    if (!candy) return nullptr;
    candy->setPosition(getCellPos(board, static_cast<float>(row), static_cast<float>(col)));
    candy->setScale(candyScale);
    bottomLayer->addChild(candy, depthOf(board, row));
    board->setBottomCandy(row, col, candy);
    candy->setRowCol(row, col);
    candy->onEnterBoard(board);
    return candy;
}

CandySprite* MatchGameLayer::addNewTopCandy(int row, int col, const CandyKind& kind, Board* board) {
    if (!board) return nullptr;
    CandySprite* candy = spawnManager->spawnCandySprite(kind, board);
    if (!candy) return nullptr;
    candy->setPosition(getCellPos(board, static_cast<float>(row), static_cast<float>(col)));
    candy->setScale(candyScale);
    topLayer->addChild(candy, depthOf(board, row));
    if (pro::List<CandySprite*>* tops = board->getTopCandies(row, col)) tops->add(candy);
    candy->setRowCol(row, col);
    candy->onEnterBoard(board);
    return candy;
}

CandySprite* MatchGameLayer::addTopCandy(CandySprite* candy, Board* board) {
    if (!candy || !board) return nullptr;
    // Moved between layers without clean-up: the piece keeps its running actions.
    candy->retain();
    candy->removeFromParent(false);
    candy->setPosition(getCellPos(board, static_cast<float>(candy->getRow()), static_cast<float>(candy->getCol())));
    topLayer->addChild(candy, depthOf(board, candy->getRow()));
    candy->release();
    candy->onEnterBoard(board);
    return candy;
}

CandySprite* MatchGameLayer::addNewGroundCandy(int row, int col, const CandyKind& kind, Board* board) {
    if (!board) return nullptr;
    CandySprite* candy = spawnManager->spawnCandySprite(kind, board);
    if (!candy) return nullptr;
    placeOnSpan(candy, board, row, col);
    candy->setScale(candyScale);
    groundLayer->addChild(candy, depthOf(board, row));
    board->setGroundCandy(row, col, candy);
    candy->setRowCol(row, col);
    candy->onEnterBoard(board);
    return candy;
}

// ---- Score labels ------------------------------------------------------------------------

void MatchGameLayer::showScoreLabel(int points, const sugar::Vec2& point, CandyColor color) {
    if (points < 1) return;
    if (level) level->addScore(points);
    sugar::Label* label = spawnManager->spawnScoreLabel(points, color);
    if (!label) return;
    const CandyTint tint = getCandyTint(color);
    label->setColor(sugar::Color3B(tint.r, tint.g, tint.b));
    label->setPosition(point);
    scoreLabelLayer->addChild(label);
    SpawnManager* pool = spawnManager;
    label->runAction(sugar::Sequence::create(
        sugar::Spawn::create(
            sugar::EaseSineOut::create(sugar::MoveBy::create(kLabelRiseSeconds, sugar::Vec2(0.0f, cellSize.height))),
            sugar::Sequence::create(sugar::DelayTime::create(kLabelHoldSeconds), sugar::FadeOut::create(kLabelFadeSeconds))),
        sugar::CallFunc::create([pool, label] { pool->returnScoreLabel(label); })));
}

// ---- Effects -----------------------------------------------------------------------------

// The node of an effect file, playing once; onEnd runs at its end and the node then leaves its
// parent. A layout (".csb") plays the named animation when its timeline has it, else the whole
// timeline. A skeletal effect (".json"), or a layout that cannot be loaded, has no picture here:
// its node ends on the next frame, so the game goes on as if it had played.
sugar::RefPtr<sugar::Node> MatchGameLayer::createEffectNode(const std::string& file, const std::string& animation,
                                                            const std::function<void(sugar::Node*)>& onEnd) {
    sugar::RefPtr<sugar::LayoutNode> layout = endsWith(file, ".csb") ? sugar::LayoutNode::create(file) : nullptr;
    sugar::RefPtr<sugar::Node> node = layout ? sugar::RefPtr<sugar::Node>(layout) : sugar::Node::create();
    node->setName(file);
    sugar::Node* raw = node.get();
    auto finish = [raw, onEnd] {
        sugar::RefPtr<sugar::Node> keep(raw);  // alive through the callback and the removal
        if (onEnd) onEnd(raw);
        raw->removeFromParent(true);
    };
    if (layout) {
        if (animation.empty() || !layout->playAnimation(animation, false, finish)) layout->playWholeTimeline(false, finish);
    } else {
        node->scheduleOnce([finish](float) { finish(); }, 0.0f, "effect_end");
    }
    return node;
}

void MatchGameLayer::placeEffectNode(sugar::Node* parent, sugar::Node* node, const sugar::Vec2& point, float rotation,
                                     float scale, sugar::Action* action, int z) {
    if (!node || !parent) return;
    node->setPosition(point);
    node->setRotation(rotation);
    node->setScale(candyScale * scale);
    parent->addChild(node, z);
    if (action) node->runAction(action);
}

sugar::Node* MatchGameLayer::showEffect(const std::string& file, const std::string& animation, const sugar::Vec2& point,
                                        float rotation, float scale, const std::function<void(sugar::Node*)>& onCreated,
                                        const std::function<void(sugar::Node*)>& onEnd, int z) {
    sugar::RefPtr<sugar::Node> node = createEffectNode(file, animation, onEnd);
    placeEffectNode(effectLayer.get(), node.get(), point, rotation, scale, nullptr, z);
    if (onCreated) onCreated(node.get());
    return node.get();
}

void MatchGameLayer::showNodeEffect(sugar::Node* node, const sugar::Vec2& point, float rotation, float scale,
                                    sugar::Action* action, int z) {
    placeEffectNode(effectLayer.get(), node, point, rotation, scale, action, z);
}

void MatchGameLayer::showBelowEffect(sugar::Node* node, const sugar::Vec2& point, float rotation, float scale,
                                     sugar::Action* action, int z) {
    placeEffectNode(belowEffectLayer.get(), node, point, rotation, scale, action, z);
}

void MatchGameLayer::showStaticEffect(const std::string& file, const std::string& animation,
                                      const std::function<void(sugar::Node*)>& onEnd) {
    // Full-screen effects are laid out from the screen's bottom-left corner.
    staticEffectLayer->setPosition(convertToNodeSpace(sugar::Vec2::ZERO));
    sugar::RefPtr<sugar::Node> node = createEffectNode(file, animation, onEnd);
    staticEffectLayer->addChild(node);
}

// ---- Services of the scene ---------------------------------------------------------------

sugar::Node* MatchGameLayer::getSceneNode() { return sceneEffects.get(); }

sugar::Vec2 MatchGameLayer::getCharacterPos() const { return scene ? scene->getCharacterPos() : sugar::Vec2::ZERO; }

void MatchGameLayer::onPlusBonusCoin(int count) {
    if (scene) scene->onPlusBonusCoin(count);
}

bool MatchGameLayer::getTargetIconRect(int index, sugar::Vec2& worldPos, sugar::Size& size) const {
    return scene && scene->getTargetIconRect(index, worldPos, size);
}
