// MatchGameLayer: the layer that hosts the boards of one level inside the level scene. It owns
// the boards and their spawn sources, places them on one tall grid, turns finger gestures into
// swaps and taps, drives the per-frame turn cycle of the current board in a fixed order, moves
// on to the next board of a multi-board level, ends the level (win, fail, bonus time) and is the
// factory and effect host through which the board and its pieces reach the screen (BoardHost):
// the boards' node tree, geometry, piece factories and enabling are its BoardView's. It reaches
// its scene only through GameSceneHost. Main thread only.
#pragma once

#include <functional>
#include <string>

#include "board/BoardHost.h"
#include "data/BoosterType.h"
#include "engine/core/Layer.h"
#include "engine/core/Ref.h"
#include "play/BoardView.h"
#include "pro/IntVec2.h"
#include "pro/List.h"
#include "pro/Random.h"

namespace sugar {
class EventListenerTouchOneByOne;
class Touch;
class Event;
}  // namespace sugar

class Board;
class CandySource;
class CandySprite;
class Cell;
class GameSceneHost;
class Level;
class SpineActor;
class SpawnManager;

class MatchGameLayer : public sugar::Layer, public BoardHost {
public:
    enum LayerState : int {
        LAYER_CREATED = 0,
        LAYER_INTRO = 1,    // the boards are shown and the level task dialog is open
        LAYER_READY = 2,    // the dialog has closed; the first turn starts on the next frame
        LAYER_PLAYING = 3,  // input and boosters are accepted
        LAYER_BONUS = 4,    // the level is won and the celebration is over: bonus time
    };

    // Where the attempt stands, for the simulator and the tests.
    enum PlayState : int {
        PLAY_INTRO = 0,    // before the first turn
        PLAY_RUNNING = 1,  // the player plays (also while a move is being resolved)
        PLAY_BONUS = 2,    // targets met: celebration and bonus time
        PLAY_WON = 3,      // won and bonus time over (ended or skipped): the scene records it
        PLAY_FAILED = 4,   // reported to the scene as failed (no moves or a dead end), not resumed
    };

    // Seconds of idle play before the hint, the gravity arrows and the shine.
    static constexpr float kHintSeconds = 3.0f;
    static constexpr float kGravityMapSeconds = 5.0f;
    static constexpr float kReflectSeconds = 8.0f;
    // Board b of a level lies 13 rows below board b - 1 on the layer's tall grid.
    static constexpr int kBoardRowStride = BoardView::kBoardRowStride;
    // The booster bar offers a booster when fewer moves, or seconds on a timed level, are left.
    static constexpr int kBoosterHintBelowMoves = 4;
    static constexpr int kBoosterHintBelowSeconds = 10;

    // A layer for one attempt at the level, hosted by the scene (neither is owned); every draw of
    // the attempt comes from its generator, started with `seed`. Null when it cannot be built.
    static sugar::RefPtr<MatchGameLayer> create(Level* level, GameSceneHost* scene, unsigned seed);

    MatchGameLayer();
    ~MatchGameLayer() override;
    MatchGameLayer(const MatchGameLayer&) = delete;
    MatchGameLayer& operator=(const MatchGameLayer&) = delete;

    // ---- Life cycle and level start.
    // Starts the attempt: its generator from `seed` becomes the one this thread draws from (until
    // the layer goes), the pieces' shared state of the last attempt is cleared, then it builds the
    // node tree, computes the scale, creates the boards (initLevel) and clears every counter and
    // pointer. False without a level or without boards.
    bool initWithLevel(Level* level, GameSceneHost* scene, unsigned seed);
    // One Board per board description, linked and initialised; boardRoot centres board 0.
    void initLevel();
    // Registers the touch listener and starts the per-frame update (once).
    void onEnterTransitionDidFinish() override;
    // The level intro: shows every board, fades the first one in, opens the level task dialog;
    // `callback` runs when the dialog has closed.
    void startLevel(std::function<void()> callback);
    void update(float dt) override;

    // ---- Boards on screen. A null board means the current board.
    // Centres the last board, then pans to each earlier one (720 design units per second, 0.5 s
    // on each) and runs the callback on board 0.
    void showAllBoards(std::function<void()> callback);
    // Moves on to the next board when there is one: true when the move has started.
    bool changeBoard();
    void showBoard(Board* board, bool visible);
    // Brings a board into play (cells enter it, spawn cells get their sources) or takes it out.
    void enableBoard(Board* board, bool enable);
    void fadeInInit(Board* board);
    // Both return the longest fade of the board's cells, in seconds.
    float fadeInBoard(Board* board);
    // mode -1 picks one of the four corner modes at random.
    float fadeOutBoard(Board* board, int mode);

