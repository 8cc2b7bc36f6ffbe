// Shared set-up of the asset tests: the asset lookup points at the build's generated folder
// (and the source assets) with no override folder, and a name is "found" the way the game
// finds it - a layout that parses, a particle file that loads, a frame of a loaded atlas or a
// picture file.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/AssetResolver.h"
#include "engine/core/FileUtils.h"
#include "engine/core/LayoutNode.h"
#include "engine/core/ParticleSystem.h"
#include "engine/core/SpriteFrameCache.h"

namespace asset_test {

inline std::string generatedRoot() { return std::string(MATCH3_BIN_DIR) + "/../assets-generated"; }
inline std::string sourceRoot() { return std::string(MATCH3_ASSETS) + "/.."; }

inline bool endsWith(const std::string& s, const std::string& end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

class GeneratedAssets : public ::testing::Test {
protected:
    void SetUp() override {
        sugar::FileUtils& files = sugar::FileUtils::getInstance();
        files.setAssetRoot(MATCH3_ASSETS);
        files.setGeneratedRoot(generatedRoot());
        files.setOverrideRoot("/nonexistent/overrides");
        sugar::LayoutNode::clearCache();
        sugar::SpriteFrameCache::getInstance().removeAll();
        atlases = sugar::SpriteFrameCache::getInstance().addAllSpriteFrames();
        ASSERT_GT(atlases, 0) << sugar::SpriteFrameCache::getInstance().getLastError();
        ASSERT_TRUE(sugar::SpriteFrameCache::getInstance().getLastError().empty())
            << sugar::SpriteFrameCache::getInstance().getLastError();
    }
    void TearDown() override {
        sugar::SpriteFrameCache::getInstance().removeAll();
        sugar::LayoutNode::clearCache();
        sugar::FileUtils& files = sugar::FileUtils::getInstance();
        files.setGeneratedRoot("/nonexistent/assets-generated");
        files.setOverrideRoot("");
    }

public:
    // "" when the game finds the name, else why not.
    static std::string whyMissing(const std::string& name) {
        if (name.empty()) return "empty name";
        if (endsWith(name, ".csb")) {
            if (sugar::AssetResolver::layoutFile(name).empty()) return "does not resolve to a layout file";
            return sugar::LayoutNode::loadData(name) ? "" : sugar::LayoutNode::getLastError();
        }
        if (endsWith(name, ".plist") && name.rfind("effect/particle/", 0) == 0) {
            return sugar::ParticleSystem::create(name) ? "" : sugar::ParticleSystem::getLastError();
        }
        if (sugar::SpriteFrameCache::getInstance().hasSpriteFrame(name)) return "";
        if (sugar::FileUtils::getInstance().isAssetPresent(name)) return "";
        return "no loaded atlas has this frame and no picture file has this name";
    }

protected:
    int atlases = 0;
};

}  // namespace asset_test
