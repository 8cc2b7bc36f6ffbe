// A headless host for real boards in tests: it implements BoardHost as the match game layer does
// (pieces created through SpawnManager and placed in the layer's node tree, cell geometry of
// 75 x 75 design units times the board scale, the enabling of a board with its spawn sources),
// and records what a test wants to see: score labels, effects, bonus coins. Header-only so that
// every test folder can use it.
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

namespace test_support {

class TestBoardHost : public BoardHost {
public:
    struct ShownLabel {
        int points;
        sugar::Vec2 point;
        CandyColor color;
    };

    // Builds the layer's node tree inside `scene` (the running scene of the headless driver).
    explicit TestBoardHost(sugar::Scene* scene, float boardScale = 1.0f) : _scene(scene), _boardScale(boardScale) {
        _layer = sugar::Node::create();
        _boardRoot = sugar::Node::create();
        _boardRoot->setPosition(360.0f, 1000.0f);
        _layer->addChild(_boardRoot, 0);
        for (int z = 0; z < kLayerCount; ++z) {
            _layers[z] = sugar::Node::create();
            _boardRoot->addChild(_layers[z], z);
        }
        _top = sugar::Node::create();
        _layer->addChild(_top, 20);
        if (_scene) _scene->addChild(_layer);
    }

    // Pieces still shown but held by no board slot (spawned and never moved in, taken off for a
    // move) go back to the pool, which owns every piece.
    ~TestBoardHost() override {
        for (CandySource* source : _sources) delete source;
        for (sugar::Node* layer : {layerAt(kCandy), layerAt(kTop), layerAt(kBottom), layerAt(kGround), _top.get()}) {
            const std::vector<sugar::Node*> children = layer->getChildren();
            for (sugar::Node* child : children) {
                auto* piece = dynamic_cast<CandySprite*>(child);
                if (!piece) continue;
                piece->retain();
                piece->removeFromParent(true);
                SpawnManager::getInstance()->returnCandySprite(piece);
                piece->release();
            }
        }
        _layer->removeFromParent(true);
    }

    TestBoardHost(const TestBoardHost&) = delete;
    TestBoardHost& operator=(const TestBoardHost&) = delete;

    // ---- What the layer does when a board comes into play or leaves it. ----
    void enableBoard(Board* board, bool enable) {
        for (int row = 0; row < pro::kBoardRows; ++row) {
            for (int col = 0; col < pro::kBoardCols; ++col) {
                Cell* cell = board->_cells[row][col];
                if (!cell) continue;
                if (enable) {
                    cell->onEnterBoard(board);
                    if (cell->_isSpawnCell && !cell->_source) {
                        cell->_source = new CandySource();
                        cell->_source->initWithCell(cell, board, board->_level);
                        _sources.push_back(cell->_source);
                    }
                } else {
                    cell->onExitBoard();
                    if (cell->_source) {
                        std::erase(_sources, cell->_source);
                        delete cell->_source;
                        cell->_source = nullptr;
                    }
                }
                forEachPieceOf(board, row, col, [board, enable](CandySprite* piece) {
                    if (enable) {
                        piece->onEnterBoard(board);
                    } else {
                        piece->onExitBoard();
                    }
                });
                if (!enable) {
                    // The covers leave with the board and go back to their pool, as in the layer.
                    pro::List<CandySprite*> tops = board->_tops[row][col];
                    board->_tops[row][col].clear();
                    for (CandySprite* top : tops) {
                        top->retain();
                        top->removeFromParent(true);
                        SpawnManager::getInstance()->returnCandySprite(top);
                        top->release();
                    }
                }
            }
        }
        board->_enabled = enable;
        board->_busyCount = enable ? 0 : board->_busyCount + 1;
    }

    // Advances every spawn source, as the layer's frame update does.
    void updateSources(float dt) {
        for (CandySource* source : _sources) source->update(dt);
    }
    const std::vector<CandySource*>& sources() const { return _sources; }

    // ---- Piece factories. ----
    CandySprite* addNewCandy(int row, int col, const CandyKind& kind, Board* board) override {
        CandySprite* candy = SpawnManager::getInstance()->spawnCandySprite(kind, board);
        if (!candy) return nullptr;
        placeOnSpan(candy, board, row, col);
        candy->setScale(getCandyScale());
        getCandyLayer()->addChild(candy, depthOf(board, row) + (kind.type == CandyType::BOMB ? 10 : 0));
        board->setCandy(row, col, candy);
        candy->setRowCol(row, col);
        if (board->_level) board->_level->set_specialElem(kind.type);
        candy->onEnterBoard(board);
        return candy;
    }

    CandySprite* addChildCandy(int row, int col, CandySprite* candy, Board* board) override {
        if (!candy) return nullptr;
        placeOnSpan(candy, board, row, col);
        candy->setScale(getCandyScale());
        getCandyLayer()->addChild(candy, depthOf(board, row) + (candy->getType() == CandyType::BOMB ? 10 : 0));
        candy->onEnterBoard(board);
        return candy;
    }

    CandySprite* addNewBottomCandy(int row, int col, const CandyKind& kind, Board* board) override {
        CandySprite* candy = SpawnManager::getInstance()->spawnCandySprite(kind, board);
        if (!candy) return nullptr;
        candy->setPosition(getCellPos(board, static_cast<float>(row), static_cast<float>(col)));
        candy->setScale(getCandyScale());
        layerAt(kBottom)->addChild(candy, depthOf(board, row));
        board->setBottomCandy(row, col, candy);
        candy->setRowCol(row, col);
        candy->onEnterBoard(board);
        return candy;
    }

