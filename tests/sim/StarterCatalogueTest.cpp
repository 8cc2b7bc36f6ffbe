// The starter catalogue: levels.txt counts exactly the level files 1.txt ... N.txt beside it,
// and every one of them passes the level checker without a warning.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "SimTestSupport.h"
#include "level/LevelChecker.h"

namespace {

TEST(StarterCatalogueTest, CatalogueCountsEveryLevelFileAndEachPassesTheChecker) {
    const std::string root = std::string(MATCH3_ASSETS) + "/level/";
    std::ifstream in(root + "levels.txt");
    ASSERT_TRUE(in) << root << "levels.txt";
    std::stringstream text;
    text << in.rdbuf();
    const auto catalogue = sim_test::parseJson(text.str());
    ASSERT_TRUE(catalogue.IsObject() && catalogue.HasMember("levels") && catalogue["levels"].IsArray());
    const int count = static_cast<int>(catalogue["levels"].Size());
    EXPECT_GE(count, 10);

    std::vector<std::string> args = {"check"};
    for (int n = 1; n <= count; ++n) {
        const std::string file = root + std::to_string(n) + ".txt";
        EXPECT_TRUE(std::filesystem::exists(file)) << file;
        args.push_back(file);
    }
    EXPECT_FALSE(std::filesystem::exists(root + std::to_string(count + 1) + ".txt"));
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(runLevelChecker(args, out, err), kCheckerOk) << out.str() << err.str();
    EXPECT_EQ(out.str().find("warning"), std::string::npos) << out.str();
}

}  // namespace
