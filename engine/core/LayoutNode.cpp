#include "engine/core/LayoutNode.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <unordered_map>

#include "engine/core/AssetResolver.h"
#include "engine/core/Button.h"
#include "engine/core/CheckBox.h"
#include "engine/core/ExtensionData.h"
#include "engine/core/Label.h"
#include "engine/core/TextTranslator.h"
#include "engine/core/LayerColor.h"
#include "engine/core/LoadingBar.h"
#include "engine/core/ParticleSystem.h"
#include "engine/core/ScrollView.h"
#include "engine/core/SpriteFactory.h"

namespace sugar {

namespace {

std::string& lastError() {
    thread_local std::string error;  // the last failure of a load on this thread
    return error;
}

// What loading a layout gave, kept by logical name: the parsed data, or why there is none. A
// missing or broken file is remembered too, so that an effect whose layout we do not ship does
// not look for it on disk again every time it plays.
struct CachedLayout {
    std::shared_ptr<const LayoutData> data;
    std::string error;
};

// Two levels. The process-wide one, behind a lock, reads each file once for all threads. Each
// thread then keeps its own copy of what it used: attempts on several threads build pieces by
// the thousand per second, and one shared lock and one shared reference count per layout made
// them queue for each other. A clear raises the generation; each thread's copy notices it at its
// next look-up and starts over.
struct SharedLayoutCache {
    std::mutex mutex;
    std::unordered_map<std::string, CachedLayout> layouts;
    std::atomic<std::uint64_t> generation{0};
};

SharedLayoutCache& sharedCache() {
    static SharedLayoutCache cache;
    return cache;
}

struct ThreadLayoutCache {
    std::uint64_t generation = 0;
    std::unordered_map<std::string, CachedLayout> layouts;
};

bool endsWith(const std::string& text, const char* ending) {
    const std::string e(ending);
    return text.size() >= e.size() && text.compare(text.size() - e.size(), e.size(), e) == 0;
}

CachedLayout readLayout(const std::string& logicalName) {
    CachedLayout result;
    const std::string file = AssetResolver::layoutFile(logicalName);
    if (file.empty()) {
        result.error = "\"" + logicalName + "\" is not a layout name";
        return result;
    }
    const std::optional<std::string> text = AssetResolver::readResolved(file);
    if (!text) {
        result.error = file + ": cannot be read";
        return result;
    }
    auto data = std::make_shared<LayoutData>();
    std::string parseError;
    if (!parseLayout(*text, *data, parseError)) {
        result.error = file + ": " + parseError;
        return result;
    }
    data->logicalName = logicalName;
    result.data = std::move(data);
    return result;
}

CachedLayout sharedLayout(const std::string& logicalName) {
    SharedLayoutCache& shared = sharedCache();
    std::lock_guard<std::mutex> lock(shared.mutex);
    auto it = shared.layouts.find(logicalName);
    if (it == shared.layouts.end()) it = shared.layouts.emplace(logicalName, readLayout(logicalName)).first;
    CachedLayout own;
    own.error = it->second.error;
    // A copy of the thread's own, timeline included, so that their reference counts are touched
    // by this thread alone.
    if (const std::shared_ptr<const LayoutData>& data = it->second.data) {
        auto copy = std::make_shared<LayoutData>(*data);
        if (data->timeline) copy->timeline = std::make_shared<const TimelineData>(*data->timeline);
        own.data = std::move(copy);
    }
    return own;
}

std::shared_ptr<const LayoutData> loadLayoutData(const std::string& logicalName, std::string& error) {
    thread_local ThreadLayoutCache local;
    const std::uint64_t generation = sharedCache().generation.load(std::memory_order_acquire);
    if (local.generation != generation) {
        local.layouts.clear();
        local.generation = generation;
    }
    auto it = local.layouts.find(logicalName);
    if (it == local.layouts.end()) it = local.layouts.emplace(logicalName, sharedLayout(logicalName)).first;
    if (!it->second.data) error = it->second.error;
    return it->second.data;
}

}  // namespace

// Where an entry sits in its file ("root.children[2].children[0]"), spelt out only for an error
// message: building a tree that loads fine then costs no text.
struct LayoutPlace {
    const LayoutPlace* parent = nullptr;  // null: the root
    std::size_t child = 0;

    std::string text() const { return parent ? parent->text() + ".children[" + std::to_string(child) + "]" : "root"; }
};

// Builds node trees from parsed layouts; a friend of LayoutNode to fill in its fields.
struct LayoutBuilder {
    std::string& error;

