// Helpers of the simulator tests: run a command of match3-sim in this process and take its
// output apart into JSON lines; paths of the fixtures and of the starter levels.
#pragma once

#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "sim/SimCommand.h"

namespace sim_test {

inline std::string fixture(const std::string& name) { return std::string(MATCH3_FIXTURES) + "/sim/" + name; }
// The 23 levels the game first shipped with, kept as fixtures: tests that pin what a particular
// board does read these, so that the catalogue can change under them.
inline std::string starterLevel(int n) {
    return std::string(MATCH3_FIXTURES) + "/levels/starter/" + std::to_string(n) + ".txt";
}

// The levels of the game's own catalogue (assets/level), and how many its levels.txt lists (0
// when it cannot be read, which the tests of the catalogue report).
inline std::string catalogueLevel(int n) { return std::string(MATCH3_ASSETS) + "/level/" + std::to_string(n) + ".txt"; }
inline int catalogueLevelCount() {
    std::ifstream in(std::string(MATCH3_ASSETS) + "/level/levels.txt");
    std::stringstream text;
    text << in.rdbuf();
    rapidjson::Document catalogue;
    catalogue.Parse(text.str().c_str());
    if (catalogue.HasParseError() || !catalogue.IsObject() || !catalogue.HasMember("levels") ||
        !catalogue["levels"].IsArray())
        return 0;
    return static_cast<int>(catalogue["levels"].Size());
}

struct SimRun {
    int status = -1;
    std::string out;
    std::string err;

    std::vector<std::string> lines() const {
        std::vector<std::string> result;
        std::istringstream in(out);
        for (std::string line; std::getline(in, line);) result.push_back(line);
        return result;
    }
};

inline SimRun runSimCommand(const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    SimRun run;
    run.status = runSim(args, out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
}

inline rapidjson::Document parseJson(const std::string& text) {
    rapidjson::Document doc;
    doc.Parse(text.c_str());
    EXPECT_FALSE(doc.HasParseError()) << text.substr(0, 200);
    return doc;
}

// The "cells" member of a state line, written back as text, to compare boards.
inline std::string cellsOf(const std::string& line) {
    const std::size_t at = line.find("\"cells\":");
    return at == std::string::npos ? std::string() : line.substr(at);
}

}  // namespace sim_test
