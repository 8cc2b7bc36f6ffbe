// Event listeners: the one-by-one touch listener (a touch belongs to the listeners whose
// onTouchBegan returned true; with swallowTouches the first claimer keeps it from the rest) and
// the keyboard listener. Set the callbacks, then register with the EventDispatcher.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/KeyCode.h"
#include "engine/core/Ref.h"
#include "engine/core/Touch.h"

namespace sugar {

class Node;

class EventListener : public Ref {
public:
    enum class Type { TouchOneByOne, Keyboard };

    Type getType() const { return type_; }
    // A disabled listener receives nothing (it stays registered).
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    bool isPaused() const { return paused_; }
    bool isRegistered() const { return registered_; }
    // The node for scene-graph priority; null for fixed priority.
    Node* getAssociatedNode() const { return node_; }
    int getFixedPriority() const { return fixedPriority_; }

protected:
    explicit EventListener(Type type) : type_(type) {}

private:
    friend class EventDispatcher;
    Type type_;
    bool enabled_ = true;
    bool paused_ = false;
    bool registered_ = false;
    Node* node_ = nullptr;
    int fixedPriority_ = 0;
    unsigned long long registrationOrder_ = 0;
};

class EventListenerTouchOneByOne : public EventListener {
public:
    static RefPtr<EventListenerTouchOneByOne> create();
    EventListenerTouchOneByOne() : EventListener(Type::TouchOneByOne) {}

    // Return true to claim the touch; only claimers get its moves, end and cancel.
    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    // A swallowing listener that claims a touch keeps it from the listeners after it.
    void setSwallowTouches(bool swallow) { swallowTouches_ = swallow; }
    bool isSwallowTouches() const { return swallowTouches_; }

    bool hasClaimed(int touchId) const;

private:
    friend class EventDispatcher;
    bool swallowTouches_ = false;
    std::vector<int> claimedTouches_;
};

// A keyboard listener says it handled a key by calling event->stopPropagation(); listeners
// after it in priority order then do not get the key.
class EventListenerKeyboard : public EventListener {
public:
    static RefPtr<EventListenerKeyboard> create();
    EventListenerKeyboard() : EventListener(Type::Keyboard) {}

    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;
};

}  // namespace sugar
