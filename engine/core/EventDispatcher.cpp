/*
 * Keeps the registered listeners and delivers touches and keys to them. Each dispatch works on an
 * ordered copy of the list: negative fixed priorities, then listeners on nodes of the running
 * scene from the topmost drawn down, then positive priorities. A touch is offered to listeners
 * when it begins, and those that claim it are the ones that can get its moves and its end or
 * cancel. Callbacks may add, remove or pause listeners, so liveness is checked again just before
 * each call.
 */
#include "engine/core/EventDispatcher.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"

namespace sugar {

namespace {

// Where a node comes in the visit order of the running scene (children with z < 0, the node,
// children with z >= 0), as a key that compares lexicographically in that order: one token per
// step down from the scene and a last one for the node itself. In a parent with m children
// before it, child i has the token i (i < m) or i + 1, and the parent itself the token m. Keys
// are built only for the nodes that have listeners, so a touch does not number the whole tree.
// False when the node is not in the running scene.
bool visitKey(const Node* node, const Node* scene, std::vector<std::size_t>& key) {
    key.clear();
    const auto childrenBefore = [](const Node* parent) {
        const auto& children = parent->getChildren();
        // Stops at the first child with z >= 0, so it depends on the child list being sorted by z.
        std::size_t m = 0;
        while (m < children.size() && children[m]->getLocalZOrder() < 0) ++m;
        return m;
    };
    // Tokens are collected from the node upwards and reversed at the end. Take a scene with one
    // child at z < 0 and one at z >= 0, both without children: the first gets {0, 0}, the scene
    // {1} and the second {2, 0}, which sort in drawing order. Skipping the parent's token m keeps
    // a parent's key from ever being a prefix of a child's.
    key.push_back(childrenBefore(node));
    for (const Node* child = node; child != scene;) {
        const Node* parent = child->getParent();
        // The climb reached a root other than the scene, so the node is not on show.
        if (!parent) return false;
        const auto& children = parent->getChildren();
        const auto at = std::find(children.begin(), children.end(), child);
        if (at == children.end()) return false;
        const std::size_t i = static_cast<std::size_t>(at - children.begin());
        key.push_back(i < childrenBefore(parent) ? i : i + 1);
        child = parent;
    }
    std::reverse(key.begin(), key.end());
    return true;
}

// A node counts as part of its own subtree.
bool isInSubtree(const Node* node, const Node* root) {
    for (const Node* n = node; n; n = n->getParent()) {
        if (n == root) return true;
    }
    return false;
}

}  // namespace

EventDispatcher::EventDispatcher() = default;

EventDispatcher::~EventDispatcher() {
    // A listener may outlive the dispatcher through other references; with the flag cleared it can
    // be registered again elsewhere.
    for (auto& l : listeners_) l->registered_ = false;
    auto doomed = std::move(listeners_);
    listeners_.clear();
}

bool EventDispatcher::addEventListenerWithSceneGraphPriority(RefPtr<EventListener> listener, Node* node) {
    // A listener can be registered once at a time. It must be removed before it can move to
    // another node or priority.
    if (!listener || !node || listener->registered_) return false;
    listener->registered_ = true;
    listener->paused_ = false;
    listener->node_ = node;
    node->hadListener_ = true;
    listener->fixedPriority_ = 0;
    listener->registrationOrder_ = nextRegistration_++;
    listeners_.push_back(std::move(listener));
    return true;
}

bool EventDispatcher::addEventListenerWithFixedPriority(RefPtr<EventListener> listener, int priority) {
    // Priority 0 is refused because it marks the scene-graph listeners, which sit between the
    // negative and the positive priorities.
    if (!listener || priority == 0 || listener->registered_) return false;
    listener->registered_ = true;
    listener->paused_ = false;
    listener->node_ = nullptr;
    listener->fixedPriority_ = priority;
    listener->registrationOrder_ = nextRegistration_++;
    listeners_.push_back(std::move(listener));
    return true;
}

// Resets the listener's own state only; taking it out of listeners_ is left to the caller.
// Dropping the claims ensures that a listener registered again later gets no follow-ups of a touch
// it claimed before.
void EventDispatcher::unregister(EventListener& listener) {
    listener.registered_ = false;
    listener.node_ = nullptr;
    if (listener.type_ == EventListener::Type::TouchOneByOne) {
        static_cast<EventListenerTouchOneByOne&>(listener).claimedTouches_.clear();
    }
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener || !listener->registered_) return;
    auto it = std::find(listeners_.begin(), listeners_.end(), listener);
    if (it == listeners_.end()) return;
    RefPtr<EventListener> keep = *it;  // a dispatch in progress may still hold it
    unregister(*keep);
    listeners_.erase(it);
}

