// The one door through which game code asks for a sound effect by its number (0-49). Until the
// sound manager is wired in it plays nothing; an observer may listen to the requests (tests use
// it to check which effect a rule asks for; each thread has its own observer, so it hears the
// attempt running on that thread). Callers never depend on a sound being heard.
#pragma once

#include <functional>

namespace pro {

// Asks for effect `number` once; numbers outside 0-49 are ignored.
void playEffect(int number);

// Every accepted request is passed to the observer; an empty function removes it.
void setEffectObserver(std::function<void(int number)> observer);

}  // namespace pro
