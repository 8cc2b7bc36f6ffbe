#include "engine/core/Timeline.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include "engine/core/Easing.h"
#include "engine/core/IntervalActions.h"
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

// True when a + (b - a) * t is a, bit for bit, for every finite t: then b - a is +0, and adding
// a zero leaves a unchanged unless a is -0 (-0 + +0 gives +0).
bool flatBetween(float a, float b) {
    return std::isfinite(a) && std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b) &&
           !(a == 0.0f && std::signbit(a));
}

KeyframeHold holdOf(TimelineProperty property, const Keyframe& key, const Keyframe* next) {
    // The values below are what interpolating from the key to itself gives (t = 0).
    KeyframeHold hold;
    hold.vec = Vec2(mix(key.vec.x, key.vec.x, 0.0f), mix(key.vec.y, key.vec.y, 0.0f));
    hold.number = mix(key.number, key.number, 0.0f);
    hold.opacity = roundedChannel(mix(key.number, key.number, 0.0f));
    if (!next) return hold;
    switch (property) {
        case TimelineProperty::Position:
        case TimelineProperty::Scale:
            hold.flatToNext = flatBetween(key.vec.x, next->vec.x) && flatBetween(key.vec.y, next->vec.y);
            break;
        case TimelineProperty::Rotation:
        case TimelineProperty::Opacity: hold.flatToNext = flatBetween(key.number, next->number); break;
        // Both take the segment's first key as it is.
        case TimelineProperty::Visible:
        case TimelineProperty::Frame: hold.flatToNext = true; break;
    }
    return hold;
}

void showFrame(Sprite* sprite, const std::string& frameName) {
    if (sprite && sprite->getSpriteFrameName() != frameName) setSpriteFrameAndSize(*sprite, frameName);
}

// The names of a track path in order, empty parts skipped ("" is the root itself).
std::vector<std::string> pathNames(const std::string& path) {
    std::vector<std::string> names;
    std::size_t begin = 0;
    while (begin < path.size()) {
        const std::size_t slash = std::min(path.find('/', begin), path.size());
        if (slash > begin) names.push_back(path.substr(begin, slash - begin));
        begin = slash + 1;
    }
    return names;
}

Node* findTrackNode(Node* root, const std::vector<std::string>& names) {
    Node* node = root;
    for (const std::string& name : names) {
        if (!node) break;
        node = findChildByNameRecursive(node, name);
    }
    return node;
}

}  // namespace

Node* findTrackNode(Node* root, const std::string& path) { return findTrackNode(root, pathNames(path)); }

void prepareTimeline(TimelineData& data) {
    data.nodePaths.clear();
    std::vector<const std::string*> pathOf;  // the track node string of each entry of nodePaths
    for (TimelineTrack& track : data.tracks) {
        const auto same = std::find_if(pathOf.begin(), pathOf.end(), [&](const std::string* p) { return *p == track.node; });
        track.nodePath = static_cast<std::size_t>(same - pathOf.begin());
        if (same == pathOf.end()) {
            pathOf.push_back(&track.node);
            data.nodePaths.push_back({pathNames(track.node), false});
        }
        if (track.property == TimelineProperty::Frame) data.nodePaths[track.nodePath].framed = true;
        track.holds.clear();
        for (std::size_t k = 0; k < track.keys.size(); ++k) {
            const Keyframe* next = k + 1 < track.keys.size() ? &track.keys[k + 1] : nullptr;
            track.holds.push_back(holdOf(track.property, track.keys[k], next));
        }
    }
    // A frame track also sets the sprite's size from what it knows of the frame, so what a
    // later one leaves depends on the earlier; the other properties are plain values, and the
    // displayed opacity follows the last opacity set.
    for (std::size_t i = 0; i < data.tracks.size(); ++i) {
        TimelineTrack& track = data.tracks[i];
        track.overridden = false;
        if (track.property == TimelineProperty::Frame) continue;
        for (std::size_t j = i + 1; j < data.tracks.size() && !track.overridden; ++j) {
            track.overridden = data.tracks[j].nodePath == track.nodePath && data.tracks[j].property == track.property;
        }
    }
    data.prepared = true;
}