void EventDispatcher::removeEventListenersForTarget(Node* node, bool recursive) {
    if (!node) return;
    const auto matches = [&](const RefPtr<EventListener>& l) {
        return l->node_ && (recursive ? isInSubtree(l->node_, node) : l->node_ == node);
    };
    // Every node that goes asks; most have no listener, and then no list is rebuilt.
    if (std::none_of(listeners_.begin(), listeners_.end(), matches)) return;
    // Removed listeners are held until the function returns. Releasing one can destroy whatever
    // its callbacks captured, and that may call back into the dispatcher, which must not happen
    // while listeners_ is half moved out.
    std::vector<RefPtr<EventListener>> removed;
    std::vector<RefPtr<EventListener>> kept;
    for (auto& l : listeners_) {
        if (matches(l)) {
            unregister(*l);
            removed.push_back(std::move(l));
        } else {
            kept.push_back(std::move(l));
        }
    }
    listeners_ = std::move(kept);
}

void EventDispatcher::removeAllEventListeners() {
    for (auto& l : listeners_) unregister(*l);
    // The list is emptied before the listeners are released, so a destructor that calls back in
    // finds a consistent, empty list.
    auto doomed = std::move(listeners_);
    listeners_.clear();
    // Later moves or ends of touches that were down find no entry and are ignored.
    touches_.clear();
}

void EventDispatcher::setPausedForTarget(Node* node, bool recursive, bool paused) {
    if (!node) return;
    for (auto& l : listeners_) {
        // Fixed-priority listeners have no node and are not affected. A listener added to the node
        // afterwards starts unpaused, and a recursive resume also wakes listeners that were paused
        // one by one.
        if (l->node_ && (recursive ? isInSubtree(l->node_, node) : l->node_ == node)) l->paused_ = paused;
    }
}

void EventDispatcher::pauseEventListenersForTarget(Node* node, bool recursive) { setPausedForTarget(node, recursive, true); }

void EventDispatcher::resumeEventListenersForTarget(Node* node, bool recursive) {
    setPausedForTarget(node, recursive, false);
}

// Returns a snapshot that holds references, so callbacks can change listeners_ while the caller
// iterates, and a listener added during a dispatch first sees the next event. Listeners on nodes
// outside the running scene are left out; with no running scene only the fixed-priority ones
// remain.
std::vector<RefPtr<EventListener>> EventDispatcher::orderedListeners(EventListener::Type type) const {
    const Scene* scene = Director::getInstance()->getRunningScene();
    std::vector<RefPtr<EventListener>> below, above;
    std::vector<std::pair<std::vector<std::size_t>, RefPtr<EventListener>>> keyed;
    std::vector<std::size_t> key;
    for (const auto& l : listeners_) {
        if (l->type_ != type || !l->registered_) continue;
        if (l->node_) {
            if (scene && visitKey(l->node_, scene, key)) keyed.emplace_back(key, l);
        } else if (l->fixedPriority_ < 0) {
            below.push_back(l);
        } else {
            above.push_back(l);
        }
    }
    auto byPriority = [](const RefPtr<EventListener>& a, const RefPtr<EventListener>& b) {
        return a->fixedPriority_ < b->fixedPriority_;
    };
    // The sorts must be stable: listeners_ is in registration order, and equal priorities keep
    // that order.
    std::stable_sort(below.begin(), below.end(), byPriority);
    std::stable_sort(above.begin(), above.end(), byPriority);
    // Drawn on top first; listeners of one node keep their registration order.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<RefPtr<EventListener>> all;
    all.reserve(below.size() + keyed.size() + above.size());
    all.insert(all.end(), below.begin(), below.end());
    for (auto& entry : keyed) all.push_back(std::move(entry.second));
    all.insert(all.end(), above.begin(), above.end());
    return all;
}

namespace {

// Whether the listener may receive an event now (it may have been removed or paused by an
// earlier callback of the same dispatch).
bool isLive(const EventListener& l) { return l.isRegistered() && l.isEnabled() && !l.isPaused(); }

}  // namespace

void EventDispatcher::dispatchTouchBegan(int id, const Vec2& location) {
    if (!enabled_) return;
    // A second begin for an id that is still down first cancels the old touch at its last
    // location, so its claimants get an ending and their claims are released before the id is
    // reused.
    if (touches_.count(id)) {
        const Vec2 where = touches_[id]->getLocation();
        dispatchTouchCancelled(id, where);
    }
    auto touch = std::make_unique<Touch>(id, location);
    Touch* t = touch.get();
    touches_[id] = std::move(touch);

    Event event(Event::Type::Touch);
    for (const auto& base : orderedListeners(EventListener::Type::TouchOneByOne)) {
        auto& l = static_cast<EventListenerTouchOneByOne&>(*base);
        if (!isLive(l) || !l.onTouchBegan) continue;
        event.setCurrentTarget(l.node_);
        const bool claimed = l.onTouchBegan(t, &event);
        // The callback may have removed its own listener; a claim recorded then would survive into
        // a later registration.
        if (claimed && l.isRegistered() && !l.hasClaimed(id)) l.claimedTouches_.push_back(id);
        // Swallowing needs a claim, while stopPropagation() ends the round even if the listener
        // returned false. Without either, several listeners can claim the same touch.
        if ((claimed && l.swallowTouches_) || event.isStopped()) break;
    }
}

