// Runs the actions of all nodes, once per frame, in the order the targets got their first
// action and then in the order the actions were added. A target is retained while it has
// actions. Actions added while the manager steps are first stepped on the next frame; actions
// removed meanwhile (stopped, or their node cleaned up) are never stepped again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/PointerMap.h"
#include "engine/core/PointerSet.h"
#include "engine/core/Ref.h"

namespace sugar {

class Action;
class Node;

class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // Starts the action on the target (startWithTarget now). A target that is already paused
    // stays paused; paused = true pauses it. Refuses null or already-running actions.
    bool addAction(RefPtr<Action> action, Node* target, bool paused);
    // Stepping: each running action of each unpaused target gets step(dt); finished actions
    // get stop() and leave.
    void update(float dt);

    void removeAction(Action* action);
    void removeActionByTag(int tag, const Node* target);
    void removeAllActionsByTag(int tag, const Node* target);
    void removeAllActionsFromTarget(const Node* target);
    void removeAllActions();
    // Forgets the target's pause state (called when the node is destroyed).
    void forgetTarget(const Node* target);

    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    std::size_t getNumberOfRunningActions() const;

    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);
    bool isTargetPaused(const Node* target) const;

private:
    struct Entry;
    struct Element;

    Element* findElement(const Node* target) const;
    void removeEntry(Element& element, Entry& entry);
    void compact();

    // In order of first action. The manager owns the elements (of both lists) and deletes them
    // in its destructor; plain pointers, so that compaction moves them without ownership checks.
    std::vector<Element*> elements_;
    // The element of each target.
    PointerMap<Node, Element*> byTarget_;
    PointerSet<Node> pausedTargets_;
    // Elements whose target lost its last action, kept for the next target, so that targets
    // that come and go (every falling piece) do not allocate one each time.
    std::vector<Element*> spareElements_;
    // Elements before this index have no removed entries: compaction starts here.
    std::size_t firstDirty_ = SIZE_MAX;
    std::vector<RefPtr<Action>> spareDeadActions_;
    std::vector<RefPtr<Node>> spareDeadTargets_;
    std::uint64_t pass_ = 0;
    bool updating_ = false;
    bool needsCompaction_ = false;
};

}  // namespace sugar
