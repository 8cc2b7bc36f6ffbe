// The catalogue and its starter levels: levels.txt counts exactly the level files 1.txt ... N.txt
// beside it, and the starter levels 1-11 pass the level checker without a warning.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "SimTestSupport.h"
#include "level/LevelChecker.h"

namespace {

constexpr int kStarterLevels = 11;

TEST(StarterCatalogueTest, CatalogueCountsEveryLevelFileAndTheStarterLevelsPassTheChecker) {
    const std::string root = std::string(MATCH3_ASSETS) + "/level/";
    std::ifstream in(root + "levels.txt");
    ASSERT_TRUE(in) << root << "levels.txt";
    std::stringstream text;
    text << in.rdbuf();
    const auto catalogue = sim_test::parseJson(text.str());
    ASSERT_TRUE(catalogue.IsObject() && catalogue.HasMember("levels") && catalogue["levels"].IsArray());
    const int count = static_cast<int>(catalogue["levels"].Size());
    EXPECT_GE(count, kStarterLevels);
    for (int n = 1; n <= count; ++n) EXPECT_TRUE(std::filesystem::exists(root + std::to_string(n) + ".txt")) << n;
    EXPECT_FALSE(std::filesystem::exists(root + std::to_string(count + 1) + ".txt")) << "a level the catalogue misses";

    std::vector<std::string> args = {"check"};
    for (int n = 1; n <= kStarterLevels; ++n) args.push_back(sim_test::starterLevel(n));
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(runLevelChecker(args, out, err), kCheckerOk) << out.str() << err.str();
    EXPECT_EQ(out.str().find("warning"), std::string::npos) << out.str();
}

}  // namespace