    CandySprite* addNewTopCandy(int row, int col, const CandyKind& kind, Board* board) override {
        CandySprite* candy = SpawnManager::getInstance()->spawnCandySprite(kind, board);
        if (!candy) return nullptr;
        candy->setPosition(getCellPos(board, static_cast<float>(row), static_cast<float>(col)));
        candy->setScale(getCandyScale());
        layerAt(kTop)->addChild(candy, depthOf(board, row));
        if (pro::List<CandySprite*>* tops = board->getTopCandies(row, col)) tops->add(candy);
        candy->setRowCol(row, col);
        candy->onEnterBoard(board);
        return candy;
    }

    CandySprite* addTopCandy(CandySprite* candy, Board* board) override {
        if (!candy) return nullptr;
        candy->retain();
        candy->removeFromParent(false);
        candy->setPosition(
            getCellPos(board, static_cast<float>(candy->getRow()), static_cast<float>(candy->getCol())));
        layerAt(kTop)->addChild(candy, depthOf(board, candy->getRow()));
        candy->release();
        candy->onEnterBoard(board);
        return candy;
    }

    CandySprite* addNewGroundCandy(int row, int col, const CandyKind& kind, Board* board) override {
        CandySprite* candy = SpawnManager::getInstance()->spawnCandySprite(kind, board);
        if (!candy) return nullptr;
        placeOnSpan(candy, board, row, col);
        candy->setScale(getCandyScale());
        layerAt(kGround)->addChild(candy, depthOf(board, row));
        board->setGroundCandy(row, col, candy);
        candy->setRowCol(row, col);
        candy->onEnterBoard(board);
        return candy;
    }

    // ---- Geometry: each board of a level lies 13 rows below the previous one. ----
    sugar::Vec2 getCellPos(const Board* board, float row, float col) const override {
        const sugar::Size cell = getCellSize();
        const float boardIndex = board ? static_cast<float>(std::max(0, board->index)) : 0.0f;
        return sugar::Vec2(cell.width * col, -cell.height * (row + 13.0f * boardIndex));
    }
    sugar::Vec2 getCellWorldPos(const Board* board, const pro::IntVec2& pos) const override {
        return layerAt(kStencil)->convertToWorldSpace(
            getCellPos(board, static_cast<float>(pos.x), static_cast<float>(pos.y)));
    }
    sugar::Size getCellSize() const override {
        return sugar::Size(gMatchDefCellSize * _boardScale, gMatchDefCellSize * _boardScale);
    }
    float getBoardScale() const override { return _boardScale; }
    float getCandyScale() const override { return _boardScale * 1.04f; }

    // ---- Nodes. ----
    sugar::Node* getLayerNode() override { return _layer.get(); }
    sugar::Node* getCandyLayer() override { return layerAt(kCandy); }
    sugar::Node* getTopNode() override { return _top.get(); }
    sugar::Node* getStencilLayer() override { return layerAt(kStencil); }
    sugar::Node* getBoardLayerA() override { return layerAt(kBoardA); }
    sugar::Node* getBoardLayerB() override { return layerAt(kBoardB); }
    sugar::Node* getTopLayer() const { return layerAt(kTop); }
    sugar::Node* getBottomLayer() const { return layerAt(kBottom); }
    sugar::Node* getGroundLayer() const { return layerAt(kGround); }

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
        layerAt(kEffect)->addChild(node, z);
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
        placeEffectNode(layerAt(kEffect), node, point, rotation, scale, action, z);
    }
    void showBelowEffect(sugar::Node* node, const sugar::Vec2& point, float rotation, float scale,
                         sugar::Action* action, int z) override {
        placeEffectNode(layerAt(kBelowEffect), node, point, rotation, scale, action, z);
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
    enum LayerIndex {
        kStencil = 0,
        kGround,
        kBottom,
        kBoardA,
        kBelowEffect,
        kCandy,
        kTop,
        kBoardB,
        kEffect,
        kScoreLabel,
        kLayerCount,
    };

    sugar::Node* layerAt(int index) const { return _layers[index].get(); }

    static int depthOf(const Board* board, int row) { return board->minRow + board->rowCount - 1 - row; }

    void placeOnSpan(CandySprite* candy, const Board* board, int row, int col) const {
        const pro::IntVec2 span = candy->getCandySize();
        candy->setPosition(getCellPos(board, static_cast<float>(row) + static_cast<float>(span.x - 1) * 0.5f,
                                      static_cast<float>(col) + static_cast<float>(span.y - 1) * 0.5f));
    }

    void placeEffectNode(sugar::Node* parent, sugar::Node* node, const sugar::Vec2& point, float rotation,
                         float scale, sugar::Action* action, int z) {
        if (!node) return;
        node->setPosition(point);
        node->setRotation(rotation);
        node->setScale(getCandyScale() * scale);
        parent->addChild(node, z);
        if (action) node->runAction(action);
    }

    template <class F>
    static void forEachPieceOf(Board* board, int row, int col, F&& f) {
        if (CandySprite* piece = board->_candies[row][col]) f(piece);
        if (CandySprite* piece = board->_bottoms[row][col]) f(piece);
        if (CandySprite* piece = board->_grounds[row][col]) f(piece);
        for (CandySprite* piece : board->_tops[row][col]) f(piece);
    }

    sugar::Scene* _scene = nullptr;
    float _boardScale = 1.0f;
    Level* _level = nullptr;
    sugar::RefPtr<sugar::Node> _layer;
    sugar::RefPtr<sugar::Node> _boardRoot;
    sugar::RefPtr<sugar::Node> _layers[kLayerCount];
    sugar::RefPtr<sugar::Node> _top;
    std::vector<CandySource*> _sources;
};

}  // namespace test_support
