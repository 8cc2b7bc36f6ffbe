// The scripts of tests/scripts run by the game binary in both backends: headless, and with a
// window under xvfb-run (a virtual display with software GL, as in CI). Each script ends with
// its exit code and message; a script that ends well prints the same state lines in both, since
// both run the same game at the same fixed step. The scripts of tests/scripts pin what particular
// boards do, so they play the starter catalogue (tests/fixtures/levels/starter) in place of the
// game's own.
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "desktop/Process.h"
#include "desktop/TestArt.h"
#include "engine/desktop/Image.h"

namespace {

using desktop_test::ProcessResult;

const std::string kScripts = std::string(MATCH3_FIXTURES) + "/../scripts/";
const std::string kStarter = std::string(MATCH3_FIXTURES) + "/levels/starter/";

using Environment = std::vector<std::pair<std::string, std::string>>;

// The environment of a run of the game whose catalogue is the starter one: its levels are written
// into the override folder `data`/starter, which the run looks in before the game's assets.
Environment starterCatalogue(const std::string& data) {
    std::string error;
    EXPECT_TRUE(desktop_test::writeStarterCatalogue(data + "/starter", error)) << error;
    return {{"MATCH3_ASSET_OVERRIDES", data + "/starter"}};
}

struct ScriptCase {
    const char* script;
    int exitCode;
    const char* out;  // must appear on stdout ("" nothing asked)
    const char* err;  // must appear on stderr
};

ProcessResult runScript(const std::string& script, bool headless) {
    const std::string data = desktop_test::makeTempDir("data");
    std::vector<std::string> argv{desktop_test::gameBinary(), "--script", kScripts + script, "--seed", "1",
                                  "--data-dir", data + "/player"};
    if (headless) argv.push_back("--headless");
    const ProcessResult r =
        desktop_test::runProcess(headless ? argv : desktop_test::underXvfb(argv), starterCatalogue(data));
    std::filesystem::remove_all(data);
    return r;
}

class ScriptRun : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(ScriptRun, EndsAlikeHeadlessAndInAWindow) {
    const ScriptCase& c = GetParam();
    const ProcessResult headless = runScript(c.script, true);
    const ProcessResult window = runScript(c.script, false);
    for (const ProcessResult* r : {&headless, &window}) {
        const char* backend = r == &headless ? "headless" : "window";
        ASSERT_FALSE(r->timedOut) << backend;
        EXPECT_EQ(r->exitCode, c.exitCode) << backend << "\nstdout: " << r->out << "\nstderr: " << r->err;
        EXPECT_NE(r->out.find(c.out), std::string::npos) << backend << ": " << r->out;
        EXPECT_NE(r->err.find(c.err), std::string::npos) << backend << ": " << r->err;
    }
    EXPECT_EQ(headless.out, window.out) << "the state lines differ between the backends";
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, ScriptRun,
    ::testing::Values(
        ScriptCase{"swap_scores.script", 0, "\"level\": 1, \"moves_left\": 17, \"score\": ", ""},
        ScriptCase{"refused_swap.script", 0,
                   "{\"scene\": \"GamePlayScene\", \"level\": 1, \"moves_left\": 18, \"score\": 0, \"stars\": 0, "
                   "\"state\": \"playing\", \"targets\": [{\"code\":3,\"remaining\":51}], \"dialogs\": [], "
                   "\"dialog\": \"none\", \"coins\": 1000, \"lives\": 5, \"boosters\": {\"1\": 3, \"2\": 3, \"3\": 3, "
                   "\"4\": 3, \"5\": 3, \"6\": 3, \"7\": 3}, \"top_level\": 1}",
                   ""},
        ScriptCase{"expect_fails.script", 1, "", "line 6: expect moves_left 5: saw 18"},
        ScriptCase{"bad_command.script", 2, "", "line 5: unknown command \"fly\""},
        ScriptCase{"player_data.script", 0, "\"coins\": 500, \"lives\": 2, \"boosters\": {\"1\": 3, \"2\": 3, "
                                            "\"3\": 3, \"4\": 7, \"5\": 3, \"6\": 3, \"7\": 3}, \"top_level\": 5}", ""},
        ScriptCase{"quit_early.script", 0, "", ""},
        ScriptCase{"missing_level.script", 2, "", "line 1: level: "},
        ScriptCase{"tap_named.script", 1, "", "line 9: tap: no visible node named \"nosuchnode\""},
        ScriptCase{"kill_at_once.script", 0, "", ""},
        ScriptCase{"streak_warning.script", 0, "\"dialogs\": [\"StreakEndDialog\"], \"dialog\": \"StreakEndDialog\"", ""}),
    [](const ::testing::TestParamInfo<ScriptCase>& info) {
        std::string name = info.param.script;
        return name.substr(0, name.find('.'));
    });

TEST(ScriptRunHeadless, AShotIsAClearErrorWithoutAWindow) {
    const std::string dir = desktop_test::makeTempDir("shot");
    const std::string script = dir + "/shot.script";
    {
        std::FILE* f = std::fopen(script.c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs("level 1\nshot out.png\nstate\n", f);
        std::fclose(f);
    }
    const ProcessResult r = desktop_test::runProcess(
        {desktop_test::gameBinary(), "--script", script, "--headless", "--data-dir", dir + "/player"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("line 2: shot: nothing is drawn under --headless"), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "") << "nothing after the failed command runs";
    std::filesystem::remove_all(dir);
}

TEST(ScriptRunHeadless, ALevelFileOutsideTheCatalogueOpensAndPlays) {
    const std::string dir = desktop_test::makeTempDir("file");
    const std::string script = dir + "/file.script";
    {
        std::FILE* f = std::fopen(script.c_str(), "w");
        ASSERT_NE(f, nullptr);
        // Named 8.txt, the level counts as level 8; a damaged file is refused with its place.
        std::fprintf(f, "level %s8.txt\nidle\nexpect level 8\nexpect moves_left 18\nlevel %s\n", kStarter.c_str(),
                     script.c_str());
        std::fclose(f);
    }
    const ProcessResult r = desktop_test::runProcess(
        {desktop_test::gameBinary(), "--script", script, "--headless", "--data-dir", dir + "/player"});
    EXPECT_EQ(r.exitCode, 2) << r.err;
    EXPECT_NE(r.err.find("line 5: level: " + script), std::string::npos) << r.err;
    std::filesystem::remove_all(dir);
}

TEST(ScriptRunWindow, NoDisplayGivesOneClearLineAndExitOne) {
    // No DISPLAY and no Wayland: SDL finds no video device.
    const ProcessResult r = desktop_test::runProcess(
        {"env", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER=x11", desktop_test::gameBinary(), "--script",
         kScripts + "swap_scores.script"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("match3: no GL context"), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
}

TEST(ScriptRunWindow, BadCommandLineIsExitTwo) {
    const ProcessResult r = desktop_test::runProcess({desktop_test::gameBinary(), "--size", "12"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("--size: expected WxH"), std::string::npos) << r.err;
}

}  // namespace

namespace {

// Runs a script file headless on the player data under `data`, which survives between runs,
// with the given host, and the given environment.
ProcessResult runHeadless(const std::string& data, const std::string& script, const std::string& host = "desktop",
                          const Environment& env = {}) {
    return desktop_test::runProcess({desktop_test::gameBinary(), "--script", script, "--headless", "--seed", "1",
                                     "--data-dir", data + "/player", "--host", host},
                                    env);
}

// A script of the given lines written into `data`; its path.
std::string writeScript(const std::string& data, const std::string& lines) {
    const std::string script = data + "/written.script";
    std::FILE* f = std::fopen(script.c_str(), "w");
    if (f) {
        std::fputs(lines.c_str(), f);
        std::fclose(f);
    }
    return script;
}

// A script of tests/scripts, on the starter catalogue.
ProcessResult runOn(const std::string& data, const std::string& script, const std::string& host) {
    return runHeadless(data, kScripts + script, host, starterCatalogue(data));
}

TEST(ScriptRunHost, AConfirmedPurchaseSurvivesAKillAtOnce) {
    const std::string data = desktop_test::makeTempDir("kill");
    const ProcessResult first = runOn(data, "host_pay_then_kill.script", "record");
    ASSERT_EQ(first.exitCode, 0) << first.err;
    const ProcessResult second = runOn(data, "after_kill.script", "record");
    EXPECT_EQ(second.exitCode, 0) << second.err;
    // A new process: the recording host starts with no calls but the ones of this start.
    EXPECT_EQ(second.out.find("buyProduct"), std::string::npos) << second.out;
    std::filesystem::remove_all(data);
}

TEST(ScriptRunHost, HostCommandsNeedTheRecordingHost) {
    const std::string data = desktop_test::makeTempDir("nohost");
    for (const char* host : {"desktop", "none"}) {
        const ProcessResult r = runOn(data, "host_pay_then_kill.script", host);
        EXPECT_EQ(r.exitCode, 2) << host;
        EXPECT_NE(r.err.find("line 3: host: the script's host commands need the recording host"), std::string::npos)
            << host << ": " << r.err;
    }
    std::filesystem::remove_all(data);
}

TEST(ScriptRunHost, AGameOnAHostWithoutMethodsStillPlays) {
    const std::string data = desktop_test::makeTempDir("none");
    const ProcessResult r = runOn(data, "swap_scores.script", "none");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("\"moves_left\": 17"), std::string::npos) << r.out;
    std::filesystem::remove_all(data);
}

TEST(ScriptRunHost, ClockCommandsRunAndBadTimesAreRefusedWithTheirLine) {
    const std::string data = desktop_test::makeTempDir("clock");
    const ProcessResult good = runOn(data, "clock_lives.script", "record");
    EXPECT_EQ(good.exitCode, 0) << good.err;
    EXPECT_NE(good.out.find("\"lives\": 0"), std::string::npos) << good.out;
    for (const char* line : {"clock set -5", "clock advance soon", "clock set 99999999999999", "clock stop 3"}) {
        const ProcessResult r = runHeadless(data, writeScript(data, std::string("level 1\n") + line + "\n"));
        EXPECT_EQ(r.exitCode, 2) << line;
        EXPECT_NE(r.err.find("line 2: clock"), std::string::npos) << line << ": " << r.err;
    }
    std::filesystem::remove_all(data);
}

}  // namespace

namespace {

// Level attempts played to their end through the real level scene and its dialogs, headless,
// as a player would: each script checks itself with expect lines (exit 0 when all hold).
ProcessResult runLines(const std::string& data, const std::string& lines, const std::string& host = "desktop") {
    return runHeadless(data, writeScript(data, lines), host);
}

const std::string kPlay = std::string(MATCH3_FIXTURES) + "/play/";
// The level file opens its scene at once; the level-task dialog and the intro take 6 s.
std::string openFile(const std::string& name) { return "level " + kPlay + name + "\nwait 6\nidle\n"; }

TEST(ScriptFlow, AWinPaysItsCoinsOnContinueAndAKillRightAfterLosesNone) {
    const std::string data = desktop_test::makeTempDir("flow-win");
    // Swapping (2,1) down lines up the three reds the level wants, with its only move.
    const ProcessResult won = runLines(data, openFile("last_move_win.txt") +
                                                 "swap 2 1 down\nidle\nwait 4\nexpect state won\n"
                                                 "expect dialog GameWinDialog\ntap btn_continue\nwait 0.2\nstate\nkill\n");
    ASSERT_EQ(won.exitCode, 0) << won.err;
    const std::size_t at = won.out.find("\"coins\": ");
    ASSERT_NE(at, std::string::npos) << won.out;
    const int coins = std::stoi(won.out.substr(at + 9));
    EXPECT_GT(coins, 1002) << "the level's coin reward comes on top of the three-star pass";
    const ProcessResult next = runLines(data, "level 1\nexpect coins " + std::to_string(coins) + "\nexpect top_level 2\n");
    EXPECT_EQ(next.exitCode, 0) << next.err;
    std::filesystem::remove_all(data);
}

TEST(ScriptFlow, OutOfMovesBuysFiveMovesThenEachBoosterChargesOnce) {
    const std::string data = desktop_test::makeTempDir("flow-moves");
    const ProcessResult r = runLines(
        data, openFile("last_move_short.txt") +
                  "swap 2 1 down\nidle\nwait 2\nexpect dialog OutOfMoveDialog\nexpect coins 1000\n"
                  "tap btn_continue\nwait 1\nidle\nexpect moves_left 5\nexpect coins 500\nexpect dialog none\n"
                  "booster 4 2 2\nwait 2\nidle\nbooster 7 0 0\nwait 3\nidle\n"
                  "booster 5 4 4\nwait 3\nidle\nbooster 6 3 3\nwait 3\nidle\n"
                  "expect boosters {\"1\": 3, \"2\": 3, \"3\": 3, \"4\": 2, \"5\": 2, \"6\": 2, \"7\": 2}\n"
                  "expect moves_left 5\n");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    std::filesystem::remove_all(data);
}

TEST(ScriptFlow, GivingUpWithoutCoinsEndsInTheLoseDialog) {
    const std::string data = desktop_test::makeTempDir("flow-lose");
    const ProcessResult r =
        runLines(data, "set coins 0\n" + openFile("last_move_short.txt") +
                           "swap 2 1 down\nidle\nwait 2\nexpect dialog OutOfMoveDialog\ntap btn_close\nwait 2\n"
                           "expect state failed\nexpect dialog GameLoseDialog\n");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    std::filesystem::remove_all(data);
}

// Out of moves without the coins to go on: the coin shop opens over the dialog; the host confirms
// the pack the player pressed, and a kill while its coins are still flying loses none of them.
TEST(ScriptFlow, ACoinPackBoughtFromTheLevelIsKeptThroughAKillMidFlight) {
    const std::string data = desktop_test::makeTempDir("flow-shop");
    const auto run = [&](const std::string& lines) { return runLines(data, lines, "record"); };
    const ProcessResult first = run("set coins 0\n" + openFile("last_move_short.txt") +
                                    "swap 2 1 down\nidle\nwait 2\ntap btn_continue\nwait 1\n"
                                    "expect dialog GetCoinDialog\ntap button\nwait 0.5\nhost calls\n"
                                    "host pay pay_gems500 ok\nwait 0.3\nexpect coins 500\nkill\n");
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EXPECT_NE(first.out.find("\"method\":\"buyProduct\",\"args\":[\"pay_gems500\"]"), std::string::npos) << first.out;
    const ProcessResult next = run("level 1\nexpect coins 500\n");
    EXPECT_EQ(next.exitCode, 0) << next.err;
    std::filesystem::remove_all(data);
}

// What the game's own level 1 starts with, read from its file: its moves, its targets as a state
// line shows them (those with a known code, 1-34, and a count, in file order), and the dialog over
// the board once it stands (its first tutorial step, if it has one, shows at once).
struct LevelStart {
    int moves = 0;
    std::string targets;
    std::string dialog;
};

bool catalogueLevelOneStart(LevelStart& start, std::string& error) {
    const std::string path = std::string(MATCH3_ASSETS) + "/level/1.txt";
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    rapidjson::Document level;
    level.Parse(text.str().c_str());
    if (level.HasParseError() || !level.IsObject() || !level.HasMember("movecount") || !level["movecount"].IsInt()) {
        error = path + ": no movecount";
        return false;
    }
    start.moves = level["movecount"].GetInt();
    std::string& targets = start.targets;
    targets = "[";
    if (level.HasMember("targets") && level["targets"].IsArray()) {
        for (const auto& t : level["targets"].GetArray()) {
            if (!t.IsObject() || !t.HasMember("target") || !t["target"].IsInt() || !t.HasMember("count") ||
                !t["count"].IsInt())
                continue;
            const int code = t["target"].GetInt(), count = t["count"].GetInt();
            if (code < 1 || code > 34 || count <= 0) continue;
            targets += std::string(targets.size() > 1 ? "," : "") + "{\"code\":" + std::to_string(code) +
                       ",\"remaining\":" + std::to_string(count) + "}";
        }
    }
    targets += "]";
    const bool tutorial = level.HasMember("tutorials") && level["tutorials"].IsArray() && !level["tutorials"].Empty();
    start.dialog = tutorial ? "TutorialDialog" : "none";
    return true;
}

TEST(ScriptFlow, ACatalogueLevelOpensAtItsStartDialog) {
    LevelStart start;
    std::string error;
    ASSERT_TRUE(catalogueLevelOneStart(start, error)) << error;
    const std::string data = desktop_test::makeTempDir("flow-start");
    const ProcessResult r = runLines(data, "level 1\nexpect dialog OpenLevelDialog\nexpect state none\ntap btn_play\n"
                                           "wait 6\nidle\nexpect state playing\nexpect dialog " +
                                               start.dialog + "\nexpect moves_left " + std::to_string(start.moves) +
                                               "\nexpect targets " + start.targets + "\n");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    std::filesystem::remove_all(data);
}

}  // namespace

namespace {

TEST(SimShowPng, TheSimulatorDrawsTheBoardWithTheGamesRenderer) {
    const std::string dir = desktop_test::makeTempDir("show-png");
    const std::string png = dir + "/board.png";
    const std::string sim = std::string(MATCH3_BIN_DIR) + "/match3-sim";
    const ProcessResult r = desktop_test::runProcess(desktop_test::underXvfb(
        {sim, "show", kStarter + "1.txt", "--seed", "1", "--moves", "2,4,right", "--png", png}));
    EXPECT_EQ(r.exitCode, 0) << r.err;
    sugar::Image shot;
    std::string error;
    ASSERT_TRUE(sugar::readPngFile(png, shot, error)) << error;
    EXPECT_GT(shot.width, 0);
    std::filesystem::remove_all(dir);
}

}  // namespace
