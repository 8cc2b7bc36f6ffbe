#include "desktop/Process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>

#include "desktop/TestArt.h"

namespace desktop_test {

namespace {

std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

std::string gameBinary() { return std::string(MATCH3_BIN_DIR) + "/match3"; }

std::vector<std::string> underXvfb(const std::vector<std::string>& argv) {
    // Test processes run side by side: each starts its search for a free display elsewhere, so
    // two of them rarely race for the same number.
    static int calls = 0;
    const int start = 100 + static_cast<int>((getpid() * 37 + 11 * calls++) % 20000);
    std::vector<std::string> full{"xvfb-run", "-a", "-n", std::to_string(start), "-s", "-screen 0 1600x1200x24"};
    full.insert(full.end(), argv.begin(), argv.end());
    return full;
}

static ProcessResult runOnce(const std::vector<std::string>& argv,
                             const std::vector<std::pair<std::string, std::string>>& env);

ProcessResult runProcess(const std::vector<std::string>& argv,
                         const std::vector<std::pair<std::string, std::string>>& env) {
    // A virtual display that lost the race for its number does not start; another try finds a
    // free one. Anything else the program did is its own result.
    constexpr int kDisplayTries = 3;
    ProcessResult result;
    for (int attempt = 0; attempt < kDisplayTries; ++attempt) {
        result = runOnce(argv, env);
        const bool displayFailed = !argv.empty() && argv[0] == "xvfb-run" &&
                                   result.err.find("xvfb-run: error: Xvfb failed to start") != std::string::npos;
        if (!displayFailed) break;
    }
    return result;
}

static ProcessResult runOnce(const std::vector<std::string>& argv,
                             const std::vector<std::pair<std::string, std::string>>& env) {
    ProcessResult result;
    const std::string dir = makeTempDir("proc");
    if (dir.empty() || argv.empty()) return result;
    const std::string outPath = dir + "/out", errPath = dir + "/err";
    const pid_t pid = fork();
    if (pid < 0) return result;
    if (pid == 0) {
        // Its own process group, so a kill reaches xvfb-run's server and the game too.
        setpgid(0, 0);
        const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (out < 0 || err < 0) _exit(127);
        dup2(out, 1);
        dup2(err, 2);
        // Under the sanitizers, the system libraries behind the window keep a few allocations
        // for the process; their suppressions keep the leak check on our own code.
        const std::string suppressions = std::string(MATCH3_FIXTURES) + "/../desktop/lsan.supp";
        const char* lsan = std::getenv("LSAN_OPTIONS");
        setenv("LSAN_OPTIONS",
               ((lsan && *lsan ? std::string(lsan) + ":" : std::string()) + "suppressions=" + suppressions +
                ":print_suppressions=0")
                   .c_str(),
               1);
        // In a window, the software GL driver's threads come and go at exit, and the leak check
        // cannot always stop them all to look ("LeakSanitizer has encountered a fatal error"):
        // window runs leave the leak check to the headless runs of the same scripts and to the
        // unit tests, and keep every other sanitizer check.
        if (!argv.empty() && argv[0] == "xvfb-run") {
            const char* asan = std::getenv("ASAN_OPTIONS");
            setenv("ASAN_OPTIONS", ((asan && *asan ? std::string(asan) + ":" : std::string()) + "detect_leaks=0").c_str(),
                   1);
        }
        for (const auto& [key, value] : env) setenv(key.c_str(), value.c_str(), 1);
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        _exit(127);
    }
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kProcessLimitSeconds);
    for (;;) {
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) break;
        if (std::chrono::steady_clock::now() > deadline) {
            kill(-pid, SIGKILL);
            waitpid(pid, &status, 0);
            result.timedOut = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (!result.timedOut && WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    result.out = slurp(outPath);
    result.err = slurp(errPath);
    std::remove(outPath.c_str());
    std::remove(errPath.c_str());
    rmdir(dir.c_str());
    return result;
}

}  // namespace desktop_test
