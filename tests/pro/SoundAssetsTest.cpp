// Every sound name the game can ask for (the two music tracks and the fifty effects, as the
// sound manager holds them) resolves to a file the build generated.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/AssetResolver.h"
#include "pro/SoundManager.h"

namespace {

const std::filesystem::path kGenerated = std::filesystem::path(MATCH3_BIN_DIR) / ".." / "assets-generated";

void expectGenerated(const std::string& logicalName) {
    const std::string file = sugar::AssetResolver::soundFile(logicalName);
    ASSERT_FALSE(file.empty()) << logicalName << " has no file name";
    const std::filesystem::path path = kGenerated / file;
    EXPECT_TRUE(std::filesystem::is_regular_file(path)) << logicalName << " -> " << path.string() << " is missing";
    // An Ogg stream starts with its capture pattern; an empty or foreign file does not.
    char magic[4] = {};
    std::ifstream(path, std::ios::binary).read(magic, 4);
    EXPECT_EQ(std::string(magic, 4), "OggS") << path.string();
}

TEST(SoundAssets, EveryMusicAndEffectNameHasAGeneratedFile) {
    pro::SoundManager::resetForTesting();
    ASSERT_EQ(pro::SoundManager::getMusicCount(), 2);
    ASSERT_EQ(pro::SoundManager::getSoundCount(), 50);
    for (int i = 0; i < pro::SoundManager::getMusicCount(); ++i) expectGenerated(pro::SoundManager::getMusicFilename(i));
    for (int i = 0; i < pro::SoundManager::getSoundCount(); ++i) expectGenerated(pro::SoundManager::getSoundFilename(i));
}

}  // namespace
