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
    Action* action;             // retained
    std::uint64_t addedInPass;  // the pass it was added in (0 = outside any), or kRemoved
    bool removed() const { return addedInPass == kRemoved; }
};

// Half a cache line per target. Most targets have one action at a time, which sits inline; a
// target with more has its entries in a block of their own. Plain data, moved by copying: the
// manager retains the target and the actions and frees the block when the target leaves.
struct alignas(32) ActionManager::Element {
    Node* target = nullptr;  // retained; null in a gap
    std::uint32_t count = 0;
    std::uint8_t blockLog2 = 0;  // 0: the entry is inline; else `block` has room for 1 << blockLog2
    // The target is paused (its pause state mirrored, so that stepping looks nothing up), or
    // this is a gap: stepping passes it with one test.
    bool idle = false;
    bool hasRemoved = false;  // listed in dirty_
    union {
        Entry inlineEntry;
        Entry* block;
    };

    // A select, not a branch: which one it is changes from element to element.
    Entry* entries() {
        Entry* inlined = &inlineEntry;
        Entry* spilled;
        std::memcpy(&spilled, static_cast<const void*>(&inlineEntry), sizeof(Entry*));  // the block pointer, if any
        return blockLog2 != 0 ? spilled : inlined;
    }
    const Entry* entries() const { return const_cast<Element*>(this)->entries(); }
    std::uint32_t capacity() const { return 1u << blockLog2; }
    void freeBlock() {
        if (blockLog2 != 0) freeSmallBlock(block, capacity() * sizeof(Entry));
        blockLog2 = 0;
    }
};

ActionManager::ActionManager() { static_assert(sizeof(Element) == 32, "two elements to a cache line"); }

ActionManager::~ActionManager() {
    // Dying targets call back in: the lists are empty by then. Each element lets go of its
    // actions in order and then of its target, as it always has.
    auto doomed = std::move(elements_);
    elements_.clear();
    byTarget_.clear();
    for (Element& element : doomed) {
        if (!element.target) continue;
        for (std::uint32_t i = 0; i < element.count; ++i) element.entries()[i].action->release();
        element.freeBlock();
        element.target->release();
    }
}

std::uint32_t ActionManager::findElement(const Node* target) const {
    const std::uint32_t* index = byTarget_.find(target);
    return index ? *index : kNone;
}

void ActionManager::pushEntry(Element& element, const Entry& entry) {
    if (element.count == element.capacity()) {
        const std::uint8_t blockLog2 = static_cast<std::uint8_t>(element.blockLog2 + 1);
        auto* block = static_cast<Entry*>(allocateSmallBlock((std::size_t{1} << blockLog2) * sizeof(Entry)));
        std::memcpy(static_cast<void*>(block), element.entries(), element.count * sizeof(Entry));
        element.freeBlock();
        element.block = block;
        element.blockLog2 = blockLog2;
    }
    element.entries()[element.count++] = entry;
}

bool ActionManager::addAction(RefPtr<Action> action, Node* target, bool paused) {
    if (!action || !target || action->getTarget()) return false;
    std::uint32_t index = findElement(target);
    if (paused) pausedTargets_.insert(target);
    if (index != kNone) {
        // An element's flag always mirrors its target's pause state.
        if (paused) elements_[index].idle = true;
    } else {
        // Always at the end, never in a gap: targets step in the order of their first action.
        index = static_cast<std::uint32_t>(elements_.size());
        Element& element = elements_.emplace_back();
        target->retain();
        element.target = target;
        byTarget_.insertOrAssign(target, index);
        element.idle = paused || pausedTargets_.contains(target);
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
    if (!element.hasRemoved) {
        element.hasRemoved = true;
        dirty_.push_back(static_cast<std::uint32_t>(elementIndex));
    }
    // The entry keeps its reference until compact(), so the action lives through its stop.
    entry.action->stop();
}

void ActionManager::compact() {
    if (dirty_.empty()) return;
    // Released actions and targets die only after the lists are consistent again, since a dying
    // node calls back into the manager.
    // The lists are the manager's own, lent out while they are in use (a nested compact, from a
    // dying node, then starts with fresh ones) and handed back afterwards, so that tidying up
    // after finished actions does not allocate on every frame.
    std::vector<std::uint32_t> dirty;
    std::vector<Action*> deadActions;
    std::vector<Node*> deadTargets;
    dirty.swap(spareDirty_);
    dirty.swap(dirty_);
    deadActions.swap(spareDeadActions_);
    deadTargets.swap(spareDeadTargets_);
    // In stepping order, so that the dead go in the order they always went.
    std::sort(dirty.begin(), dirty.end());
    for (std::uint32_t index : dirty) {
        Element& element = elements_[index];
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
        if (left == 0) {
            byTarget_.erase(element.target);
            deadTargets.push_back(element.target);
            element.target = nullptr;
            element.freeBlock();
            element.idle = true;
            ++gaps_;
        }
    }
    // Gaps at the end go at once, the others once they are an eighth of the list: passing a gap
    // costs a mispredicted test, closing them all a move and a renumbering per element.
    while (!elements_.empty() && !elements_.back().target) {
        elements_.pop_back();
        --gaps_;
    }
    if (gaps_ >= 4 && gaps_ * 8 >= elements_.size()) closeGaps();
    // The targets and then the actions die here, after the lists are consistent again.
    for (Node* target : deadTargets) target->release();
    for (Action* action : deadActions) action->release();
    dirty.clear();
    deadTargets.clear();
    deadActions.clear();
    if (spareDirty_.capacity() < dirty.capacity()) spareDirty_.swap(dirty);
    if (spareDeadActions_.capacity() < deadActions.capacity()) spareDeadActions_.swap(deadActions);
    if (spareDeadTargets_.capacity() < deadTargets.capacity()) spareDeadTargets_.swap(deadTargets);
}

void ActionManager::closeGaps() {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < elements_.size(); ++i) {
        const Element& element = elements_[i];
        if (!element.target) continue;
        if (kept != i) {
            elements_[kept] = element;
            *byTarget_.find(element.target) = static_cast<std::uint32_t>(kept);
        }
        ++kept;
    }
    elements_.resize(kept);
    gaps_ = 0;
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
        if (elements_[ei].idle) continue;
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
            // The action is at hand; its entry is looked at again only once it has finished.
            if (action->hasFinished() && !elements_[ei].entries()[i].removed()) removeEntry(ei, i);
            if (elements_[ei].idle) break;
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
    for (Element& element : elements_) {
        if (element.target) element.idle = false;
    }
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
    if (ei != kNone) elements_[ei].idle = true;
}

void ActionManager::resumeTarget(const Node* target) {
    pausedTargets_.erase(target);
    const std::uint32_t ei = findElement(target);
    if (ei != kNone) elements_[ei].idle = false;
}

bool ActionManager::isTargetPaused(const Node* target) const { return pausedTargets_.contains(target); }

}  // namespace sugar
