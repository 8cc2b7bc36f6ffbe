// The README's examples run as shown: every command of its example block exits with status 0,
// and every move of a `play` example is one the level accepts (a refused first move in the
// README sent new users the wrong way).
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string kRoot = std::filesystem::path(MATCH3_ASSETS).parent_path().string();

// The command lines of the fenced block that follows the "Examples" line.
std::vector<std::string> readmeExamples() {
    std::ifstream in(kRoot + "/README.md");
    std::vector<std::string> commands;
    bool afterMarker = false;
    bool inBlock = false;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("Examples (", 0) == 0) afterMarker = true;
        if (!afterMarker) continue;
        if (line.rfind("```", 0) == 0) {
            if (inBlock) break;
            inBlock = true;
            continue;
        }
        if (inBlock && !line.empty()) commands.push_back(line);
    }
    return commands;
}

struct Ran {
    int status = -1;
    std::string out;
};

Ran runFromRoot(const std::string& command) {
    Ran ran;
    FILE* pipe = ::popen(("cd '" + kRoot + "' && " + command + " 2>/dev/null").c_str(), "r");
    if (!pipe) return ran;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) ran.out.append(buffer, n);
    const int raw = ::pclose(pipe);
    ran.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return ran;
}

TEST(ReadmeExamplesTest, EveryExampleRunsAsShown) {
    const std::vector<std::string> examples = readmeExamples();
    ASSERT_GE(examples.size(), 5u) << "the README's example block was not found";
    const std::string bin = MATCH3_BIN_DIR;
    if (!std::filesystem::exists(bin + "/match3-sim") || !std::filesystem::exists(bin + "/match3-levels")) {
        GTEST_SKIP() << "the tools are not built in this configuration";
    }
    for (const std::string& example : examples) {
        ASSERT_EQ(example.rfind("build/bin/", 0), 0u) << "an example runs a tool of build/bin: " << example;
        // This build's own tools stand in for build/bin (the sanitizer build has its own).
        const Ran ran = runFromRoot(bin + "/" + example.substr(10));
        EXPECT_EQ(ran.status, 0) << example;
        EXPECT_FALSE(ran.out.empty()) << example;
        if (example.find(" play ") != std::string::npos) {
            EXPECT_EQ(ran.out.find("\"accepted\":false"), std::string::npos) << "a refused move in: " << example;
            EXPECT_NE(ran.out.find("\"accepted\":true"), std::string::npos) << example;
        }
    }
}

}  // namespace
