// A headless host for real boards in tests: the match game layer's own BoardView (node tree,
// cell geometry of 75 x 75 design units times the board scale, piece factories, the enabling of
// a board with its spawn sources), so the board under test gets its pieces as in the game; this
// host only records what a test wants to see: score labels, effects, bonus coins.
// Header-only so that every test folder can use it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "board/Board.h"
#include "board/BoardHost.h"
#include "board/Cell.h"
#include "candy/CandySource.h"
#include "candy/CandySprite.h"
#include "candy/SpawnManager.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "level/Level.h"
#include "play/BoardView.h"

namespace test_support {

class TestBoardHost : public BoardHost {
public:
    struct ShownLabel {
        int points;
        sugar::Vec2 point;
        CandyColor color;
    };

    // Puts the view's node tree inside `scene` (the running scene of the headless driver).
    explicit TestBoardHost(sugar::Scene* scene, float boardScale = 1.0f) : _scene(scene) {
        _view.setBoardScale(boardScale);
        _layer = sugar::Node::create();
        _view.getBoardRoot()->setPosition(360.0f, 1000.0f);
        _layer->addChild(_view.getBoardRoot(), 0);
        _top = sugar::Node::create();
        _layer->addChild(_top, 20);
        if (_scene) _scene->addChild(_layer);
    }

    // The view hands back the pieces no board slot holds in its layers when it goes; pieces left
    // in the host's own node above the board go back here.
    ~TestBoardHost() override {
        const std::vector<sugar::Node*> children = _top->getChildren();
        for (sugar::Node* child : children) {
            auto* piece = dynamic_cast<CandySprite*>(child);
            if (!piece) continue;
            piece->retain();
            piece->removeFromParent(true);
            SpawnManager::getInstance()->returnCandySprite(piece);
            piece->release();
        }
        _layer->removeFromParent(true);
    }

    TestBoardHost(const TestBoardHost&) = delete;
    TestBoardHost& operator=(const TestBoardHost&) = delete;

    // ---- What the layer does when a board comes into play or leaves it, and on every frame.
    void enableBoard(Board* board, bool enable) { _view.enableBoard(board, enable); }
    void updateSources(float dt) { _view.updateSources(dt); }

    // ---- Piece factories: the layer's.
    CandySprite* addNewCandy(int row, int col, const CandyKind& kind, Board* board) override {
        return _view.addNewCandy(row, col, kind, board);
    }
    CandySprite* addChildCandy(int row, int col, CandySprite* candy, Board* board) override {
        return _view.addChildCandy(row, col, candy, board);
    }
    CandySprite* addNewBottomCandy(int row, int col, const CandyKind& kind, Board* board) override {
        return _view.addNewBottomCandy(row, col, kind, board);
    }
    CandySprite* addNewTopCandy(int row, int col, const CandyKind& kind, Board* board) override {
        return _view.addNewTopCandy(row, col, kind, board);
    }
    CandySprite* addTopCandy(CandySprite* candy, Board* board) override { return _view.addTopCandy(candy, board); }
    CandySprite* addNewGroundCandy(int row, int col, const CandyKind& kind, Board* board) override {
        return _view.addNewGroundCandy(row, col, kind, board);
    }

    // ---- Geometry and nodes: the layer's.
    sugar::Vec2 getCellPos(const Board* board, float row, float col) const override {
        return _view.getCellPos(board, row, col);
    }
    sugar::Vec2 getCellWorldPos(const Board* board, const pro::IntVec2& pos) const override {
        return _view.getCellWorldPos(board, pos);
    }
    sugar::Size getCellSize() const override { return _view.getCellSize(); }
    float getBoardScale() const override { return _view.getBoardScale(); }
    float getCandyScale() const override { return _view.getCandyScale(); }

