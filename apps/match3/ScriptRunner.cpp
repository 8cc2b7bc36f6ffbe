/*
 * Plays parsed commands against the running game and reports its state as a line of JSON. run
 * hands commands to execute one at a time; execute queues touches and keys on the Director, and
 * the Frontend's step advances the frames in which the game handles them. The capture functions
 * collect key and value pairs that both state and expect read. kNotDone carries on and any other
 * result is the exit code: 0 for quit or a step that answered false, 1 when a check or action does
 * not succeed, 2 when a command cannot be carried out.
 */
#include "desktop/ScriptRunner.h"

#include <cmath>
#include <cstdlib>
#include <memory>

#include "board/Board.h"
#include "data/BoosterManager.h"
#include "data/GameData.h"
#include "engine/core/HostRuntime.h"
#include "host/RecordingHost.h"
#include "pro/Clock.h"
#include "desktop/Frontend.h"
#include "desktop/LevelSession.h"
#include "engine/core/Director.h"
#include "engine/core/KeyCode.h"
#include "engine/core/Scene.h"
#include "level/Level.h"
#include "play/BoosterItem.h"
#include "play/DialogTools.h"
#include "play/GamePlayScene.h"
#include "play/MatchGameLayer.h"
#include "pro/Util.h"

namespace {

// The player's win streak, as the store keeps it (at most its cap).
void setWinStreak(GameData& data, int streak) {
    // The streak is counted up from a cleared one through the store's own step, and the loop ends
    // at the cap, so a huge number in a script does not loop for long.
    data.clearCurWinStreak();
    for (int i = 0; i < streak && data.curWinStreak < GameData::MAX_WIN_STREAK; ++i) data.plusCurWinStreak();
}

constexpr int kTouchId = 0;
// Must differ from the real exit codes 0, 1 and 2, since run takes any other value as the end of
// the script.
constexpr int kNotDone = -1;  // execute: go on with the next command
constexpr int kPressFrames = 12;  // a button's press animation, and a frame to spare

}  // namespace

// The player's goods, from the store.
static void addPlayerData(StateMembers& m) {
    const GameData* data = GameData::getInstance();
    m.emplace_back("coins", std::to_string(data->coins));
    m.emplace_back("lives", std::to_string(data->energy));
    // Built as a JSON object with the types as keys, in the form {"1": 0, "2": 3} up to "7". An
    // expect on boosters compares this exact text, spaces included.
    std::string boosters = "{";
    for (int type = 1; type <= 7; ++type) {
        if (type > 1) boosters += ", ";
        boosters += '"';
        boosters += std::to_string(type);
        boosters += "\": ";
        boosters += std::to_string(data->getBoosterCount(type));
    }
    m.emplace_back("boosters", boosters + "}");
    m.emplace_back("top_level", std::to_string(data->topLevel));
}

// Adds two members from one list: "dialogs" with all the names and "dialog" with the last of them,
// or "none" when the list is empty.
static void addDialogs(StateMembers& m) {
    const std::vector<std::string> dialogs =
        dialog_tools::openDialogNames(sugar::Director::getInstance()->getRunningScene());
    std::string list = "[";
    for (std::size_t i = 0; i < dialogs.size(); ++i) {
        if (i) list += ", ";
        list += '"';
        list += dialogs[i];
        list += '"';
    }
    list += ']';
    m.emplace_back("dialogs", list);
    std::string top = "\"";
    top += dialogs.empty() ? std::string("none") : dialogs.back();
    top += '"';
    m.emplace_back("dialog", top);
}

// Works with a null session as well: the dialogs and the player's goods are read from the Director
// and the store, not from the level.
StateMembers captureState(const LevelSession* s) {
    StateMembers m = captureBoardState(s);
    addDialogs(m);
    addPlayerData(m);
    return m;
}