    // ---- Coordinates (boardRoot space unless stated).
    sugar::Vec2 getCellPos(const Board* board, float row, float col) const override;
    sugar::Vec2 getBoardCenterPos(const Board* board) const;
    sugar::Vec2 getCellWorldPos(const Board* board, const pro::IntVec2& pos) const override;
    // The cell under a point of the tall grid: row counted over all boards.
    pro::IntVec2 fromPointToPos(const sugar::Vec2& point) const;
    // The same with the rows of the boards before the current one taken off.
    pro::IntVec2 fromPointToBoardPos(const sugar::Vec2& point) const;
    sugar::Size getCellSize() const override { return view.getCellSize(); }
    float getBoardScale() const override { return view.getBoardScale(); }
    float getCandyScale() const override { return view.getCandyScale(); }

    // ---- Piece factories (BoardHost): the view's.
    CandySprite* addNewCandy(int row, int col, const CandyKind& kind, Board* board) override {
        return view.addNewCandy(row, col, kind, board);
    }
    CandySprite* addChildCandy(int row, int col, CandySprite* candy, Board* board) override {
        return view.addChildCandy(row, col, candy, board);
    }
    CandySprite* addNewBottomCandy(int row, int col, const CandyKind& kind, Board* board) override {
        return view.addNewBottomCandy(row, col, kind, board);
    }
    CandySprite* addNewTopCandy(int row, int col, const CandyKind& kind, Board* board) override {
        return view.addNewTopCandy(row, col, kind, board);
    }
    CandySprite* addTopCandy(CandySprite* candy, Board* board) override { return view.addTopCandy(candy, board); }
    CandySprite* addNewGroundCandy(int row, int col, const CandyKind& kind, Board* board) override {
        return view.addNewGroundCandy(row, col, kind, board);
    }

    // ---- Presentation nodes (BoardHost).
    sugar::Node* getLayerNode() override { return this; }
    sugar::Node* getCandyLayer() override { return view.getCandyLayer(); }
    sugar::Node* getTopNode() override { return topNode.get(); }
    sugar::Node* getStencilLayer() override { return view.getStencilLayer(); }
    sugar::Node* getBoardLayerA() override { return view.getBoardLayerA(); }
    sugar::Node* getBoardLayerB() override { return view.getBoardLayerB(); }
    sugar::Node* getBoardRoot() const { return view.getBoardRoot(); }
    sugar::Node* getEffectLayer() const { return view.getEffectLayer(); }
    sugar::Node* getScoreLabelLayer() const { return view.getScoreLabelLayer(); }
    // The spawn sources of the enabled board (owned by the view).
    const pro::List<CandySource*>& getSources() const { return view.getSources(); }

    // ---- Effects and score labels (BoardHost).
    void showScoreLabel(int points, const sugar::Vec2& point, CandyColor color) override;
    using BoardHost::showEffect;
    sugar::Node* showEffect(const std::string& file, const std::string& animation, const sugar::Vec2& point,
                            float rotation, float scale, const std::function<void(sugar::Node*)>& onCreated,
                            const std::function<void(sugar::Node*)>& onEnd, int z) override;
    void showNodeEffect(sugar::Node* node, const sugar::Vec2& point, float rotation, float scale,
                        sugar::Action* action, int z) override;
    void showBelowEffect(sugar::Node* node, const sugar::Vec2& point, float rotation, float scale,
                         sugar::Action* action, int z) override;
    void showStaticEffect(const std::string& file, const std::string& animation,
                          const std::function<void(sugar::Node*)>& onEnd) override;

    // ---- Services of the scene (BoardHost).
    sugar::Node* getSceneNode() override;
    sugar::Vec2 getCharacterPos() const override;
    void onPlusBonusCoin(int count) override;
    bool getTargetIconRect(int index, sugar::Vec2& worldPos, sugar::Size& size) const override;

    // ---- Turn hooks and boosters.
    void onFirstTurnStart();
    void onNewTurnStart();
    void showTutorial();
    void hideTutorial();
    // The player's swap or double tap is done: the next quiet moment starts a new turn.
    void onAfterUserAction();
    void onBeforeNewTurn();
    void showBoosterHint();
    // Play runs, the current board is idle, quiet and at rest, and no booster is being applied.
    bool canUseBooster(BoosterType type) const;
    // The same, while the scene is choosing a booster target; true when the board took it.
    bool useBooster(BoosterType type, CandySprite* candy1, CandySprite* candy2, std::function<void()> onDone);
    // The current board's quiet test; true without a board.
    bool checkQuiet() const;

    // ---- Level end and bonus time.
    // Runs on a quiet frame: true when the level ended this frame (won, or reported as failed).
    bool checkGameEnd();
    void startBonusTime();
    void stepBonusTime(float dt);
    // Ends bonus time; skipped (the scene's skip button) pays the rest out at once.
    void endBonusTime(bool skipped);

    // ---- Touch input (the layer's one-by-one listener).
    bool onTouchBegan(sugar::Touch* touch, sugar::Event* event);
    void onTouchMoved(sugar::Touch* touch, sugar::Event* event);
    void onTouchEnded(sugar::Touch* touch, sugar::Event* event);
    void onTouchCancelled(sugar::Touch* touch, sugar::Event* event);

