// Delivers touches and keys to listeners in priority order: fixed-priority listeners below 0
// (lowest first), then scene-graph listeners with the node drawn on top first (later in visit
// order of the running scene; several listeners on one node in order of registration), then
// fixed-priority listeners above 0. Only listeners whose node is in the running scene, enabled
// and not paused take part. Listeners may be added or removed during a dispatch: a removed one
// gets nothing more, an added one starts with the next event.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/EventListener.h"
#include "engine/core/KeyCode.h"
#include "engine/core/Vec2.h"

namespace sugar {

class Node;
class Scene;

class EventDispatcher {
public:
    EventDispatcher();
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // The dispatcher retains the listener. A listener can be registered once; false otherwise.
    bool addEventListenerWithSceneGraphPriority(RefPtr<EventListener> listener, Node* node);
    // priority must not be 0 (0 is the place of the scene graph).
    bool addEventListenerWithFixedPriority(RefPtr<EventListener> listener, int priority);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* node, bool recursive = false);
    void removeAllEventListeners();
    std::size_t getListenerCount() const { return listeners_.size(); }

    void pauseEventListenersForTarget(Node* node, bool recursive = false);
    void resumeEventListenersForTarget(Node* node, bool recursive = false);

    // Turns all dispatching off or on.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // Immediate dispatch, locations in design units (the director calls these at the start of a
    // frame for input the backend queued). A began with the id of a live touch cancels it first.
    void dispatchTouchBegan(int id, const Vec2& location);
    void dispatchTouchMoved(int id, const Vec2& location);
    void dispatchTouchEnded(int id, const Vec2& location);
    void dispatchTouchCancelled(int id, const Vec2& location);
    void dispatchKeyPressed(KeyCode key);
    void dispatchKeyReleased(KeyCode key);

    // Cancels every live touch (scene changes, focus loss).
    void cancelAllTouches();

private:
    enum class TouchPhase { Moved, Ended, Cancelled };

    std::vector<RefPtr<EventListener>> orderedListeners(EventListener::Type type) const;
    void dispatchTouchFollowUp(int id, const Vec2& location, TouchPhase phase);
    void dispatchKey(KeyCode key, bool pressed);
    void unregister(EventListener& listener);
    void setPausedForTarget(Node* node, bool recursive, bool paused);

    std::vector<RefPtr<EventListener>> listeners_;  // in registration order
    std::map<int, std::unique_ptr<Touch>> touches_;
    unsigned long long nextRegistration_ = 0;
    bool enabled_ = true;
};

}  // namespace sugar
