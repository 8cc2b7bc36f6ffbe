// The one door through which game code asks for a sound effect by its number (0-49): the
// request goes to the sound manager, which plays it unless effects are off. An observer may
// listen to the requests (tests use it to check which effect a rule asks for). Callers never
// depend on a sound being heard.
#pragma once

#include <functional>

namespace pro {

// Asks for effect `number` once; numbers outside 0-49 are ignored.
void playEffect(int number);

// Every accepted request is passed to the observer, whether or not effects are switched on;
// an empty function removes it.
void setEffectObserver(std::function<void(int number)> observer);

}  // namespace pro
