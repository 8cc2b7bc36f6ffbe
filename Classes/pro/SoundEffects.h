// The one door through which game code asks for a sound effect by its number (0-49): the
// request goes to the sound manager, which plays it unless effects are off. An observer may
// listen to the requests (tests use it to check which effect a rule asks for; each thread has
// its own observer, so it hears the attempt running on that thread). Callers never depend on a
// sound being heard.
#pragma once

#include <functional>

namespace pro {

// The effect numbers, one per entry of the sound table (the file each one plays beside it).
enum SoundEffect : int {
    SOUND_BREAK_BIG_STAR = 0,         // "music/Break-BigStar.mp3"
    SOUND_BREAK_BLOCK = 1,            // "music/Break-Block.mp3"
    SOUND_BREAK_BOMB = 2,             // "music/Break-Bomb.mp3"
    SOUND_BREAK_BOOK_BOX = 3,         // "music/Break-BookBox.mp3"
    SOUND_BREAK_BOX = 4,              // "music/Break-Box.mp3"
    SOUND_BREAK_BUBBLE = 5,           // "music/Break-Bubble.mp3"
    SOUND_BREAK_CROWN = 6,            // "music/Break-Crown.mp3"
    SOUND_BREAK_FIND_TILE = 7,        // "music/Break-FindTile.mp3"
    SOUND_BREAK_GOLD_BOX = 8,         // "music/Break-GoldBox.mp3"
    SOUND_BREAK_ICE = 9,              // "music/Break-Ice.mp3"
    SOUND_BREAK_JAR = 10,             // "music/Break-Jar.mp3"
    SOUND_BREAK_KEY_BAG = 11,         // "music/Break-KeyBag.mp3"
    SOUND_BREAK_LAVA = 12,            // "music/Break-Lava.mp3"
    SOUND_BREAK_LINE = 13,            // "music/Break-Line.mp3"
    SOUND_BREAK_LINE3 = 14,           // "music/Break-Line3.mp3"
    SOUND_BREAK_M_BOX = 15,           // "music/Break-MBox.mp3"
    SOUND_BREAK_OPENABLE_BOX = 16,    // "music/Break-OpenableBox.mp3"
    SOUND_BREAK_ORB = 17,             // "music/Break-Orb.mp3"
    SOUND_BREAK_POISON = 18,          // "music/Break-Poison.mp3"
    SOUND_BREAK_REVERSE = 19,         // "music/Break-Reverse.mp3"
    SOUND_BREAK_ROPE = 20,            // "music/Break-Rope.mp3"
    SOUND_BREAK_STAR = 21,            // "music/Break-Star.mp3"
    SOUND_BREAK_TIME_BOMB = 22,       // "music/Break-TimeBomb.mp3"
    SOUND_BREAK_TORCH = 23,           // "music/Break-Torch.mp3"
    SOUND_CHANGE_ITEM = 24,           // "music/Change-Item.mp3"
    SOUND_CHANGE_STAR = 25,           // "music/Change-Star.mp3"
    SOUND_CLICK_BUTTON = 26,          // "music/Click-Button.mp3"
    SOUND_END_MOVE_BLOCK = 27,        // "music/EndMove-Block.mp3"
    SOUND_FLY = 28,                   // "music/Fly.mp3"
    SOUND_POP_5_MOVE = 29,            // "music/Pop-5Move.mp3"
    SOUND_POP_BONUS_TIME = 30,        // "music/Pop-BonusTime.mp3"
    SOUND_POP_COMMON = 31,            // "music/Pop-Common.mp3"
    SOUND_POP_COMPLETE = 32,          // "music/Pop-Complete.mp3"
    SOUND_POP_DAILY_BONUS = 33,       // "music/Pop-DailyBonus.mp3"
    SOUND_POP_FAILED = 34,            // "music/Pop-Failed.mp3"
    SOUND_POP_GET_ITEM = 35,          // "music/Pop-GetItem.mp3"
    SOUND_POP_GOAL = 36,              // "music/Pop-Goal.mp3"
    SOUND_POP_SHUFFLING = 37,         // "music/Pop-Shuffling.mp3"
    SOUND_SHOW_STAR = 38,             // "music/Show-Star.mp3"
    SOUND_STAR_RATING_1 = 39,         // "music/Star-Rating1.mp3"
    SOUND_STAR_RATING_2 = 40,         // "music/Star-Rating2.mp3"
    SOUND_STAR_RATING_3 = 41,         // "music/Star-Rating3.mp3"
    SOUND_SWAP_BLOCK = 42,            // "music/Swap-Block.mp3"
    SOUND_MOUSE_STEAL = 43,           // "music/Mouse-Steal.mp3"
    SOUND_MISSION_POP = 44,           // "music/Mission-Pop.mp3"
    SOUND_MISSION_DROP = 45,          // "music/Mission-Drop.mp3"
    SOUND_MISSION_GET = 46,           // "music/Mission-Get.mp3"
    SOUND_PAPER_PLANE_FLY = 47,       // "music/PaperPlaneFly.ogg"
    SOUND_PAPER_PLANE_HIT = 48,       // "music/PaperPlaneHit.ogg"
    SOUND_BOOSTER_USE = 49,           // "music/BoosterUse.ogg"
    SOUND_EFFECT_COUNT = 50,
};

// Asks for effect `number` once; numbers outside 0-49 are ignored.
void playEffect(int number);

// Every accepted request is passed to the observer, whether or not effects are switched on;
// an empty function removes it.
void setEffectObserver(std::function<void(int number)> observer);

}  // namespace pro
