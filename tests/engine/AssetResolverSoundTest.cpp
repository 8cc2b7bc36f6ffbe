// AssetResolver::soundFile: the game's "music/..." names map to our Ogg files under "sound/";
// anything else, and any unsafe name, maps to nothing.
#include <gtest/gtest.h>

#include "engine/core/AssetResolver.h"

namespace {

TEST(AssetResolverSound, MapsMusicNamesToOurOggFiles) {
    struct Case {
        const char* logical;
        const char* file;
    };
    const Case cases[] = {
        {"music/Click-Button.mp3", "sound/Click-Button.ogg"},
        {"music/PaperPlaneFly.ogg", "sound/PaperPlaneFly.ogg"},
        {"music/music_map.mp3", "sound/music_map.ogg"},
        {"music/sub/x.mp3", "sound/sub/x.ogg"},
        {"sound/Fly.ogg", "sound/Fly.ogg"},  // already ours
        {"music/.mp3", ""},
        {"music/x.wav", ""},
        {"music/x", ""},
        {"images/x.mp3", ""},
        {"x.mp3", ""},
        {"sound/x.mp3", ""},
        {"sound/.ogg", ""},
        {"music/../x.mp3", ""},
        {"/music/x.mp3", ""},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(sugar::AssetResolver::soundFile(c.logical), c.file) << c.logical;
}

}  // namespace
