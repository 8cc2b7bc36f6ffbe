/*
 * Turns a level's target code into the full sprite frame name by indexing a fixed table, so the
 * order of the table is the mapping.
 */
#include "level/TargetPicture.h"

namespace {

// Indexed by target code.
const char* const kTargetPictures[] = {
    "transparent_candy_sprite.png",
    "mission-block_0.png", "mission-block_1.png", "mission-block_2.png",
    "mission-block_3.png", "mission-block_4.png", "mission-block_5.png",
    "Mission_Line.png", "Mission_Bomb.png", "rainbow_bomb.png", "mission-pot_normal.png",
    "mission-escape1.png", "mission-escape2.png", "mission-box.png", "mission-color_box.png",
    "mission-fireflame.png", "key.png", "nachimpan.png", "mission-crown.png", "letter0.png",
    "Oven_ball.png", "mission-iron_box.png", "mission-lava.png", "mission-bear.png",
    "mission-lamp.png", "button.png", "mission-goldbar.png", "mission-escape-big.png",
    "book_one.png", "mission-umbrella.png", "mission-ground.png", "mission-tile.png",
    "mission-jelly.png", "mission-prison_1.png", "mission-ice.png",
};

}  // namespace

std::string getTargetPictureName(int targetCode) {
    constexpr int count = static_cast<int>(sizeof kTargetPictures / sizeof kTargetPictures[0]);
    // The bound comes from the table itself: its 35 entries admit codes 0 to 34, so -1 and 35 both
    // give the empty name. Code 16, for example, gives "images/plist/img_target/key.png".
    if (targetCode < 0 || targetCode >= count) return "";
    return std::string("images/plist/img_target/") + kTargetPictures[targetCode];
}
