/*
 * Builds the two kinds of listener and searches a touch listener's claimed ids one by one to tell
 * whether it holds a touch.
 */
#include "engine/core/EventListener.h"

#include <algorithm>

namespace sugar {

RefPtr<EventListenerTouchOneByOne> EventListenerTouchOneByOne::create() { return make<EventListenerTouchOneByOne>(); }

bool EventListenerTouchOneByOne::hasClaimed(int touchId) const {
    return std::find(claimedTouches_.begin(), claimedTouches_.end(), touchId) != claimedTouches_.end();
}

RefPtr<EventListenerKeyboard> EventListenerKeyboard::create() { return make<EventListenerKeyboard>(); }

}  // namespace sugar