    sugar::Node* getLayerNode() override { return _layer.get(); }
    sugar::Node* getCandyLayer() override { return _view.getCandyLayer(); }
    sugar::Node* getTopNode() override { return _top.get(); }
    sugar::Node* getStencilLayer() override { return _view.getStencilLayer(); }
    sugar::Node* getBoardLayerA() override { return _view.getBoardLayerA(); }
    sugar::Node* getBoardLayerB() override { return _view.getBoardLayerB(); }
    sugar::Node* getTopLayer() const { return _view.getTopLayer(); }
    sugar::Node* getEffectLayer() const { return _view.getEffectLayer(); }
    sugar::Node* getBelowEffectLayer() const { return _view.getBelowEffectLayer(); }
    sugar::Node* getBottomLayer() const { return _view.getBottomLayer(); }
    sugar::Node* getGroundLayer() const { return _view.getGroundLayer(); }

    // ---- Effects and labels: recorded; a layout effect "ends" on the next frame. ----
    void showScoreLabel(int points, const sugar::Vec2& point, CandyColor color) override {
        if (points < 1) return;
        labels.push_back({points, point, color});
        if (_level) _level->addScore(points);
    }
    sugar::Node* showEffect(const std::string& file, const std::string& animation, const sugar::Vec2& point,
                            float rotation, float scale, const std::function<void(sugar::Node*)>& onCreated,
                            const std::function<void(sugar::Node*)>& onEnd, int z) override {
        effects.push_back(animation.empty() ? file : file + "#" + animation);
        sugar::RefPtr<sugar::Node> node = sugar::Node::create();
        node->setName(file);
        node->setPosition(point);
        node->setRotation(rotation);
        node->setScale(getCandyScale() * scale);
        _view.getEffectLayer()->addChild(node, z);
        if (onCreated) onCreated(node.get());
        sugar::Node* raw = node.get();
        node->scheduleOnce(
            [raw, onEnd](float) {
                if (onEnd) onEnd(raw);
                raw->removeFromParent(true);
            },
            0.0f, "effect_end");
        return raw;
    }
    void showNodeEffect(sugar::Node* node, const sugar::Vec2& point, float rotation, float scale,
                        sugar::Action* action, int z) override {
        placeEffectNode(_view.getEffectLayer(), node, point, rotation, scale, action, z);
    }
    void showBelowEffect(sugar::Node* node, const sugar::Vec2& point, float rotation, float scale,
                         sugar::Action* action, int z) override {
        placeEffectNode(_view.getBelowEffectLayer(), node, point, rotation, scale, action, z);
    }
    void showStaticEffect(const std::string& file, const std::string& animation,
                          const std::function<void(sugar::Node*)>& onEnd) override {
        effects.push_back(animation.empty() ? file : file + "#" + animation);
        if (onEnd) _layer->scheduleOnce([this, onEnd](float) { onEnd(_layer.get()); }, 0.0f, "static_effect_end");
    }

    // ---- Play scene services. ----
    sugar::Node* getSceneNode() override { return _scene; }
    sugar::Vec2 getCharacterPos() const override { return characterPos; }
    void onPlusBonusCoin(int count) override {
        bonusCoins += count;
        if (_level) _level->bonusCoins += count;
    }
    bool getTargetIconRect(int index, sugar::Vec2& worldPos, sugar::Size& size) const override {
        if (index < 0 || index >= 4) return false;
        worldPos = sugar::Vec2(200.0f + 100.0f * static_cast<float>(index), 1200.0f);
        size = sugar::Size(50.0f, 50.0f);
        return true;
    }

    void setLevel(Level* level) { _level = level; }

    // What the board and its pieces asked for.
    std::vector<ShownLabel> labels;
    std::vector<std::string> effects;
    int bonusCoins = 0;
    sugar::Vec2 characterPos{100.0f, 100.0f};

private:
    void placeEffectNode(sugar::Node* parent, sugar::Node* node, const sugar::Vec2& point, float rotation,
                         float scale, sugar::Action* action, int z) {
        if (!node) return;
        node->setPosition(point);
        node->setRotation(rotation);
        node->setScale(getCandyScale() * scale);
        parent->addChild(node, z);
        if (action) node->runAction(action);
    }

    sugar::Scene* _scene = nullptr;
    Level* _level = nullptr;
    BoardView _view;
    sugar::RefPtr<sugar::Node> _layer;
    sugar::RefPtr<sugar::Node> _top;
};

}  // namespace test_support