// Values are stored as finished JSON text, so strings carry their own quotes and numbers do not.
// Without a session or a level it stops after "scene" and "state", and the level members are then
// absent rather than zero.
StateMembers captureBoardState(const LevelSession* s) {
    StateMembers m;
    const sugar::Scene* running = sugar::Director::getInstance()->getRunningScene();
    const GamePlayScene* game = s ? s->gameScene() : nullptr;
    std::string sceneName = "\"";
    // The order of the tests matters: a level scene wins, a running scene with a session but no
    // level scene counts as the start, and a running scene without a session is still "none".
    sceneName += game ? std::string("GamePlayScene") : running && s ? std::string("LevelStartScene") : std::string("none");
    sceneName += '"';
    m.emplace_back("scene", sceneName);
    // "dialogs": popups are not built yet, so the member is left out rather than faked.
    if (!s) {
        m.emplace_back("state", "\"none\"");
        return m;
    }
    if (!s->level()) {
        m.emplace_back("state", "\"none\"");
        return m;
    }
    const Level& level = *s->level();
    m.emplace_back("level", std::to_string(level.index));
    m.emplace_back("moves_left", std::to_string(level.remaining));
    m.emplace_back("score", std::to_string(level.score));
    m.emplace_back("stars", std::to_string(level.getStar()));
    m.emplace_back("state", "\"" + s->stateName() + "\"");
    std::string targets = "[";
    // Bounded by the array's size as well as the level's own count. Entries are joined by a bare
    // comma, as in [{"code":3,"remaining":10},{"code":5,"remaining":2}], and an expect on targets
    // has to be spelled the same way.
    for (int i = 0; i < level.getTargetCount() && i < kMaxLevelTargets; ++i) {
        if (i) targets += ",";
        targets += "{\"code\":" + std::to_string(level.targets[i].code) +
                   ",\"remaining\":" + std::to_string(level.targets[i].remaining) + "}";
    }
    m.emplace_back("targets", targets + "]");
    return m;
}

// Quotes the keys but puts the values in as they are, so each must already be valid JSON: the
// pairs coins and 50, state and "won" give {"coins": 50, "state": "won"}.
std::string stateLine(const StateMembers& members) {
    std::string line = "{";
    for (std::size_t i = 0; i < members.size(); ++i) {
        if (i) line += ", ";
        line += "\"" + members[i].first + "\": " + members[i].second;
    }
    return line + "}";
}

ScriptRunner::ScriptRunner(Frontend& frontend, unsigned seed, std::FILE* out, std::FILE* err)
    : frontend_(frontend), seed_(seed), out_(out), err_(err) {}

ScriptRunner::~ScriptRunner() {
    // Runs the game on for kEffectsEndSeconds, at 60 frames a second, while the session still
    // exists; the level is released after that. The level command does the same before it replaces
    // a session.
    if (session_) frontend_.step(static_cast<int>(kEffectsEndSeconds * 60.0));
    session_.reset();
}

// Prints the message with the command's script line and hands the code back, so that a caller can
// report and return in one statement.
int ScriptRunner::fail(const ScriptCommand& c, const std::string& message, int code) {
    std::fprintf(err_, "line %d: %s\n", c.line, message.c_str());
    return code;
}

// Both ends of the touch are queued before a single frame, so that frame handles the whole tap.
// The answer is that of step: false means the script should end.
bool ScriptRunner::tapAt(float x, float y) {
    sugar::Director* d = sugar::Director::getInstance();
    d->queueTouchBegan(kTouchId, {x, y});
    d->queueTouchEnded(kTouchId, {x, y});
    return frontend_.step(1);
}

// The visible node of that name drawn last (on top), searched through visible parents only.
sugar::Node* ScriptRunner::findNamed(const std::string& name) const {
    // The walk visits a parent before its children and lets later matches overwrite earlier ones,
    // so the last match in tree order wins. An invisible node hides its whole subtree from the
    // search. The result is null when nothing matches or no scene runs.
    sugar::Node* found = nullptr;
    const std::function<void(sugar::Node*)> walk = [&](sugar::Node* n) {
        if (!n->isVisible()) return;
        if (n->getName() == name) found = n;
        for (sugar::Node* child : n->getChildren()) walk(child);
    };
    if (sugar::Scene* scene = sugar::Director::getInstance()->getRunningScene()) walk(scene);
    return found;
}

// Stops at the first command that yields an exit code; running out of commands counts as success.
int ScriptRunner::run(const std::vector<ScriptCommand>& commands) {
    for (const ScriptCommand& c : commands) {
        const int code = execute(c);
        if (code != kNotDone) return code;
    }
    return 0;
}

