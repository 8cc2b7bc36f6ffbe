#include "engine/core/Timeline.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Easing.h"
#include "engine/core/LayoutNode.h"
#include "engine/core/Node.h"
#include "engine/core/Sprite.h"
#include "engine/core/SpriteFactory.h"

namespace sugar {

namespace {

// A looping range ends at most this many times in one step; a huge step cannot hang the frame.
constexpr int MAX_PASSES_PER_STEP = 1000;

float eased(KeyframeEase ease, float t) {
    switch (ease) {
        case KeyframeEase::Linear: return t;
        case KeyframeEase::Constant: return 0.0f;
        case KeyframeEase::SineIn: return easing::sineIn(t);
        case KeyframeEase::SineOut: return easing::sineOut(t);
        case KeyframeEase::SineInOut: return easing::sineInOut(t);
        case KeyframeEase::QuadIn: return easing::quadIn(t);
        case KeyframeEase::QuadOut: return easing::quadOut(t);
        case KeyframeEase::QuadInOut: return easing::quadInOut(t);
        case KeyframeEase::BackOut: return easing::backOut(t);
    }
    return t;
}

float mix(float a, float b, float t) { return a + (b - a) * t; }

void applyTrack(const TimelineTrack& track, Node& node, double frame) {
    const std::vector<Keyframe>& keys = track.keys;
    auto after = std::upper_bound(keys.begin(), keys.end(), frame,
                                  [](double f, const Keyframe& k) { return f < static_cast<double>(k.frame); });
    // Before the first key the first key holds; after the last, the last.
    const Keyframe& from = after == keys.begin() ? keys.front() : *(after - 1);
    const Keyframe& to = (after == keys.begin() || after == keys.end()) ? from : *after;
    float t = 0.0f;
    if (&from != &to) {
        t = eased(from.ease, static_cast<float>((frame - from.frame) / static_cast<double>(to.frame - from.frame)));
    }
    switch (track.property) {
        case TimelineProperty::Position: node.setPosition(from.vec.lerp(to.vec, t)); break;
        case TimelineProperty::Scale: node.setScale(mix(from.vec.x, to.vec.x, t), mix(from.vec.y, to.vec.y, t)); break;
        case TimelineProperty::Rotation: node.setRotation(mix(from.number, to.number, t)); break;
        case TimelineProperty::Opacity: {
            const float v = std::clamp(mix(from.number, to.number, t), 0.0f, 255.0f);
            node.setOpacity(static_cast<std::uint8_t>(std::lround(v)));
            break;
        }
        case TimelineProperty::Visible: node.setVisible(from.flag); break;
        case TimelineProperty::Frame:
            if (auto* sprite = dynamic_cast<Sprite*>(&node); sprite && sprite->getSpriteFrameName() != from.text) {
                setSpriteFrameAndSize(*sprite, from.text);
            }
            break;
    }
}

}  // namespace

Node* findTrackNode(Node* root, const std::string& path) {
    Node* node = root;
    std::size_t begin = 0;
    while (node && begin < path.size()) {
        const std::size_t slash = std::min(path.find('/', begin), path.size());
        if (slash > begin) node = findChildByNameRecursive(node, path.substr(begin, slash - begin));
        begin = slash + 1;
    }
    return node;
}

Timeline::Timeline(std::shared_ptr<const TimelineData> data) : data_(std::move(data)) {
    speed_ = data_->speed;
    endFrame_ = data_->durationFrames;
}

RefPtr<Timeline> Timeline::create(std::shared_ptr<const TimelineData> data) {
    if (!data) return nullptr;
    return RefPtr<Timeline>::adopt(new Timeline(std::move(data)));
}

RefPtr<Timeline> Timeline::clone() const {
    RefPtr<Timeline> copy = create(data_);
    copy->speed_ = speed_;
    return copy;
}

std::optional<AnimationInfo> Timeline::getAnimationInfo(const std::string& name) const {
    const AnimationInfo* info = data_->findAnimation(name);
    if (!info) return std::nullopt;
    return *info;
}

float Timeline::getAnimationLength(const std::string& name) const {
    const AnimationInfo* info = data_->findAnimation(name);
    if (!info) return 0.0f;
    return static_cast<float>(info->endFrame - info->startFrame) / (speed_ * data_->framesPerSecond);
}

void Timeline::setTimeSpeed(float speed) {
    if (speed > 0.0f && std::isfinite(speed)) speed_ = speed;
}

bool Timeline::play(const std::string& animationName, bool loop) {
    const AnimationInfo* info = data_->findAnimation(animationName);
    if (!info) return false;
    startRange(info->startFrame, info->endFrame, loop);
    return true;
}

bool Timeline::gotoFrameAndPlay(int startFrame, int endFrame, bool loop) {
    const int last = data_->durationFrames;
    startFrame = std::clamp(startFrame, 0, last);
    endFrame = std::clamp(endFrame, 0, last);
    if (startFrame > endFrame) return false;
    startRange(startFrame, endFrame, loop);
    return true;
}

void Timeline::gotoFrameAndPause(int frame) {
    frame = std::clamp(frame, 0, data_->durationFrames);
    ++playGeneration_;
    playing_ = false;
    frame_ = frame;
    if (target_) {
        resolveTracks();
        apply(frame_);
    }
}

void Timeline::resume() {
    if (frame_ < endFrame_ - FRAME_EPSILON || loop_) playing_ = true;
}

void Timeline::startRange(int start, int end, bool loop) {
    ++playGeneration_;
    startFrame_ = start;
    endFrame_ = end;
    loop_ = loop;
    frame_ = start;
    playing_ = true;
    if (target_) {
        // Children may have joined the target since the timeline started on it.
        resolveTracks();
        apply(frame_);
    }
}

void Timeline::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    resolveTracks();
    if (playing_) apply(frame_);
}

