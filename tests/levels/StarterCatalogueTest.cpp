// The catalogue and its starter levels: levels.txt counts exactly the level files 1.txt ... N.txt
// beside it, and the starter levels 1-11 pass the level checker without a warning.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <rapidjson/document.h>

#include "levels/LevelChecker.h"

namespace {

std::string starterLevel(int n) { return std::string(MATCH3_ASSETS) + "/level/" + std::to_string(n) + ".txt"; }

constexpr int kStarterLevels = 11;

TEST(StarterCatalogueTest, CatalogueCountsEveryLevelFileAndTheStarterLevelsPassTheChecker) {
    const std::string root = std::string(MATCH3_ASSETS) + "/level/";
    std::ifstream in(root + "levels.txt");
    ASSERT_TRUE(in) << root << "levels.txt";
    std::stringstream text;
    text << in.rdbuf();
    rapidjson::Document catalogue;
    catalogue.Parse(text.str().c_str());
    ASSERT_TRUE(catalogue.IsObject() && catalogue.HasMember("levels") && catalogue["levels"].IsArray());
    const int count = static_cast<int>(catalogue["levels"].Size());
    EXPECT_GE(count, kStarterLevels);
    for (int n = 1; n <= count; ++n) EXPECT_TRUE(std::filesystem::exists(root + std::to_string(n) + ".txt")) << n;
    EXPECT_FALSE(std::filesystem::exists(root + std::to_string(count + 1) + ".txt")) << "a level the catalogue misses";

    std::vector<std::string> args = {"check"};
    for (int n = 1; n <= kStarterLevels; ++n) args.push_back(starterLevel(n));
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(runLevelChecker(args, out, err), kCheckerOk) << out.str() << err.str();
    EXPECT_EQ(out.str().find("warning"), std::string::npos) << out.str();

    // The whole folder, catalogue included, is what ships: every file in it must pass.
    std::ostringstream folderOut;
    std::ostringstream folderErr;
    EXPECT_EQ(runLevelChecker({"check", root}, folderOut, folderErr), kCheckerOk) << folderOut.str() << folderErr.str();
    EXPECT_NE(folderOut.str().find(root + "levels.txt: ok"), std::string::npos) << folderOut.str();
}

}  // namespace