// Shared path for move, end and cancel. The touch is updated first, so callbacks read the new
// location from it.
void EventDispatcher::dispatchTouchFollowUp(int id, const Vec2& location, TouchPhase phase) {
    if (!enabled_) return;
    auto found = touches_.find(id);
    // Unknown ids are ignored, for example a touch that began while the dispatcher was disabled.
    if (found == touches_.end()) return;
    std::unique_ptr<Touch> ended;  // keeps the touch alive through the callbacks
    Touch* t = found->second.get();
    t->moveTo(location);
    if (phase != TouchPhase::Moved) {
        // An ending touch leaves the map before the callbacks run, so a callback that calls
        // cancelAllTouches() does not end it a second time.
        ended = std::move(found->second);
        touches_.erase(found);
    }

    Event event(Event::Type::Touch);
    for (const auto& base : orderedListeners(EventListener::Type::TouchOneByOne)) {
        auto& l = static_cast<EventListenerTouchOneByOne&>(*base);
        if (!l.hasClaimed(id)) continue;
        if (phase != TouchPhase::Moved) {
            // The claim is released before the liveness test, so a paused listener loses it too,
            // although it gets no callback.
            l.claimedTouches_.erase(std::find(l.claimedTouches_.begin(), l.claimedTouches_.end(), id));
        }
        // A paused or disabled listener misses a move but keeps its claim, and it receives the
        // later ones if it is live again by then. Being skipped, it does not swallow either.
        if (!isLive(l)) continue;
        event.setCurrentTarget(l.node_);
        switch (phase) {
            case TouchPhase::Moved:
                if (l.onTouchMoved) l.onTouchMoved(t, &event);
                break;
            case TouchPhase::Ended:
                if (l.onTouchEnded) l.onTouchEnded(t, &event);
                break;
            case TouchPhase::Cancelled:
                if (l.onTouchCancelled) l.onTouchCancelled(t, &event);
                break;
        }
        if (l.swallowTouches_ || event.isStopped()) break;
    }
    if (phase != TouchPhase::Moved) {
        // Claims of listeners skipped by a stop above must not linger.
        for (const auto& base : listeners_) {
            // The type must be checked before the cast, since keyboard listeners share the list
            // and have no claims.
            if (base->type_ != EventListener::Type::TouchOneByOne) continue;
            auto& claims = static_cast<EventListenerTouchOneByOne&>(*base).claimedTouches_;
            claims.erase(std::remove(claims.begin(), claims.end(), id), claims.end());
        }
    }
}

void EventDispatcher::dispatchTouchMoved(int id, const Vec2& location) {
    dispatchTouchFollowUp(id, location, TouchPhase::Moved);
}

void EventDispatcher::dispatchTouchEnded(int id, const Vec2& location) {
    dispatchTouchFollowUp(id, location, TouchPhase::Ended);
}

void EventDispatcher::dispatchTouchCancelled(int id, const Vec2& location) {
    dispatchTouchFollowUp(id, location, TouchPhase::Cancelled);
}

void EventDispatcher::cancelAllTouches() {
    // The ids and locations are copied first because each cancel erases its entry from touches_,
    // which would break iteration over the map. It has an effect only while the dispatcher is
    // enabled, as the cancel returns at once otherwise.
    std::vector<std::pair<int, Vec2>> live;
    for (const auto& [id, touch] : touches_) live.emplace_back(id, touch->getLocation());
    for (const auto& [id, location] : live) dispatchTouchCancelled(id, location);
}

// Keys have no claims: a release goes through the whole order again, whoever handled the press.
// Only stopPropagation() keeps an event from the listeners further down.
void EventDispatcher::dispatchKey(KeyCode key, bool pressed) {
    if (!enabled_) return;
    Event event(Event::Type::Keyboard);
    for (const auto& base : orderedListeners(EventListener::Type::Keyboard)) {
        auto& l = static_cast<EventListenerKeyboard&>(*base);
        if (!isLive(l)) continue;
        const auto& callback = pressed ? l.onKeyPressed : l.onKeyReleased;
        if (!callback) continue;
        event.setCurrentTarget(l.node_);
        callback(key, &event);
        if (event.isStopped()) break;
    }
}

void EventDispatcher::dispatchKeyPressed(KeyCode key) { dispatchKey(key, true); }

void EventDispatcher::dispatchKeyReleased(KeyCode key) { dispatchKey(key, false); }

}  // namespace sugar