void Timeline::stop() {
    trackNodes_.clear();
    Action::stop();
}

void Timeline::resolveTracks() {
    trackNodes_.assign(data_->tracks.size(), nullptr);
    if (!target_) return;
    for (std::size_t i = 0; i < data_->tracks.size(); ++i)
        trackNodes_[i] = findTrackNode(target_, data_->tracks[i].node);
}

void Timeline::apply(double frame) {
    for (std::size_t i = 0; i < trackNodes_.size() && i < data_->tracks.size(); ++i) {
        if (trackNodes_[i]) applyTrack(data_->tracks[i], *trackNodes_[i], frame);
    }
}

void Timeline::step(float dt) {
    if (!playing_ || !target_ || !(dt >= 0.0f) || !std::isfinite(dt)) return;
    // The last-frame callback may remove the node, and with it this action.
    RefPtr<Timeline> keepSelf(this);
    RefPtr<Node> keepTarget(target_);
    frame_ += static_cast<double>(dt) * data_->framesPerSecond * speed_;
    for (int pass = 0; pass < MAX_PASSES_PER_STEP; ++pass) {
        if (frame_ < endFrame_ - FRAME_EPSILON) {
            apply(frame_);
            return;
        }
        const double beyondEnd = std::max(0.0, frame_ - endFrame_);
        frame_ = endFrame_;
        apply(frame_);
        const std::uint64_t generation = playGeneration_;
        if (!loop_) playing_ = false;
        std::function<void()> callback = lastFrameCallback_;  // a copy: it may replace itself
        if (callback) callback();
        // The callback played something else, paused, or the node was cleaned up.
        if (generation != playGeneration_ || !playing_ || !target_) return;
        // A zero-length loop ends once per step.
        if (endFrame_ <= startFrame_) return;
        frame_ = startFrame_ + beyondEnd;
    }
    frame_ = startFrame_;
    apply(frame_);
}

}  // namespace sugar
