// Helpers of the level-rules tests: load a fixture level file into a Level, and point the
// asset root at the small catalogue under fixtures/levels/rules/assets.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "level/Level.h"

namespace level_rules_test {

inline std::string rulesFixturePath(const std::string& name) {
    return std::string(MATCH3_FIXTURES) + "/levels/rules/" + name;
}

inline std::string readRulesFixture(const std::string& name) {
    std::ifstream in(rulesFixturePath(name), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Loads the fixture as level `index`; fails the test when the file does not load.
inline void loadRulesLevel(Level& level, const std::string& name, int index = 1) {
    ASSERT_TRUE(level.initWithLevelText(index, readRulesFixture(name), false)) << name;
}

inline std::string rulesAssetRoot() { return rulesFixturePath("assets"); }

}  // namespace level_rules_test
