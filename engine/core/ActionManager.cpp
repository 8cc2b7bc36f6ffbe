#include "engine/core/ActionManager.h"

#include <algorithm>

#include "engine/core/Action.h"
#include "engine/core/Node.h"

namespace sugar {

// Sixteen bytes, so that stepping walks the entries without a multiplication per index: the
// removal mark is a pass stamp no pass reaches.
struct ActionManager::Entry {
    static constexpr std::uint64_t kRemoved = ~std::uint64_t{0};
    RefPtr<Action> action;
    std::uint64_t addedInPass = 0;  // the pass it was added in (0 = outside any), or kRemoved
    bool removed() const { return addedInPass == kRemoved; }
};

struct ActionManager::Element {
    RefPtr<Node> target;
    std::vector<Entry> entries;
    std::size_t index = 0;  // its place in elements_
    bool paused = false;  // the target's pause state, mirrored so that stepping looks nothing up
    bool hasRemoved = false;  // some entry is marked removed: compact() tidies only such elements
};

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() {
    // Dying targets call back in: the lists are empty by then.
    auto doomed = std::move(elements_);
    auto spare = std::move(spareElements_);
    elements_.clear();
    spareElements_.clear();
    byTarget_.clear();
    for (Element* element : doomed) delete element;
    for (Element* element : spare) delete element;
}

ActionManager::Element* ActionManager::findElement(const Node* target) const {
    Element* const* element = byTarget_.find(target);
    return element ? *element : nullptr;
}

bool ActionManager::addAction(RefPtr<Action> action, Node* target, bool paused) {
    if (!action || !target || action->getTarget()) return false;
    Element* element = findElement(target);
    if (paused) pausedTargets_.insert(target);
    if (element) {
        // An element's flag always mirrors its target's pause state.
        if (paused) element->paused = true;
    } else {
        if (spareElements_.empty()) {
            element = new Element();
        } else {
            element = spareElements_.back();
            spareElements_.pop_back();
        }
        element->target = target;
        element->index = elements_.size();
        elements_.push_back(element);
        byTarget_.insertOrAssign(target, element);
        element->paused = paused || pausedTargets_.contains(target);
    }
    Action* raw = action.get();
    // Entries added while stepping wait for the next frame (their pass stamp is the current one).
    element->entries.push_back(Entry{std::move(action), updating_ ? pass_ : 0});
    raw->startWithTarget(target);
    return true;
}

void ActionManager::removeEntry(Element& element, Entry& entry) {
    if (entry.removed()) return;
    entry.addedInPass = Entry::kRemoved;
    element.hasRemoved = true;
    needsCompaction_ = true;
    firstDirty_ = std::min(firstDirty_, element.index);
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
    std::vector<RefPtr<Action>> deadActions;
    std::vector<RefPtr<Node>> deadTargets;
    deadActions.swap(spareDeadActions_);
    deadTargets.swap(spareDeadTargets_);
    // Only removals empty an element, so those before the first with a removal stay as they are.
    const std::size_t first = std::min(firstDirty_, elements_.size());
    firstDirty_ = SIZE_MAX;
    std::size_t kept = first;
    for (std::size_t i = first; i < elements_.size(); ++i) {
        Element& element = *elements_[i];
        auto& entries = element.entries;
        if (element.hasRemoved) {
            element.hasRemoved = false;
            for (auto& e : entries) {
                if (e.removed()) deadActions.push_back(std::move(e.action));
            }
            entries.erase(std::remove_if(entries.begin(), entries.end(), [](const Entry& e) { return e.removed(); }),
                          entries.end());
        }
        if (entries.empty()) {
            byTarget_.erase(element.target.get());
            deadTargets.push_back(std::move(element.target));
            spareElements_.push_back(&element);
        } else {
            element.index = kept;
            elements_[kept++] = &element;
        }
    }
    elements_.resize(kept);
    // The targets and then the actions die here, after the lists are consistent again.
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
        Element* element = elements_[ei];
        if (element->paused) continue;
        auto& entries = element->entries;
        const std::size_t entryCount = entries.size();
        for (std::size_t i = 0; i < entryCount; ++i) {
            // Skips removed entries and those added during this pass (no stamp exceeds the pass).
            if (entries[i].addedInPass >= pass) continue;
            // A raw pointer is enough: the entry keeps its action alive until compact(), which
            // never runs during the pass, even when the step removes the entry.
            Action* action = entries[i].action.get();
            action->step(dt);
            // The step may have added entries (reallocating the vector) or removed this one.
            Entry& entry = entries[i];
            if (!entry.removed() && action->hasFinished()) removeEntry(*element, entry);
            if (element->paused) break;
        }
    }
    updating_ = false;
    compact();
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    for (Element* element : elements_) {
        for (auto& entry : element->entries) {
            if (!entry.removed() && entry.action.get() == action) {
                removeEntry(*element, entry);
                if (!updating_) compact();
                return;
            }
        }
    }
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
    Element* element = findElement(target);
    if (!element) return;
    for (auto& entry : element->entries) {
        if (!entry.removed() && entry.action->getTag() == tag) {
            removeEntry(*element, entry);
            break;
        }
    }
    if (!updating_) compact();
}

void ActionManager::removeAllActionsByTag(int tag, const Node* target) {
    Element* element = findElement(target);
    if (!element) return;
    for (auto& entry : element->entries) {
        if (!entry.removed() && entry.action->getTag() == tag) removeEntry(*element, entry);
    }
    if (!updating_) compact();
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    Element* element = findElement(target);
    if (!element) return;
    for (auto& entry : element->entries) removeEntry(*element, entry);
    if (!updating_) compact();
}

void ActionManager::removeAllActions() {
    for (Element* element : elements_) {
        for (auto& entry : element->entries) removeEntry(*element, entry);
    }
    if (!updating_) compact();
    pausedTargets_.clear();
    for (Element* element : elements_) element->paused = false;
}

void ActionManager::forgetTarget(const Node* target) { resumeTarget(target); }

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    Element* element = findElement(target);
    if (!element) return nullptr;
    for (const auto& entry : element->entries) {
        if (!entry.removed() && entry.action->getTag() == tag) return entry.action.get();
    }
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    Element* element = findElement(target);
    if (!element) return 0;
    return static_cast<std::size_t>(std::count_if(element->entries.begin(), element->entries.end(),
                                                  [](const Entry& e) { return !e.removed(); }));
}

std::size_t ActionManager::getNumberOfRunningActions() const {
    std::size_t n = 0;
    for (const Element* element : elements_) n += getNumberOfRunningActionsInTarget(element->target.get());
    return n;
}

void ActionManager::pauseTarget(const Node* target) {
    pausedTargets_.insert(target);
    if (Element* element = findElement(target)) element->paused = true;
}

void ActionManager::resumeTarget(const Node* target) {
    pausedTargets_.erase(target);
    if (Element* element = findElement(target)) element->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const { return pausedTargets_.contains(target); }

}  // namespace sugar
