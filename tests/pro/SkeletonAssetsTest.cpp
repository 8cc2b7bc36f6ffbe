// The game's skeleton files: every file under assets/spine loads through the cache, each
// skeleton the game names has the animations and bones the game plays and reads, and every
// sprite frame they draw is listed in docs/skeleton-format.md for the art to provide.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "candy/effects/EffectSupport.h"
#include "engine/core/FileUtils.h"
#include "level/CandyColor.h"
#include "pro/CacheManager.h"

namespace {

class SkeletonAssetsTest : public ::testing::Test {
protected:
    void SetUp() override { sugar::FileUtils::getInstance().setAssetRoot(MATCH3_ASSETS); }

    const sugar::SkeletonData* load(const std::string& name) {
        const sugar::SkeletonData* data = CacheManager::getInstance()->getSpineAnimationDataBy(name);
        EXPECT_NE(data, nullptr) << name << ": " << CacheManager::getInstance()->getLastError();
        return data;
    }
};

std::vector<std::string> skeletonFiles() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(MATCH3_ASSETS "/spine")) {
        if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    }
    return names;
}

TEST_F(SkeletonAssetsTest, EverySkeletonFileLoads) {
    const std::vector<std::string> names = skeletonFiles();
    EXPECT_GE(names.size(), 8u);
    for (const std::string& name : names) {
        const sugar::SkeletonData* data = load(name);
        if (!data) continue;
        EXPECT_FALSE(data->animations.empty()) << name;
        EXPECT_EQ(data->atlas, "images/plist/img_spine.plist") << name;
    }
}

struct Wanted {
    const char* skeleton;
    std::vector<std::string> animations;
    std::vector<std::string> bones;
};

// Who plays what: the line sweep (one animation per piece colour), the map decorations (the names
// a map layout may give), the mascot of the dialogs, the bonus-time character (its coin count and
// coin landing bones), the challenge cats, the title logo, the transition curtain and the key
// dialog (keys 1 to 6).
std::vector<Wanted> wanted() {
    std::vector<std::string> sweeps;
    for (int c = 1; c <= kCandyColorCount; ++c) {
        sweeps.push_back("block_" + std::to_string(effects::colorIndex(static_cast<CandyColor>(c))));
    }
    std::vector<std::string> keys;
    for (int n = 3; n <= 8; ++n) keys.push_back(std::to_string(n - 2) + "_huanzhuang");
    return {
        {"hengxiao", sweeps, {}},
        {"map_animation", {"bird", "butterfly", "cloud", "flower", "fish", "windmill", "balloon", "sparkle"}, {}},
        {"mascot", {"idle", "happy"}, {}},
        {"GameScene", {"show", "idle", "hide", "happy"}, {"shuliang", "jinbi"}},
        {"cat", {"idle", "jump", "happy"}, {}},
        {"fengmian_logo", {"show", "start"}, {}},
        {"loading", {"show_1", "show_2"}, {}},
        {"Level8OpenDlg", keys, {}},
    };
}

TEST_F(SkeletonAssetsTest, EachSkeletonHasTheAnimationsAndBonesTheGameUses) {
    for (const Wanted& w : wanted()) {
        const sugar::SkeletonData* data = load(w.skeleton);
        if (!data) continue;
        for (const std::string& animation : w.animations) {
            const sugar::SkeletonAnimationData* a = data->findAnimation(animation);
            EXPECT_NE(a, nullptr) << w.skeleton << " lacks " << animation;
            if (a) {
                EXPECT_GT(a->duration, 0.0f) << w.skeleton << " " << animation;
            }
        }
        for (const std::string& bone : w.bones) EXPECT_GE(data->findBone(bone), 0) << w.skeleton << " lacks bone " << bone;
    }
}

TEST_F(SkeletonAssetsTest, EveryFrameTheSkeletonsDrawIsListedForTheArt) {
    auto doc = sugar::FileUtils::readFile(MATCH3_ASSETS "/../docs/skeleton-format.md");
    ASSERT_TRUE(doc.has_value());
    for (const std::string& name : skeletonFiles()) {
        if (!load(name)) continue;
        const SkeletonAtlas* atlas = CacheManager::getInstance()->getAtlas(name);
        ASSERT_NE(atlas, nullptr) << name;
        for (const std::string& frame : atlas->frames) {
            EXPECT_EQ(frame.rfind("spine/" + name + "/", 0), 0u) << frame;
            EXPECT_NE(doc->find("`" + frame + "`"), std::string::npos) << frame << " is not in docs/skeleton-format.md";
        }
    }
}

}  // namespace
