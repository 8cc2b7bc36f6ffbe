// BoardHost: everything a board and its pieces ask of the layer that hosts them, and nothing more:
// the piece factories that put a piece on a board, cell geometry, the presentation layers, effects
// and score labels, the play scene's services (bonus coins, target bar icons) and the layer's turn
// counters and flags. The match game layer implements it; tests implement it with a headless host.
// The board never reaches the layer or the scene by any other way.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Node.h"
#include "level/CandyKind.h"
#include "pro/IntVec2.h"

class Board;
class CandySprite;

class BoardHost {
public:
    virtual ~BoardHost() = default;

    // ---- Piece factories. Each gives the piece its cell position (centred on its span), the
    // piece scale (not addTopCandy), the depth rowOffset + rows - 1 - row (+10 for a bomb in the
    // candy layer), sets row and column where it creates the piece, calls onEnterBoard(board) and
    // returns the piece (null when none could be made).
    // Candy layer; writes the middle slot when on the grid.
    virtual CandySprite* addNewCandy(int row, int col, const CandyKind& kind, Board* board) = 0;
    // Candy layer, an existing piece; writes no slot (the caller keeps the piece).
    virtual CandySprite* addChildCandy(int row, int col, CandySprite* candy, Board* board) = 0;
    // Bottom layer; writes the floor slot.
    virtual CandySprite* addNewBottomCandy(int row, int col, const CandyKind& kind, Board* board) = 0;
    // Top layer; appends to the cell's cover stack (no lock change: the caller counts locks).
    virtual CandySprite* addNewTopCandy(int row, int col, const CandyKind& kind, Board* board) = 0;
    // Moves an existing piece into the top layer at its own row and column, without new scale.
    virtual CandySprite* addTopCandy(CandySprite* candy, Board* board) = 0;
    // Ground layer, centred on its span; writes the ground slot.
    virtual CandySprite* addNewGroundCandy(int row, int col, const CandyKind& kind, Board* board) = 0;

    // ---- Geometry, in the coordinates of the node that holds the board (design units).
    // Cell centre; fractional rows and columns are allowed.
    virtual sugar::Vec2 getCellPos(const Board* board, float row, float col) const = 0;
    virtual sugar::Vec2 getCellWorldPos(const Board* board, const pro::IntVec2& pos) const = 0;
    virtual sugar::Size getCellSize() const = 0;  // 75 x 75 x board scale
    virtual float getBoardScale() const = 0;
    virtual float getCandyScale() const = 0;      // board scale x 1.04

    // ---- Presentation nodes.
    virtual sugar::Node* getLayerNode() = 0;     // the layer itself: timed work of the board runs on it
    virtual sugar::Node* getCandyLayer() = 0;    // the pieces of the middle layer
    virtual sugar::Node* getTopNode() = 0;       // above the board: flights, padlocks, dark overlays
    virtual sugar::Node* getStencilLayer() = 0;  // cell shapes: frames, plates, warp tiles
    virtual sugar::Node* getBoardLayerA() = 0;   // between floors and candies: conveyor sprites
    virtual sugar::Node* getBoardLayerB() = 0;   // above the pieces: exit markers

    // ---- Effects and score labels.
    // Adds the points to the level and shows a label of them at the point, tinted by the colour.
    virtual void showScoreLabel(int points, const sugar::Vec2& point, CandyColor color) = 0;
    // Plays an effect file (".csb" layout with a timeline) once at the point, scale candyScale x
    // scale, in the effect layer at depth z. onCreated receives the node first; onEnd runs at the
    // end of the animation (of the whole timeline when it has no such animation).
    virtual sugar::Node* showEffect(const std::string& file, const std::string& animation,
                                    const sugar::Vec2& point, float rotation, float scale,
                                    const std::function<void(sugar::Node*)>& onCreated,
                                    const std::function<void(sugar::Node*)>& onEnd, int z) = 0;
    // Places a ready node in the effect layer (scale candyScale x scale), running the action if any.
    virtual void showNodeEffect(sugar::Node* node, const sugar::Vec2& point, float rotation, float scale,
                                sugar::Action* action, int z) = 0;
    // The same in the layer below the pieces.
    virtual void showBelowEffect(sugar::Node* node, const sugar::Vec2& point, float rotation, float scale,
                                 sugar::Action* action, int z) = 0;
    // A full-screen layout effect.
    virtual void showStaticEffect(const std::string& file, const std::string& animation,
                                  const std::function<void(sugar::Node*)>& onEnd) = 0;

    // ---- Services of the play scene.
    virtual sugar::Node* getSceneNode() = 0;             // bonus coins fly in the scene
    virtual sugar::Vec2 getCharacterPos() const = 0;     // world position where bonus coins land
    virtual void onPlusBonusCoin(int count) = 0;
    // World position and size of the icon of target `index` in the target bar; false when the
    // bar has no such icon (the piece then counts at once instead of flying).
    virtual bool getTargetIconRect(int index, sugar::Vec2& worldPos, sugar::Size& size) const = 0;

    // ---- Counters and flags of the turn, owned by the layer, read and written by the board.
    int comboCount = 0;            // cascade counter of this turn; prices pieces at 600 + 10 x it
    int turnScore = 0;             // points won by the player's own move in this turn
    bool boosterActive = false;    // a booster is being applied: exploded pieces do not add turnScore
    int inFlightCount = 0;         // flying effects whose hits are pending; the turn cannot end
    bool gravityMapShown = false;  // the gravity arrows were shown at this board's start
    int turnCount = 0;             // turns started; selects the tutorial step

    // Shorter forms of showEffect.
    sugar::Node* showEffect(const std::string& file, const sugar::Vec2& point, float scale = 1.0f) {
        return showEffect(file, std::string(), point, 0.0f, scale, nullptr, nullptr, 0);
    }
    sugar::Node* showEffect(const std::string& file, const std::string& animation, const sugar::Vec2& point,
                            float rotation, float scale, const std::function<void(sugar::Node*)>& onEnd) {
        return showEffect(file, animation, point, rotation, scale, nullptr, onEnd, 0);
    }
};
