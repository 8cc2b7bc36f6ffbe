#include "engine/core/ActionManager.h"

#include <algorithm>
#include <cstring>

#include "engine/core/Action.h"
#include "engine/core/Node.h"
#include "engine/core/SmallBlockPool.h"

namespace sugar {

// Sixteen bytes, so that stepping walks the entries without a multiplication per index: the
// removal mark is a pass stamp no pass reaches. Plain data: the action is a reference the
// manager owns and releases itself, so entries move by copying.
struct ActionManager::Entry {
    static constexpr std::uint64_t kRemoved = ~std::uint64_t{0};
    Action* action = nullptr;       // retained
    std::uint64_t addedInPass = 0;  // the pass it was added in (0 = outside any), or kRemoved
    bool removed() const { return addedInPass == kRemoved; }
};

// One cache line per target. Most targets have one or two actions, which sit inline; a target
// with more has its entries in a block of their own. Plain data, moved by copying: the manager
// retains the target and the actions and frees the spilled block when the element goes.
struct alignas(64) ActionManager::Element {
    static constexpr std::uint32_t kInline = 2;
    Node* target = nullptr;    // retained
    Entry* spilled = nullptr;  // the entries once they outgrew the inline ones, else null
    std::uint32_t count = 0;
    std::uint32_t capacity = kInline;
    bool paused = false;      // the target's pause state, mirrored so that stepping looks nothing up
    bool hasRemoved = false;  // some entry is marked removed: compact() tidies only such elements
    Entry inlineEntries[kInline];

