#include "pro/SoundEffects.h"

#include <utility>

#include "pro/SoundManager.h"
#include "pro/SoundTable.h"

namespace pro {
namespace {

std::function<void(int)>& observer() {
    thread_local std::function<void(int)> instance;  // the requests of the attempt on this thread
    return instance;
}

}  // namespace

void playEffect(int number) {
    if (number < 0 || number >= SOUND_EFFECT_COUNT) return;
    if (observer()) observer()(number);
    SoundManager::playEffectSound(number);
}

void setEffectObserver(std::function<void(int)> newObserver) { observer() = std::move(newObserver); }

}  // namespace pro
