// The catalogue the game ships: levels.txt counts exactly the level files 1.txt ... N.txt beside
// it, and every level passes the level checker without a single warning.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <rapidjson/document.h>

#include "levels/LevelChecker.h"

namespace {

TEST(ShippedCatalogueTest, CatalogueCountsEveryLevelFileAndEveryLevelPassesTheCheckerWithoutWarning) {
    const std::string root = std::string(MATCH3_ASSETS) + "/level/";
    std::ifstream in(root + "levels.txt");
    ASSERT_TRUE(in) << root << "levels.txt";
    std::stringstream text;
    text << in.rdbuf();
    rapidjson::Document catalogue;
    catalogue.Parse(text.str().c_str());
    ASSERT_TRUE(catalogue.IsObject() && catalogue.HasMember("levels") && catalogue["levels"].IsArray());
    const int count = static_cast<int>(catalogue["levels"].Size());
    EXPECT_GE(count, 1);
    for (int n = 1; n <= count; ++n) EXPECT_TRUE(std::filesystem::exists(root + std::to_string(n) + ".txt")) << n;
    EXPECT_FALSE(std::filesystem::exists(root + std::to_string(count + 1) + ".txt")) << "a level the catalogue misses";

    // The whole folder, catalogue included, is what ships: every file in it must pass, and a
    // warning is a fault of the level too.
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(runLevelChecker({"check", root}, out, err), kCheckerOk) << out.str() << err.str();
    EXPECT_NE(out.str().find(root + "levels.txt: ok"), std::string::npos) << out.str();
    EXPECT_EQ(out.str().find("warning"), std::string::npos) << out.str();
}

}  // namespace
