/*
 * Draws the board by running the game binary as a child process on a generated script. simShowPng
 * writes the level text and the script from simShowScript into a fresh temporary folder, builds
 * the command line, waits for the child through run and then removes the folder. The child must
 * have ended before the removal, since its level, script and data folder all lie in there; the PNG
 * goes to the caller's path.
 */
#include "sim/SimShowPicture.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>

#include "engine/core/FileUtils.h"

// POSIX leaves this declaration to the program. Passing it to posix_spawnp gives the child the
// same environment, DISPLAY included.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// runSimShow returns this value unchanged as the command's exit status.
constexpr int kExitUsage = 2;
// The level-task dialog and the intro pass before the first move.
constexpr const char* kIntroWait = "wait 6\nidle\n";

const char* directionWord(pro::Direction d) {
    switch (d) {
    case pro::DIR_UP: return "up";
    case pro::DIR_DOWN: return "down";
    case pro::DIR_LEFT: return "left";
    default: return "right";
    }
}

bool onPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    if (!path) return false;
    std::string dirs = path;
    std::size_t start = 0;
    // The test is <= so that an empty last entry is looked at too. With "/a:/b" the entries start
    // at 0 and 3, and the next start, 6, is past the size of 5 and ends the loop.
    while (start <= dirs.size()) {
        std::size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        const fs::path candidate = fs::path(dirs.substr(start, end - start)) / program;
        if (::access(candidate.c_str(), X_OK) == 0) return true;
        start = end + 1;
    }
    return false;
}

// Runs the program (no shell: the arguments go as they are) and answers its exit status.
int run(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    // The pointers refer to the strings in argv, which outlive the call; the cast only satisfies
    // the signature of posix_spawnp.
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    if (::posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return -1;
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid) return -1;
    // A child ended by a signal has no exit status and answers -1, like a failed start, so that 0
    // only means a normal exit with success.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

std::string simShowScript(const std::string& levelPath, const std::vector<SimMove>& moves, const std::string& pngFile) {
    std::string script = "level ";
    script += levelPath;
    script += '\n';
    script += kIntroWait;
    for (const SimMove& m : moves) {
        const std::string cell = std::to_string(m.row) + " " + std::to_string(m.col);
        if (m.isTap()) {
            // The simulator's tap is a double tap.
            script += "tap " + cell + "\ntap " + cell + "\n";
        } else {
            script += "swap " + cell + " " + directionWord(m.direction) + "\n";
        }
        // Each move is followed by an idle line, the last one too, so one also stands before the
        // shot. A swap at row 2, column 3 to the right gives "swap 2 3 right" and "idle".
        script += "idle\n";
    }
    script += "shot ";
    script += pngFile;
    script += '\n';
    return script;
}

int simShowPng(const SimLevelFile& file, unsigned seed, const std::vector<SimMove>& moves, const std::string& pngFile,
               std::ostream& err) {
    const std::string game = sugar::FileUtils::executableDirectory() + "/match3";
    if (::access(game.c_str(), X_OK) != 0) {
        err << "match3-sim: --png: the game binary " << game << " is not there (build it with the desktop game)\n";
        return kExitUsage;
    }
    std::string tempPattern = (fs::temp_directory_path() / "match3-show-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so the string must be writable and holds the
    // real folder name only afterwards.
    if (!::mkdtemp(tempPattern.data())) {
        err << "match3-sim: --png: no temporary folder\n";
        return kExitUsage;
    }
    const fs::path temp(tempPattern);
    // The level as the file holds it (it may have come from standard input), and the script.
    const fs::path level = temp / (std::to_string(file.index) + ".txt");
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before the game starts.
    std::ofstream(level) << file.text;
    const fs::path script = temp / "show.script";
    const std::string out = fs::absolute(pngFile).string();
    std::ofstream(script) << simShowScript(level.string(), moves, out);

    std::vector<std::string> argv;
    const char* display = std::getenv("DISPLAY");
    if ((!display || !*display) && onPath("xvfb-run")) {
        // With no shell in between, the server options after -s stay one argument despite their
        // blanks.
        argv = {"xvfb-run", "-a", "-s", "-screen 0 1024x1280x24"};
    }
    for (const std::string& a : {game, std::string("--script"), script.string(), std::string("--seed"),
                                 std::to_string(seed), std::string("--data-dir"), (temp / "player").string(),
                                 std::string("--host"), std::string("none")}) {
        argv.push_back(a);
    }
    const int status = run(argv);
    std::error_code ec;
    // The error code overload keeps a failed clean-up from throwing; the result of the drawing is
    // judged on its own below.
    fs::remove_all(temp, ec);
    if (status != 0 || !fs::exists(out)) {
        err << "match3-sim: --png: the game could not draw the board (exit " << status
            << "; a display or xvfb-run is needed)\n";
        return kExitUsage;
    }
    return 0;
}
