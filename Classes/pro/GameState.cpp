/*
 * Gives each thread its own level-play flags, all starting out false.
 */
#include "pro/GameState.h"

thread_local bool GameState::_isPaused = false;
thread_local bool GameState::_isEnded = false;
thread_local bool GameState::_isBonusTime = false;
