// Runs the actions of all nodes, once per frame, in the order the targets got their first
// action and then in the order the actions were added. A target is retained while it has
// actions. Actions added while the manager steps are first stepped on the next frame; actions
// removed meanwhile (stopped, or their node cleaned up) are never stepped again.
#pragma once

#include <cstddef>
#include <cstdint>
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

    // The index of the target's element in elements_, or kNone.
    static constexpr std::uint32_t kNone = UINT32_MAX;
    std::uint32_t findElement(const Node* target) const;
    // Appends the entry to the element's own, moving them to a block of their own when the
    // inline one is taken.
    static void pushEntry(Element& element, const Entry& entry);
    void removeEntry(std::size_t elementIndex, std::size_t entryIndex);
    void compact();
    // Closes the gaps, moving the elements behind them up and renumbering byTarget_.
    void closeGaps();

    // The elements by value, in order of first action, so that stepping walks one block of
    // memory. A target that loses its last action leaves a gap (an element without target or
    // entries) that stepping passes over, and which is closed once gaps are a fair part of the
    // list: most frames end an action or two, and closing each gap at once would move all the
    // elements behind it. A step may append elements (moving the block), so the pass re-reads an
    // element by its index.
    std::vector<Element> elements_;
    std::size_t gaps_ = 0;
    // The index of each target's element.
    PointerMap<Node, std::uint32_t> byTarget_;
    PointerSet<Node> pausedTargets_;
    // The elements with entries marked removed, each listed once, for compact() to tidy.
    std::vector<std::uint32_t> dirty_;
    // Lists lent out by compact() while in use (see there); the dead are owned references.
    std::vector<std::uint32_t> spareDirty_;
    std::vector<Action*> spareDeadActions_;
    std::vector<Node*> spareDeadTargets_;
    std::uint64_t pass_ = 0;
    bool updating_ = false;
};

}  // namespace sugar
