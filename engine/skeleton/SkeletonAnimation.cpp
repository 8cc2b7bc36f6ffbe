#include "engine/skeleton/SkeletonAnimation.h"

#include <cmath>
#include <numbers>

#include "engine/core/SpriteFactory.h"

namespace sugar {

namespace {

constexpr float kDegreesPerRadian = 180.0f / static_cast<float>(std::numbers::pi);

// Sets the node's position, rotation and scale so that its node-to-parent transform is `m`.
// A node has no skew, so a sheared matrix (a non-uniformly scaled bone with a turned child)
// keeps its axis lengths and the direction of its x axis and loses only the shear. False (the
// node untouched) when the values overflow.
bool placeNode(Node& node, const AffineTransform& m) {
    const float scaleX = std::hypot(m.a, m.b);
    const float det = m.a * m.d - m.b * m.c;
    const float scaleY = scaleX > 0.0f ? det / scaleX : std::hypot(m.c, m.d);
    // The node turns clockwise, the skeleton counter-clockwise.
    const float degrees = scaleX > 0.0f ? -std::atan2(m.b, m.a) * kDegreesPerRadian : 0.0f;
    if (!std::isfinite(scaleX) || !std::isfinite(scaleY) || !std::isfinite(m.tx) || !std::isfinite(m.ty)) return false;
    node.setPosition(m.tx, m.ty);
    node.setRotation(degrees);
    node.setScale(scaleX, scaleY);
    return true;
}

}  // namespace

RefPtr<SkeletonAnimation> SkeletonAnimation::createWithData(const SkeletonData* data, bool ownsData) {
    RefPtr<SkeletonAnimation> node = RefPtr<SkeletonAnimation>::adopt(new SkeletonAnimation());
    if (!node->initWithData(data, ownsData)) return nullptr;
    return node;
}

SkeletonAnimation::~SkeletonAnimation() {
    // The skeleton and the state point into the data, so they go first.
    state_.reset();
    skeleton_.reset();
    if (ownsData_) delete data_;
}

bool SkeletonAnimation::initWithData(const SkeletonData* data, bool ownsData) {
    if (!data || data_) return false;
    data_ = data;
    ownsData_ = ownsData;
    skeleton_ = std::make_unique<Skeleton>(*data);
    state_ = std::make_unique<AnimationState>(*data);
    slotSprites_.clear();
    shownFrames_.assign(data->slots.size(), std::string());
    for (std::size_t i = 0; i < data->slots.size(); ++i) {
        RefPtr<Sprite> sprite = Sprite::create();
        sprite->setName(data->slots[i].name);
        sprite->setAdditiveBlend(data->slots[i].additive);
        slotSprites_.push_back(sprite.get());
        // Draw order is the slot order: equal z keeps the order of arrival.
        addChild(sprite, 0);
    }
    updatePose();
    return true;
}

std::shared_ptr<TrackEntry> SkeletonAnimation::setAnimation(int track, const std::string& name, bool loop) {
    return state_->setAnimation(track, name, loop);
}

std::shared_ptr<TrackEntry> SkeletonAnimation::addAnimation(int track, const std::string& name, bool loop, float delay) {
    return state_->addAnimation(track, name, loop, delay);
}

Sprite* SkeletonAnimation::getSlotSprite(const std::string& slotName) {
    const int i = data_->findSlot(slotName);
    if (i < 0) return nullptr;
    if (spritesDirty_) syncSprites();
    return slotSprites_[static_cast<std::size_t>(i)];
}

void SkeletonAnimation::onEnter() {
    Node::onEnter();
    // Scheduled here rather than at creation: a clean-up (removal from a parent) drops the update,
    // and a node added again must animate again.
    scheduleUpdate();
}

void SkeletonAnimation::update(float dt) {
    RefPtr<Node> keep(this);  // a listener may remove the node from its parent
    pending_.clear();
    state_->update(dt * timeScale_, pending_);
    poseBones();
    if (!completionListener_ || pending_.empty()) return;
    const std::vector<TrackCompletion> completions = std::move(pending_);
    pending_.clear();
    for (const TrackCompletion& completion : completions) {
        if (completionListener_) completionListener_(completion);
    }
}

void SkeletonAnimation::poseBones() {
    state_->apply(*skeleton_);
    skeleton_->updateWorldTransform();
    spritesDirty_ = true;
}

void SkeletonAnimation::updatePose() {
    poseBones();
    syncSprites();
}

void SkeletonAnimation::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (spritesDirty_ && isVisible()) syncSprites();
    Node::visit(renderer, parentToWorld);
}

void SkeletonAnimation::syncSprites() {
    spritesDirty_ = false;
    const std::vector<Slot>& slots = skeleton_->getSlots();
    for (std::size_t i = 0; i < slots.size(); ++i) {
        Sprite& sprite = *slotSprites_[i];
        const RegionAttachment* region = slots[i].getAttachment();
        if (!region) {
            sprite.setVisible(false);
            continue;
        }
        if (shownFrames_[i] != region->frame) {
            setSpriteFrameAndSize(sprite, region->frame);
            shownFrames_[i] = region->frame;
        }
        // The frame's own size may differ from the size the skeleton shows it at.
        const Size& frameSize = sprite.getContentSize();
        const float sx = frameSize.width > 0.0f ? region->width / frameSize.width : 0.0f;
        const float sy = frameSize.height > 0.0f ? region->height / frameSize.height : 0.0f;
        const AffineTransform m = skeleton_->getAttachmentTransform(slots[i], *region).after(AffineTransform::scaling(sx, sy));
        // A long chain of large bone scales can overflow to infinity; such a part cannot be
        // drawn anywhere sensible, so it stays hidden instead of handing NaN to a renderer.
        if (!placeNode(sprite, m)) {
            sprite.setVisible(false);
            continue;
        }
        const Color4B& c = slots[i].color;
        sprite.setColor(Color3B(c.r, c.g, c.b));
        sprite.setOpacity(c.a);
        sprite.setVisible(c.a > 0 && region->width > 0.0f && region->height > 0.0f);
    }
}

}  // namespace sugar