Timeline::Timeline(std::shared_ptr<const TimelineData> data) : data_(std::move(data)) {
    speed_ = data_->speed;
    endFrame_ = data_->durationFrames;
}

RefPtr<Timeline> Timeline::create(std::shared_ptr<const TimelineData> data) {
    if (!data) return nullptr;
    if (!data->prepared) {
        auto prepared = std::make_shared<TimelineData>(*data);
        prepareTimeline(*prepared);
        data = std::move(prepared);
    }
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

bool Timeline::playJustStarted(const std::string& animationName, bool loop) {
    const AnimationInfo* info = data_->findAnimation(animationName);
    if (!info) return false;
    startRange(info->startFrame, info->endFrame, loop, false);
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

void Timeline::startRange(int start, int end, bool loop, bool findTracks) {
    ++playGeneration_;
    startFrame_ = start;
    endFrame_ = end;
    loop_ = loop;
    frame_ = start;
    playing_ = true;
    if (target_) {
        // Children may have joined the target since the timeline started on it.
        if (findTracks) resolveTracks();
        apply(frame_);
    }
}

void Timeline::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    resolveTracks();
    if (playing_) apply(frame_);
}

void Timeline::stop() {
    runs_.clear();
    runsLow_ = 0.0;
    runsHigh_ = -1.0;
    runsHold_ = false;
    trackNodes_.clear();
    Action::stop();
}

void Timeline::resolveTracks() {
    trackNodes_.assign(data_->nodePaths.size(), TrackNode{});
    runs_.clear();
    if (!target_) return;
    for (std::size_t i = 0; i < data_->nodePaths.size(); ++i) {
        const TimelineNodePath& path = data_->nodePaths[i];
        TrackNode& found = trackNodes_[i];
        found.node = findTrackNode(target_, path.names);
        if (path.framed) found.sprite = dynamic_cast<Sprite*>(found.node.get());
    }
    runsLow_ = 0.0;
    runsHigh_ = -1.0;
    runsHold_ = false;
    runs_.reserve(data_->tracks.size());
    for (const TimelineTrack& track : data_->tracks) {
        const TrackNode& found = trackNodes_[track.nodePath];
        // A track that a later one overrides within the same frame is left out.
        if (found.node && !track.overridden) runs_.push_back(TrackRun{&track, found.node.get(), found.sprite, track.property});
    }
}

void Timeline::TrackRun::findKeys(double frame) {
    const std::vector<Keyframe>& keys = track->keys;
    // The first key after the frame, as std::upper_bound finds it.
    const auto after = static_cast<std::size_t>(
        std::upper_bound(keys.begin(), keys.end(), frame,
                         [](double f, const Keyframe& k) { return f < static_cast<double>(k.frame); }) -
        keys.begin());
    constexpr double INF = std::numeric_limits<double>::infinity();
    low = after == 0 ? -INF : static_cast<double>(keys[after - 1].frame);
    high = after == keys.size() ? INF : static_cast<double>(keys[after].frame);
    // Before the first key the first key holds; after the last, the last; a flat segment holds
    // its first key's value.
    const std::size_t index = after == 0 ? 0 : after - 1;
    from = &keys[index];
    const bool holds = after == 0 || after == keys.size() || track->holds[index].flatToNext;
    hold = holds ? &track->holds[index] : nullptr;
    if (!holds) {
        const Keyframe& to = keys[index + 1];
        keyFrame = static_cast<double>(from->frame);
        span = static_cast<double>(to.frame - from->frame);
        change = to.vec - from->vec;
        numberChange = to.number - from->number;
    }
    switch (property) {
        case TimelineProperty::Position: op = holds ? RunOp::HoldPosition : RunOp::MixPosition; break;
        case TimelineProperty::Scale: op = holds ? RunOp::HoldScale : RunOp::MixScale; break;
        case TimelineProperty::Rotation: op = holds ? RunOp::HoldRotation : RunOp::MixRotation; break;
        case TimelineProperty::Opacity: op = holds ? RunOp::HoldOpacity : RunOp::MixOpacity; break;
        // Both take the segment's first key as it is, so they always hold.
        case TimelineProperty::Visible: op = RunOp::HoldVisible; break;
        case TimelineProperty::Frame: op = RunOp::HoldFrame; break;
    }
}

void Timeline::findKeysOutside(double frame) {
    constexpr double INF = std::numeric_limits<double>::infinity();
    double low = -INF, high = INF;
    bool holds = true;
    for (TrackRun& run : runs_) {
        if (frame < run.low || !(frame < run.high)) run.findKeys(frame);
        low = std::max(low, run.low);
        high = std::min(high, run.high);
        holds = holds && run.hold;
    }
    runsLow_ = low;
    runsHigh_ = high;
    runsHold_ = holds;
}

// apply for a frame inside the shared window when every run holds there.
inline void Timeline::setHeldValues() {
    for (const TrackRun& run : runs_) {
        Node& node = *run.node;
        const KeyframeHold& hold = *run.hold;
        switch (run.op) {
            case RunOp::HoldPosition: node.setPosition(hold.vec); break;
            case RunOp::HoldScale: node.setScale(hold.vec.x, hold.vec.y); break;
            case RunOp::HoldRotation: node.setRotation(hold.number); break;
            case RunOp::HoldOpacity:
                if (node.getOpacity() != hold.opacity) node.setOpacity(hold.opacity);
                break;
            case RunOp::HoldVisible: node.setVisible(run.from->flag); break;
            case RunOp::HoldFrame: showFrame(run.sprite, run.from->text); break;
            default: break;  // mixing runs do not come here
        }
    }
}

void Timeline::apply(double frame) {
    // Inside every run's window no run looks for keys; outside it, each run checks its own.
    if (frame < runsLow_ || !(frame < runsHigh_)) findKeysOutside(frame);
    for (const TrackRun& run : runs_) {
        Node& node = *run.node;
        const Keyframe& from = *run.from;
        switch (run.op) {
            case RunOp::HoldPosition: node.setPosition(run.hold->vec); continue;
            case RunOp::HoldScale: node.setScale(run.hold->vec.x, run.hold->vec.y); continue;
            case RunOp::HoldRotation: node.setRotation(run.hold->number); continue;
            case RunOp::HoldOpacity:
                // Setting the opacity a node has changes nothing (what it displays always
                // follows its parent), so only a change pays for the walk.
                if (node.getOpacity() != run.hold->opacity) node.setOpacity(run.hold->opacity);
                continue;
            case RunOp::HoldVisible: node.setVisible(from.flag); continue;
            case RunOp::HoldFrame: showFrame(run.sprite, from.text); continue;
            case RunOp::MixPosition:
            case RunOp::MixScale:
            case RunOp::MixRotation:
            case RunOp::MixOpacity: break;
        }
        // from + (to - from) * t, with to - from taken once per segment (the same float values).
        const float t = eased(from.ease, static_cast<float>((frame - run.keyFrame) / run.span));
        switch (run.op) {
            case RunOp::MixPosition: node.setPosition(from.vec + run.change * t); break;
            case RunOp::MixScale: node.setScale(from.vec.x + run.change.x * t, from.vec.y + run.change.y * t); break;
            case RunOp::MixRotation: node.setRotation(from.number + run.numberChange * t); break;
            case RunOp::MixOpacity: {
                const std::uint8_t opacity = roundedChannel(from.number + run.numberChange * t);
                if (node.getOpacity() != opacity) node.setOpacity(opacity);
                break;
            }
            default: break;
        }
    }
}

void Timeline::step(float dt) {
    if (!playing_ || !target_ || !(dt >= 0.0f) || !std::isfinite(dt)) return;
    frame_ += static_cast<double>(dt) * data_->framesPerSecond * speed_;
    // Most steps stay inside the range and run no callback, and many (a looping idle animation)
    // fall where every run holds: the values are set again, since someone else may have changed
    // them, without the rest of apply.
    if (frame_ < endFrame_ - FRAME_EPSILON) {
        if (runsHold_ && !(frame_ < runsLow_) && frame_ < runsHigh_) {
            setHeldValues();
        } else {
            apply(frame_);
        }
        return;
    }
    // The last-frame callback may remove the node, and with it this action.
    RefPtr<Timeline> keepSelf(this);
    RefPtr<Node> keepTarget(target_);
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
