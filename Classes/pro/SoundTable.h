// The game's sound names: the two background tracks and the fifty effects, by the numbers
// callers pass. These are logical names; the asset resolver maps each to the file we ship.
// The sound generator reads the same tables, so every name here gets a file.
#pragma once

#include "pro/SoundEffects.h"

namespace pro {

inline constexpr int kMusicCount = 2;
inline constexpr const char* kMusicFiles[kMusicCount] = {
    "music/music_map.mp3",   // the level map and the challenge scene
    "music/music_game.mp3",  // level play
};

// One file name per SoundEffect number, in the order of that enum.
inline constexpr const char* kSoundFiles[SOUND_EFFECT_COUNT] = {
    "music/Break-BigStar.mp3",     "music/Break-Block.mp3",       "music/Break-Bomb.mp3",
    "music/Break-BookBox.mp3",     "music/Break-Box.mp3",         "music/Break-Bubble.mp3",
    "music/Break-Crown.mp3",       "music/Break-FindTile.mp3",    "music/Break-GoldBox.mp3",
    "music/Break-Ice.mp3",         "music/Break-Jar.mp3",         "music/Break-KeyBag.mp3",
    "music/Break-Lava.mp3",        "music/Break-Line.mp3",        "music/Break-Line3.mp3",
    "music/Break-MBox.mp3",        "music/Break-OpenableBox.mp3", "music/Break-Orb.mp3",
    "music/Break-Poison.mp3",      "music/Break-Reverse.mp3",     "music/Break-Rope.mp3",
    "music/Break-Star.mp3",        "music/Break-TimeBomb.mp3",    "music/Break-Torch.mp3",
    "music/Change-Item.mp3",       "music/Change-Star.mp3",       "music/Click-Button.mp3",
    "music/EndMove-Block.mp3",     "music/Fly.mp3",               "music/Pop-5Move.mp3",
    "music/Pop-BonusTime.mp3",     "music/Pop-Common.mp3",        "music/Pop-Complete.mp3",
    "music/Pop-DailyBonus.mp3",    "music/Pop-Failed.mp3",        "music/Pop-GetItem.mp3",
    "music/Pop-Goal.mp3",          "music/Pop-Shuffling.mp3",     "music/Show-Star.mp3",
    "music/Star-Rating1.mp3",      "music/Star-Rating2.mp3",      "music/Star-Rating3.mp3",
    "music/Swap-Block.mp3",        "music/Mouse-Steal.mp3",       "music/Mission-Pop.mp3",
    "music/Mission-Drop.mp3",      "music/Mission-Get.mp3",       "music/PaperPlaneFly.ogg",
    "music/PaperPlaneHit.ogg",     "music/BoosterUse.ogg",
};

// Every button press plays this effect.
inline constexpr int kClickSound = 26;

}  // namespace pro
