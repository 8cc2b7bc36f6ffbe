// The three process-wide flags of level play. They gate touch input, the turn loop and bonus
// time, and pieces read them (bonus coins, statistics). All false at start; the play scene
// clears them when play begins. Main thread only.
#pragma once

struct GameState {
    static bool _isPaused;     // the scene or a dialog holds the game
    static bool _isEnded;      // the attempt is over (won or lost); the scene shows its end
    static bool _isBonusTime;  // targets met: remaining moves are being turned into line pieces
};