    // ---- Queries for the simulator and the tests.
    Level* getLevel() const { return level; }
    Board* getCurrentBoard() const { return currentBoard; }
    int getCurrentBoardIndex() const { return currentBoardIndex; }
    int getBoardCount() const { return boards.count; }
    Board* getBoard(int index) const { return boards.get(index); }
    int getLayerState() const { return layerState; }
    PlayState getPlayState() const;
    // True when the layer takes a move now: play runs (LAYER_PLAYING, neither paused nor ended),
    // the last frame found the current board idle (nothing busy, nothing to explode, drop or
    // collect, quiet, a possible move on it), no turn is pending, nothing is in flight and no
    // settling piece hangs over a hole it will fall into. Touches are taken only then.
    bool isWaitingForInput() const;
    // Pieces whose effect or target count is still on its way: planes and chain breaks
    // (inFlightCount) and pieces flying to the target bar. While any is in the air the turn
    // stays open and the level end check waits.
    bool hasPiecesInFlight() const;

    // ---- Fields (the names the rules use).
    pro::Random random;                    // the attempt's generator (see initWithLevel)
    Level* level = nullptr;                // not owned
    GameSceneHost* scene = nullptr;        // not owned
    SpawnManager* spawnManager = nullptr;  // the process-wide piece factory
    pro::List<Board*> boards;              // owned, in file order
    Board* currentBoard = nullptr;
    int currentBoardIndex = 0;
    // The boards' node tree (board coordinates start at boardRoot's origin), the scale (cells of
    // 75 x 75 x boardScale design units, pieces at boardScale x 1.04), the piece factories and
    // the spawn sources of the enabled board.
    BoardView view;
    int layerState = LAYER_CREATED;
    bool startItemsApplied = false;
    float secondTimer = 0.0f;              // seconds toward the next tick of a timed level
    float hintTimer = 0.0f;                // idle seconds
    float gravityTimer = 0.0f;
    float reflectTimer = 0.0f;
    float bonusStepTimer = 0.0f;           // seconds
    bool newTurnPending = false;
    bool beforeNewTurnDone = false;
    bool boosterSelecting = false;         // set and cleared by the scene
    sugar::Vec2 touchStart;                // boardRoot space
    pro::IntVec2 touchCell = pro::IntVec2::MINUS_ONE;
    CandySprite* selectedCandy = nullptr;
    CandySprite* swapPartner = nullptr;
    CandySprite* lastTappedCandy = nullptr;

private:
    void buildSceneGraph();
    void computeScale();
    void clearCounters();
    void runPlayingFrame(float dt);
    void runIdleTimers(float dt);
    // A timed level's clock: one Level::onTick per whole second of play, none while a tutorial
    // step is on screen.
    void runClock(float dt);
    void endSwapOrTap(const sugar::Vec2& point);
    void clearTouchPieces();
    void finishIntro(std::function<void()> callback);

    // Start items, boosters and the booster hint are the board's rules.
    bool applyStartItems(float delaySeconds, std::function<void()> onDone);
    BoosterType findBoosterHint();
    bool applyBoosterOnBoard(BoosterType type, CandySprite* candy1, CandySprite* candy2, std::function<void()> onDone);

    // Bonus time, one step: the specials first, then the moves, then the end.
    bool setOffBonusSpecials();
    bool startBonusFlights();
    void startBonusFlight(CandySprite* candy);
    void landBonusFlight(sugar::Node* particle, CandySprite* candy, const pro::IntVec2& cell);
    void finishBonusTimeWhenSettled();
    int countSpecialCandies() const;

    // Effects: a node that plays the file once and then leaves its parent.
    sugar::RefPtr<sugar::Node> createEffectNode(const std::string& file, const std::string& animation,
                                                const std::function<void(sugar::Node*)>& onEnd);
    // A skeleton playing `animation` once for "spine/<name>.json"; null when it cannot.
    static sugar::RefPtr<SpineActor> createSkeletonEffect(const std::string& file, const std::string& animation);
    void placeEffectNode(sugar::Node* parent, sugar::Node* node, const sugar::Vec2& point, float rotation,
                         float scale, sugar::Action* action, int z);

    sugar::RefPtr<sugar::Node> topNode;           // above the board, fixed on screen: flights to the bar
    sugar::RefPtr<sugar::Node> staticEffectLayer;  // full-screen effects, at the screen origin
    sugar::RefPtr<sugar::EventListenerTouchOneByOne> touchListener;
    // Inside the scene's top effect layer: everything this layer and its pieces fly there (bonus
    // flights, bonus coins) lives below it, and leaves with the layer.
    sugar::RefPtr<sugar::Node> sceneEffects;
    bool failedReported = false;           // onGameFailed was called and play has not gone on since
    bool idleFrame = false;                // the last update found the current board idle
};
