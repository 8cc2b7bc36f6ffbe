// Layout files: a logical name such as "dialog/GameScene.csb" resolves to our JSON layout
// (see AssetResolver) and becomes a tree of nodes with named children, the custom-property
// component where a node carries one, and the file's timeline. A missing or malformed file gives
// null (getLastError says why) and the caller decides. Parsed files, and the names that gave
// nothing, are cached by logical name: read once for all threads, then copied into each thread's
// own cache; every create builds a fresh tree.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/LayoutData.h"
#include "engine/core/Node.h"
#include "engine/core/Timeline.h"

namespace sugar {

// The root of a loaded layout. It owns a timeline of the file's animations, started on this
// node the first time playAnimation asks for it.
class LayoutNode : public Node {
public:
    // Nested layouts deeper than this are refused (a layout that includes itself).
    static constexpr int MAX_NESTING = 16;

    static RefPtr<LayoutNode> create(const std::string& logicalName);
    // A new timeline of the file, not running; run it on a node of that layout's shape.
    static RefPtr<Timeline> createTimeline(const std::string& logicalName);
    // The parsed file (cached), null when missing or malformed.
    static std::shared_ptr<const LayoutData> loadData(const std::string& logicalName);
    // Why the last create, createTimeline or loadData failed.
    static const std::string& getLastError();
    static void clearCache();

    // Kept with the shared parsed file, so that a new node copies no text ("" for a node not
    // built from a file).
    const std::string& getLayoutName() const;
    Timeline* getTimeline() const { return timeline_.get(); }
    // Plays the named animation (looping or once) with the callback as its last-frame callback
    // (none clears it); starts the timeline on this node when it does not run here. False when
    // the file has no such animation.
    bool playAnimation(const std::string& name, bool loop, std::function<void()> onLastFrame = nullptr);
    // Plays the whole timeline from frame 0.
    void playWholeTimeline(bool loop, std::function<void()> onLastFrame = nullptr);
    // Starts the timeline on this node if it does not run here (after a clean-up, for example).
    void runTimeline();

    // Puts a node that create built back to exactly what create gives (placement and look of
    // every node, a new timeline not yet run), so that effects shown again and again can reuse
    // their trees. Only for a tree of plain nodes and sprites without custom properties whose
    // timeline animates placement, opacity and visibility (never frames), and only when the node
    // is out of every tree, stopped, and held by the caller alone; false, with nothing changed,
    // otherwise.
    bool resetToFresh();

private:
    friend struct LayoutBuilder;
    std::shared_ptr<const LayoutData> data_;
    RefPtr<Timeline> timeline_;
};

// The direct child with that name if there is one, else a depth-first search through the
// children in order; null when absent (or for a null root).
Node* findChildByNameRecursive(const Node* root, const std::string& name);

template <class T>
T* findChildByNameRecursive(const Node* root, const std::string& name) {
    return dynamic_cast<T*>(findChildByNameRecursive(root, name));
}

}  // namespace sugar