    RefPtr<LayoutNode> buildLayout(const std::string& logicalName, int nesting) {
        if (nesting > LayoutNode::MAX_NESTING) {
            error = "\"" + logicalName + "\": layouts nested deeper than " + std::to_string(LayoutNode::MAX_NESTING) +
                    " (does a layout include itself?)";
            return nullptr;
        }
        std::shared_ptr<const LayoutData> data = loadLayoutData(logicalName, error);
        if (!data) return nullptr;
        RefPtr<LayoutNode> root = make<LayoutNode>();
        root->data_ = data;
        root->timeline_ = Timeline::create(data->timeline);
        applyCommon(data->root, *root);
        if (!addChildren(data->root, *root, LayoutPlace{}, nesting, logicalName)) return nullptr;
        return root;
    }

    static void applyCommon(const LayoutNodeDesc& d, Node& node) {
        node.setName(d.name);
        if (d.tag >= 0) node.setTag(d.tag);
        node.setAnchorPoint(d.anchor);
        node.setPosition(d.position);
        if (d.hasSize) node.setContentSize(d.size);
        node.setScale(d.scaleX, d.scaleY);
        node.setRotation(d.rotation);
        node.setVisible(d.visible);
        node.setLocalZOrder(d.z);
        if (d.type != LayoutNodeType::ColorLayer) {
            node.setColor(d.color);
            node.setOpacity(static_cast<std::uint8_t>(d.opacity));
        }
        if (d.hasCustomProperty) ExtensionData::attachTo(&node, d.customProperty);
    }

    // `layoutName` is the logical name of the file being built, for error messages.
    bool addChildren(const LayoutNodeDesc& d, Node& node, const LayoutPlace& place, int nesting,
                     const std::string& layoutName) {
        if (d.children.empty()) return true;
        Node* parent = &node;
        if (d.type == LayoutNodeType::ScrollView) parent = static_cast<ScrollView&>(node).getInnerContainer();
        // The parsed count is known: one block for the list instead of one per doubling.
        parent->reserveChildren(parent->getChildrenCount() + d.children.size());
        for (std::size_t i = 0; i < d.children.size(); ++i) {
            const LayoutPlace childPlace{&place, i};
            RefPtr<Node> child = buildNode(d.children[i], childPlace, nesting, layoutName);
            if (!child) return false;
            parent->addChild(child, d.children[i].z);
        }
        return true;
    }

    RefPtr<Node> buildNode(const LayoutNodeDesc& d, const LayoutPlace& place, int nesting, const std::string& layoutName) {
        RefPtr<Node> node = createTyped(d, place, nesting, layoutName);
        if (!node) return nullptr;
        applyCommon(d, *node);
        applyTyped(d, *node);
        if (!addChildren(d, *node, place, nesting, layoutName)) return nullptr;
        // Started after the entry's own placement, so the animation's first frame stands.
        if (d.type == LayoutNodeType::Layout && !d.playAnimation.empty() &&
            !static_cast<LayoutNode&>(*node).playAnimation(d.playAnimation, d.playLoop)) {
            error = AssetResolver::layoutFile(layoutName) + ": " + place.text() + ": nested layout \"" + d.file +
                    "\" has no animation \"" + d.playAnimation + "\"";
            return nullptr;
        }
        return node;
    }

    RefPtr<Node> createTyped(const LayoutNodeDesc& d, const LayoutPlace& place, int nesting, const std::string& layoutName) {
        switch (d.type) {
            case LayoutNodeType::Node: return Node::create();
            case LayoutNodeType::Sprite:
                return d.frameIsFile ? createSpriteWithFile(d.frame) : createSpriteWithFrameName(d.frame);
            case LayoutNodeType::Label: {
                const float size = d.fontSize > 0.0f ? d.fontSize : Label::DEFAULT_BITMAP_FONT_SIZE;
                // Texts of a layout are written in English and shown in the player's language.
                const std::string text = translateText(d.text);
                if (endsWith(d.font, ".fnt")) return Label::createWithBMFont(d.font, text);
                if (endsWith(d.font, ".ttf")) return Label::createWithTTF(text, d.font, size);
                return Label::createWithSystemFont(text, d.font, size);
            }
            case LayoutNodeType::Button: return Button::create(d.frame, d.pressedFrame, d.disabledFrame);
            case LayoutNodeType::CheckBox: return CheckBox::create(d.frame, d.crossFrame);
            case LayoutNodeType::LoadingBar: return LoadingBar::create(d.frame, d.percent);
            case LayoutNodeType::ScrollView: return ScrollView::create(Size::ZERO);
            case LayoutNodeType::ColorLayer: return LayerColor::create(d.fill);
            case LayoutNodeType::Particle: {
                RefPtr<ParticleSystem> particle = ParticleSystem::create(d.file);
                if (!particle) {
                    error = AssetResolver::layoutFile(layoutName) + ": " + place.text() + ": particle \"" + d.file +
                            "\": " + ParticleSystem::getLastError();
                }
                return particle;
            }
            case LayoutNodeType::Layout: {
                std::string nestedError;
                LayoutBuilder nested{nestedError};
                RefPtr<LayoutNode> layout = nested.buildLayout(d.file, nesting + 1);
                if (!layout) {
                    error = AssetResolver::layoutFile(layoutName) + ": " + place.text() + ": nested layout \"" + d.file +
                            "\": " + nestedError;
                    return nullptr;
                }
                // The entry's placement, name and look replace the nested root's; without a size
                // of its own the nested file's size stands.
                return layout;
            }
        }
        return nullptr;
    }

