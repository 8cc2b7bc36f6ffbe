#include "pro/SoundEffects.h"

#include <utility>

#include "pro/SoundManager.h"
#include "pro/SoundTable.h"

namespace pro {
namespace {

std::function<void(int)>& observer() {
    static std::function<void(int)> instance;
    return instance;
}

}  // namespace

void playEffect(int number) {
    if (number < 0 || number >= kSoundCount) return;
    if (observer()) observer()(number);
    SoundManager::playEffectSound(number);
}

void setEffectObserver(std::function<void(int)> newObserver) { observer() = std::move(newObserver); }

}  // namespace pro