int ScriptRunner::execute(const ScriptCommand& c) {
    // Used by the commands that act on a board. back, tap NAME and state work without a level, so
    // they do not ask.
    const auto needLevel = [&]() { return session_ != nullptr; };
    // The common way out for quit and for a step that answered false: the callback is told, if one
    // is set, and the script ends with success.
    const auto closed = [&]() {
        if (onQuit) onQuit();
        return 0;
    };
    switch (c.kind) {
    case ScriptCommand::LEVEL: {
        // The old level is played out and released before the next one opens, so two sessions
        // never exist together. If the open fails, session_ stays empty.
        if (session_) {
            frontend_.step(static_cast<int>(kEffectsEndSeconds * 60.0));
            session_.reset();
        }
        std::string error;
        // seed_ is passed unchanged for each level command, so opening a level again starts from
        // the same seed.
        session_ = LevelSession::open(c.text, seed_, error);
        if (!session_) return fail(c, "level: " + error, 2);
        // The scene enters on the next frame: its layer then takes input and runs its intro.
        if (!frontend_.step(1)) return closed();
        return kNotDone;
    }
    case ScriptCommand::SWAP: {
        if (!needLevel()) return fail(c, "swap: no level is open", 2);
        // The layer is null while the start dialog shows, so a script has to tap btn_play before
        // it can swap.
        if (!session_->layer()) return fail(c, "swap: no board yet (the start dialog's btn_play opens it)", 1);
        MatchGameLayer& layer = *session_->layer();
        Board* board = layer.getCurrentBoard();
        if (!board) return fail(c, "swap: the level has no board in play", 1);
        const pro::IntVec2 cell(c.row, c.col);
        const sugar::Vec2 from = layer.getCellWorldPos(board, cell);
        // The neighbour's centre lies one cell width away on screen, whatever the scale.
        const sugar::Vec2 to = layer.getCellWorldPos(board, cell + pro::getDirectionOffset(c.direction));
        sugar::Director* d = sugar::Director::getInstance();
        // Press, move and release each get a frame of their own, so the board sees a drag from one
        // cell to its neighbour rather than a tap.
        d->queueTouchBegan(kTouchId, from);
        if (!frontend_.step(1)) return closed();
        d->queueTouchMoved(kTouchId, to);
        if (!frontend_.step(1)) return closed();
        d->queueTouchEnded(kTouchId, to);
        if (!frontend_.step(1)) return closed();
        return kNotDone;
    }
    case ScriptCommand::TAP_CELL: {
        if (!needLevel()) return fail(c, "tap: no level is open", 2);
        if (!session_->layer()) return fail(c, "tap: no board yet (the start dialog's btn_play opens it)", 1);
        MatchGameLayer& layer = *session_->layer();
        Board* board = layer.getCurrentBoard();
        if (!board) return fail(c, "tap: the level has no board in play", 1);
        const sugar::Vec2 p = layer.getCellWorldPos(board, pro::IntVec2(c.row, c.col));
        if (!tapAt(p.x, p.y)) return closed();
        return kNotDone;
    }
    case ScriptCommand::BOOSTER: {
        if (!needLevel()) return fail(c, "booster: no level is open", 2);
        GamePlayScene* game = session_->gameScene();
        MatchGameLayer* layer = session_->layer();
        if (!game || !layer || !layer->getCurrentBoard()) return fail(c, "booster: no board yet", 1);
        // The bar is laid out by slot, not by type. A negative slot means the type is not in the
        // bar; item and button then stay null and the check below reports it.
        const int slot = BoosterManager::getInstance()->getInGameItemIndex(static_cast<BoosterType>(c.number));
        sugar::Node* item = slot >= 0 ? game->getBoosterItem(slot).getRoot() : nullptr;
        sugar::Node* button = item ? pro::Util::getChildByName(item, "btn") : nullptr;
        if (!button || !button->isVisible()) return fail(c, "booster: the booster bar has no item of that type", 1);
        const sugar::Size size = button->getContentSize();
        // Half the content size is the middle of the button in its own coordinates; converting
        // that to world space makes the tap land there wherever the bar sits and however it is
        // scaled.
        const sugar::Vec2 p = button->convertToWorldSpace({size.width * 0.5f, size.height * 0.5f});
        if (!tapAt(p.x, p.y)) return closed();
        // The press animation runs before the booster waits for its target.
        if (!frontend_.step(kPressFrames)) return closed();
        // Worked out after the press frames, so the position is the one the cell has when the
        // second tap is made.
        const sugar::Vec2 cell = layer->getCellWorldPos(layer->getCurrentBoard(), pro::IntVec2(c.row, c.col));
        if (!tapAt(cell.x, cell.y)) return closed();
        return kNotDone;
    }
    case ScriptCommand::TAP_NAME: {
        sugar::Node* node = findNamed(c.text);
        if (!node) return fail(c, "tap: no visible node named \"" + c.text + "\"", 1);
        const sugar::Size size = node->getContentSize();
        const sugar::Vec2 p = node->convertToWorldSpace({size.width * 0.5f, size.height * 0.5f});
        if (!tapAt(p.x, p.y)) return closed();
        return kNotDone;
    }
    case ScriptCommand::BACK: {
        sugar::Director* d = sugar::Director::getInstance();
        d->queueKeyPressed(sugar::KeyCode::Back);
        d->queueKeyReleased(sugar::KeyCode::Back);
        if (!frontend_.step(1)) return closed();
        return kNotDone;
    }
    case ScriptCommand::WAIT:
        // Rounds to whole frames: 0.5 s is 30 frames, 0.01 s rounds up from 0.6 to one, and 0.005
        // s rounds down to none.
        if (!frontend_.step(static_cast<int>(std::lround(c.seconds * 60.0)))) return closed();
        return kNotDone;
    case ScriptCommand::IDLE: {
        if (!needLevel()) return fail(c, "idle: no level is open", 2);
        const int limit = static_cast<int>(kIdleLimitSeconds * 60.0);
        // Idleness is tested before each step, so a board already at rest costs no frame. The
        // limit keeps a board that never settles from hanging the script.
        for (int frame = 0; !session_->isIdle(); ++frame) {
            if (frame >= limit) return fail(c, "idle: the board is still busy after 120 s of game time", 1);
            if (!frontend_.step(1)) return closed();
        }
        return kNotDone;
    }
    case ScriptCommand::SHOT: {
        std::string error;
        if (!frontend_.shot(c.text, error)) return fail(c, error, 2);
        return kNotDone;
    }
    case ScriptCommand::STATE:
        std::fprintf(out_, "%s\n", stateLine(captureState(session_.get())).c_str());
        // Flushed at once, so a program reading the output through a pipe sees the state before
        // the next command runs.
        std::fflush(out_);
        return kNotDone;
    case ScriptCommand::EXPECT: {
        const StateMembers members = captureState(session_.get());
        std::string key = c.text;
        std::string seen;
        bool present = false;
        for (const auto& [k, v] : members) {
            if (k != key) continue;
            present = true;
            // Strips the quotes of a JSON string so that a script can write expect state won.
            // Numbers, arrays and objects are compared as they stand, character by character.
            seen = v.size() >= 2 && v.front() == '"' ? v.substr(1, v.size() - 2) : v;
        }
        // A missing member is reported apart from a wrong value: "expect score 0" with no level
        // open fails here and does not pass as zero.
        if (!present) return fail(c, "expect " + key + ": the state has no \"" + key + "\" (not built yet)", 1);
        if (seen != c.value) return fail(c, "expect " + key + " " + c.value + ": saw " + seen, 1);
        return kNotDone;
    }
    case ScriptCommand::QUIT: return closed();
    case ScriptCommand::KILL:
        // At once, as a killed process: nothing more is stored, no clean-up runs.
        std::fflush(out_);
        std::fflush(err_);
        // _Exit runs no destructors or exit handlers and need not flush open streams, which is why
        // both are flushed by hand above.
        std::_Exit(0);
    case ScriptCommand::SET: {
        GameData* data = GameData::getInstance();
        // The store is changed by differences, so the target becomes one: with 120 coins, "set
        // coins 50" adds -70. Lives and boosters work the same way, except that unlimited lives
        // count as 0 held; the level is set directly.
        if (c.text == "coins") data->plusCoin(c.amount - data->coins);
        else if (c.text == "lives") data->plusEnergy(c.amount - (data->isEnergyUnlimited() ? 0 : data->energy));
        else if (c.text == "level") data->setTopLevel(c.amount);
        else if (c.text == "streak") setWinStreak(*data, c.amount);
        else data->addBoosterCount(c.number, c.amount - data->getBoosterCount(c.number));
        return kNotDone;
    }
    case ScriptCommand::HOST_VIDEO_REWARD:
    case ScriptCommand::HOST_PAY:
    case ScriptCommand::HOST_CALLS: {
        // The cast gives null both when no host is installed and when the installed one is of
        // another kind, so one test covers the two cases.
        auto host = std::dynamic_pointer_cast<RecordingHost>(sugar::installedHostRuntime());
        if (!host) return fail(c, "host: the script's host commands need the recording host (--host record)", 2);
        if (c.kind == ScriptCommand::HOST_VIDEO_REWARD) RecordingHost::sendVideoReward(c.number);
        else if (c.kind == ScriptCommand::HOST_PAY) RecordingHost::sendPayResult(c.text, c.ok);
        else std::fputs(host->callsAsJsonLines().c_str(), out_);
        return kNotDone;
    }
    case ScriptCommand::CLOCK_SET:
        pro::Clock::setFixedTime(c.clockSeconds);
        return kNotDone;
    case ScriptCommand::CLOCK_ADVANCE:
        // A clock that still runs is first frozen at the present time, so the advance starts from
        // now. With the clock already fixed, repeated advances add up: 60 and then 30 move it on
        // by 90 seconds.
        if (!pro::Clock::isFixed()) pro::Clock::setFixedTime(pro::Clock::now());
        pro::Clock::advance(c.clockSeconds);
        return kNotDone;
    }
    return kNotDone;
}