    static void applyTyped(const LayoutNodeDesc& d, Node& node) {
        switch (d.type) {
            case LayoutNodeType::Sprite: {
                auto& sprite = static_cast<Sprite&>(node);
                sprite.setFlippedX(d.flipX);
                sprite.setFlippedY(d.flipY);
                sprite.setAdditiveBlend(d.additive);
                break;
            }
            case LayoutNodeType::Label: {
                auto& label = static_cast<Label&>(node);
                if (d.fontSize > 0.0f) label.setFontSize(d.fontSize);
                label.setAlignment(static_cast<TextHAlignment>(d.hAlign), static_cast<TextVAlignment>(d.vAlign));
                label.setTextColor(d.textColor);
                // A label's box is its dimensions; its content size follows the text.
                if (d.hasSize) label.setDimensions(d.size.width, d.size.height);
                break;
            }
            case LayoutNodeType::Button: {
                auto& button = static_cast<Button&>(node);
                button.setTitleText(translateText(d.text));
                button.setTitleFontName(d.font);
                if (d.fontSize > 0.0f) button.setTitleFontSize(d.fontSize);
                button.setTitleColor(Color3B(d.textColor.r, d.textColor.g, d.textColor.b));
                button.setEnabled(d.enabled);
                break;
            }
            case LayoutNodeType::CheckBox: {
                auto& box = static_cast<CheckBox&>(node);
                box.setSelected(d.selected);
                box.setEnabled(d.enabled);
                break;
            }
            case LayoutNodeType::LoadingBar:
                static_cast<LoadingBar&>(node).setDirection(d.fillFromRight ? LoadingBar::Direction::Right
                                                                            : LoadingBar::Direction::Left);
                break;
            case LayoutNodeType::ScrollView: {
                auto& scroll = static_cast<ScrollView&>(node);
                scroll.setDirection(static_cast<ScrollView::Direction>(d.scrollDirection));
                scroll.setInnerContainerSize(d.innerSize);
                scroll.setTouchEnabled(d.enabled);
                break;
            }
            case LayoutNodeType::Particle:
                static_cast<ParticleSystem&>(node).setAutoRemoveOnFinish(d.autoRemove);
                break;
            case LayoutNodeType::Node:
            case LayoutNodeType::ColorLayer:
            case LayoutNodeType::Layout:
                break;
        }
    }
};

RefPtr<LayoutNode> LayoutNode::create(const std::string& logicalName) {
    // The builder writes straight into the thread's last error, whose buffer stays from one
    // failure to the next: an effect whose layout we do not ship asks again each time it plays,
    // and its reason is then copied once, into room already there.
    std::string& error = lastError();
    error.clear();
    LayoutBuilder builder{error};
    RefPtr<LayoutNode> root = builder.buildLayout(logicalName, 0);
    if (root) error.clear();
    return root;
}

RefPtr<Timeline> LayoutNode::createTimeline(const std::string& logicalName) {
    std::shared_ptr<const LayoutData> data = loadData(logicalName);
    return data ? Timeline::create(data->timeline) : nullptr;
}

std::shared_ptr<const LayoutData> LayoutNode::loadData(const std::string& logicalName) {
    std::string error;
    std::shared_ptr<const LayoutData> data = loadLayoutData(logicalName, error);
    lastError() = error;
    return data;
}

const std::string& LayoutNode::getLastError() { return lastError(); }

const std::string& LayoutNode::getLayoutName() const {
    static const std::string none;
    return data_ ? data_->logicalName : none;
}

void LayoutNode::clearCache() {
    SharedLayoutCache& shared = sharedCache();
    std::lock_guard<std::mutex> lock(shared.mutex);
    shared.layouts.clear();
    shared.generation.fetch_add(1, std::memory_order_release);
}

void LayoutNode::runTimeline() {
    if (timeline_->getTarget() != this) runAction(timeline_);
}

bool LayoutNode::playAnimation(const std::string& name, bool loop, std::function<void()> onLastFrame) {
    if (!timeline_->isAnimationInfoExists(name)) return false;
    // The callback is set first, so that nothing runs between starting the timeline here (which
    // finds its tracks' nodes) and playing.
    timeline_->setLastFrameCallFunc(std::move(onLastFrame));
    if (timeline_->getTarget() != this) {
        const bool idle = !timeline_->getTarget();  // else it runs elsewhere and cannot start here
        runAction(timeline_);
        if (idle && timeline_->getTarget() == this) return timeline_->playJustStarted(name, loop);
    }
    return timeline_->play(name, loop);
}

void LayoutNode::playWholeTimeline(bool loop, std::function<void()> onLastFrame) {
    runTimeline();
    timeline_->setLastFrameCallFunc(std::move(onLastFrame));
    timeline_->gotoFrameAndPlay(0, loop);
}

namespace {

// The descriptions a reset can restore: plain nodes and sprites, nothing that builds more than
// its own entry, with the children the file gives. A build inserts children by z after their
// equals, so where the file lists them in rising z the i-th child is the i-th entry; other
// files are not reused.
bool canRestore(const LayoutNodeDesc& d, const Node& node) {
    if (d.hasCustomProperty) return false;
    if (d.type != LayoutNodeType::Node && d.type != LayoutNodeType::Sprite) return false;
    if (node.isRunning() || node.getNumberOfRunningActions() != 0) return false;
    const std::vector<Node*>& children = node.getChildren();
    if (children.size() != d.children.size()) return false;
    for (std::size_t i = 0; i < children.size(); ++i) {
        const LayoutNodeDesc& c = d.children[i];
        if (i > 0 && c.z < d.children[i - 1].z) return false;
        // A child moved in z would need its siblings re-sorted: not restored.
        if (children[i]->getLocalZOrder() != c.z || children[i]->getName() != c.name) return false;
        if (!canRestore(c, *children[i])) return false;
    }
    return true;
}

// What a build sets on an entry's node that a play or a placement changes; the rest (name, tag,
// size, frame, and the children's z, checked above) nothing changes on these trees.
void restore(const LayoutNodeDesc& d, Node& node) {
    node.setAnchorPoint(d.anchor);
    node.setPosition(d.position);
    node.setScale(d.scaleX, d.scaleY);
    node.setRotation(d.rotation);
    node.setVisible(d.visible);
    node.setColor(d.color);
    node.setOpacity(static_cast<std::uint8_t>(d.opacity));
    if (d.type == LayoutNodeType::Sprite) {
        auto& sprite = static_cast<Sprite&>(node);
        sprite.setFlippedX(d.flipX);
        sprite.setFlippedY(d.flipY);
        sprite.setAdditiveBlend(d.additive);
    }
    const std::vector<Node*>& children = node.getChildren();
    for (std::size_t i = 0; i < children.size(); ++i) restore(d.children[i], *children[i]);
}

}  // namespace

bool LayoutNode::resetToFresh() {
    if (!data_ || getParent() || isRunning() || getReferenceCount() != 1) return false;
    if (timeline_->getTarget() || timeline_->getReferenceCount() != 1) return false;
    for (const TimelineTrack& track : data_->timeline->tracks) {
        if (track.property == TimelineProperty::Frame) return false;
    }
    if (!canRestore(data_->root, *this)) return false;
    restore(data_->root, *this);
    setLocalZOrder(data_->root.z);  // whoever showed it gave it a z of its own
    timeline_ = Timeline::create(data_->timeline);
    return true;
}

Node* findChildByNameRecursive(const Node* root, const std::string& name) {
    if (!root) return nullptr;
    for (Node* child : root->getChildren()) {
        if (child->getName() == name) return child;
    }
    for (Node* child : root->getChildren()) {
        if (Node* found = findChildByNameRecursive(child, name)) return found;
    }
    return nullptr;
}

}  // namespace sugar