    Entry* entries() { return spilled ? spilled : inlineEntries; }
    const Entry* entries() const { return spilled ? spilled : inlineEntries; }
};

ActionManager::ActionManager() { static_assert(sizeof(Element) == 64, "an element is one cache line"); }

ActionManager::~ActionManager() {
    // Dying targets call back in: the lists are empty by then. Each element lets go of its
    // actions in order and then of its target, as it always has.
    auto doomed = std::move(elements_);
    elements_.clear();
    byTarget_.clear();
    for (Element& element : doomed) {
        for (std::uint32_t i = 0; i < element.count; ++i) element.entries()[i].action->release();
        if (element.spilled) freeSmallBlock(element.spilled, element.capacity * sizeof(Entry));
        element.target->release();
    }
}

std::uint32_t ActionManager::findElement(const Node* target) const {
    const std::uint32_t* index = byTarget_.find(target);
    return index ? *index : kNone;
}

void ActionManager::pushEntry(Element& element, const Entry& entry) {
    if (element.count == element.capacity) {
        const std::uint32_t capacity = element.capacity * 2;
        auto* block = static_cast<Entry*>(allocateSmallBlock(capacity * sizeof(Entry)));
        std::memcpy(static_cast<void*>(block), element.entries(), element.count * sizeof(Entry));
        if (element.spilled) freeSmallBlock(element.spilled, element.capacity * sizeof(Entry));
        element.spilled = block;
        element.capacity = capacity;
    }
    element.entries()[element.count++] = entry;
}

bool ActionManager::addAction(RefPtr<Action> action, Node* target, bool paused) {
    if (!action || !target || action->getTarget()) return false;
    std::uint32_t index = findElement(target);
    if (paused) pausedTargets_.insert(target);
    if (index != kNone) {
        // An element's flag always mirrors its target's pause state.
        if (paused) elements_[index].paused = true;
    } else {
        index = static_cast<std::uint32_t>(elements_.size());
        Element& element = elements_.emplace_back();
        target->retain();
        element.target = target;
        byTarget_.insertOrAssign(target, index);
        element.paused = paused || pausedTargets_.contains(target);
    }
    Action* raw = action.detach();
    // Entries added while stepping wait for the next frame (their pass stamp is the current one).
    pushEntry(elements_[index], Entry{raw, updating_ ? pass_ : 0});
    raw->startWithTarget(target);
    return true;
}

void ActionManager::removeEntry(std::size_t elementIndex, std::size_t entryIndex) {
    Element& element = elements_[elementIndex];
    Entry& entry = element.entries()[entryIndex];
    if (entry.removed()) return;
    entry.addedInPass = Entry::kRemoved;
    element.hasRemoved = true;
    needsCompaction_ = true;
    firstDirty_ = std::min(firstDirty_, elementIndex);
    // The entry keeps its reference until compact(), so the action lives through its stop.
    entry.action->stop();
}

void ActionManager::compact() {
    if (!needsCompaction_) return;
    needsCompaction_ = false;
    // Released actions and targets die only after the lists are consistent again, since a dying
    // node calls back into the manager.
    // The lists of the dead are the manager's own, lent out while they are in use (a nested
    // compact, from a dying node, then starts with fresh ones) and handed back afterwards, so
    // that tidying up after finished actions does not allocate on every frame.
    std::vector<Action*> deadActions;
    std::vector<Node*> deadTargets;
    deadActions.swap(spareDeadActions_);
    deadTargets.swap(spareDeadTargets_);
    // Only removals empty an element, so those before the first with a removal stay as they are.
    const std::size_t first = std::min(firstDirty_, elements_.size());
    firstDirty_ = SIZE_MAX;
    std::size_t kept = first;
    for (std::size_t i = first; i < elements_.size(); ++i) {
        Element& element = elements_[i];
        if (element.hasRemoved) {
            element.hasRemoved = false;
            Entry* entries = element.entries();
            std::uint32_t left = 0;
            for (std::uint32_t j = 0; j < element.count; ++j) {
                if (entries[j].removed()) {
                    deadActions.push_back(entries[j].action);
                } else {
                    entries[left++] = entries[j];
                }
            }
            element.count = left;
        }
        if (element.count == 0) {
            byTarget_.erase(element.target);
            deadTargets.push_back(element.target);
            if (element.spilled) freeSmallBlock(element.spilled, element.capacity * sizeof(Entry));
        } else {
            if (kept != i) {
                elements_[kept] = element;
                *byTarget_.find(element.target) = static_cast<std::uint32_t>(kept);
            }
            ++kept;
        }
    }
    elements_.resize(kept);
    // The targets and then the actions die here, after the lists are consistent again.
    for (Node* target : deadTargets) target->release();
    for (Action* action : deadActions) action->release();
    deadTargets.clear();
    deadActions.clear();
    if (spareDeadActions_.capacity() < deadActions.capacity()) spareDeadActions_.swap(deadActions);
    if (spareDeadTargets_.capacity() < deadTargets.capacity()) spareDeadTargets_.swap(deadTargets);
}

void ActionManager::update(float dt) {
    if (updating_) return;
    updating_ = true;
    ++pass_;
    // Elements and entries added during the pass are appended and stamped with this pass, so the
    // loops stop at the counts the pass started with; nothing is taken away before compact().
    // No step can start another pass (see updating_), so the stamp is held in a local.
    const std::uint64_t pass = pass_;
    const std::size_t elementCount = elements_.size();
    for (std::size_t ei = 0; ei < elementCount; ++ei) {
        if (elements_[ei].paused) continue;
        const std::size_t entryCount = elements_[ei].count;
        for (std::size_t i = 0; i < entryCount; ++i) {
            // Re-read after every step: a step may append elements (moving them all) or entries
            // (moving this element's), or remove this one.
            const Entry& entry = elements_[ei].entries()[i];
            // Skips removed entries and those added during this pass (no stamp exceeds the pass).
            if (entry.addedInPass >= pass) continue;
            // A raw pointer is enough: the entry keeps its action alive until compact(), which
            // never runs during the pass, even when the step removes the entry.
            Action* action = entry.action;
            action->step(dt);
            const Element& element = elements_[ei];
            if (!element.entries()[i].removed() && action->hasFinished()) removeEntry(ei, i);
            if (elements_[ei].paused) break;
        }
    }
    updating_ = false;
    compact();
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    for (std::size_t ei = 0; ei < elements_.size(); ++ei) {
        const Element& element = elements_[ei];
        for (std::uint32_t i = 0; i < element.count; ++i) {
            const Entry& entry = element.entries()[i];
            if (!entry.removed() && entry.action == action) {
                removeEntry(ei, i);
                if (!updating_) compact();
                return;
            }
        }
    }
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
    const std::uint32_t ei = findElement(target);
    if (ei == kNone) return;
    for (std::uint32_t i = 0; i < elements_[ei].count; ++i) {
        const Entry& entry = elements_[ei].entries()[i];
        if (!entry.removed() && entry.action->getTag() == tag) {
            removeEntry(ei, i);
            break;
        }
    }
    if (!updating_) compact();
}

void ActionManager::removeAllActionsByTag(int tag, const Node* target) {
    const std::uint32_t ei = findElement(target);
    if (ei == kNone) return;
    for (std::uint32_t i = 0; i < elements_[ei].count; ++i) {
        const Entry& entry = elements_[ei].entries()[i];
        if (!entry.removed() && entry.action->getTag() == tag) removeEntry(ei, i);
    }
    if (!updating_) compact();
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    const std::uint32_t ei = findElement(target);
    if (ei == kNone) return;
    for (std::uint32_t i = 0; i < elements_[ei].count; ++i) removeEntry(ei, i);
    if (!updating_) compact();
}

void ActionManager::removeAllActions() {
    for (std::size_t ei = 0; ei < elements_.size(); ++ei) {
        for (std::uint32_t i = 0; i < elements_[ei].count; ++i) removeEntry(ei, i);
    }
    if (!updating_) compact();
    pausedTargets_.clear();
    for (Element& element : elements_) element.paused = false;
}

void ActionManager::forgetTarget(const Node* target) { resumeTarget(target); }

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    const std::uint32_t ei = findElement(target);
    if (ei == kNone) return nullptr;
    const Element& element = elements_[ei];
    for (std::uint32_t i = 0; i < element.count; ++i) {
        const Entry& entry = element.entries()[i];
        if (!entry.removed() && entry.action->getTag() == tag) return entry.action;
    }
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    const std::uint32_t ei = findElement(target);
    if (ei == kNone) return 0;
    const Element& element = elements_[ei];
    const Entry* entries = element.entries();
    return static_cast<std::size_t>(
        std::count_if(entries, entries + element.count, [](const Entry& e) { return !e.removed(); }));
}

std::size_t ActionManager::getNumberOfRunningActions() const {
    std::size_t n = 0;
    for (const Element& element : elements_) n += getNumberOfRunningActionsInTarget(element.target);
    return n;
}

void ActionManager::pauseTarget(const Node* target) {
    pausedTargets_.insert(target);
    const std::uint32_t ei = findElement(target);
    if (ei != kNone) elements_[ei].paused = true;
}

void ActionManager::resumeTarget(const Node* target) {
    pausedTargets_.erase(target);
    const std::uint32_t ei = findElement(target);
    if (ei != kNone) elements_[ei].paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const { return pausedTargets_.contains(target); }

}  // namespace sugar
