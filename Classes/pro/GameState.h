// The three flags of level play. They gate touch input, the turn loop and bonus time, and pieces
// read them (bonus coins, statistics). All false at start; the play scene clears them when play
// begins. They belong to the attempt running on the calling thread: each thread has its own
// (one attempt runs on a thread at a time), so attempts on different threads never see each
// other's flags.
#pragma once

struct GameState {
    static thread_local bool _isPaused;     // the scene or a dialog holds the game
    static thread_local bool _isEnded;      // the attempt is over (won or lost); the scene shows its end
    static thread_local bool _isBonusTime;  // targets met: remaining moves are being turned into line pieces
};
