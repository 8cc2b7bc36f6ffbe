// The named animations of a layout file, run as an action on the layout's node (it steps with
// the director and stops when the node is cleaned up): play by name, once or looping, at a time
// speed, with a last-frame callback; keyframe tracks animate named nodes below the target. An
// animation from frame s to e lasts (e - s) / (fps x speed) seconds and ends exactly on frame e,
// whose values are applied before the callback runs, once per pass (each loop when looping).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/LayoutData.h"
#include "engine/core/SmallBlockPool.h"

namespace sugar {

class Node;
class Sprite;

class Timeline : public Action {
public:
    // Frames within this distance of the end frame count as reaching it.
    static constexpr double FRAME_EPSILON = 1e-3;

    static RefPtr<Timeline> create(std::shared_ptr<const TimelineData> data);
    // A new timeline of the same animations and speed, not playing and not running.
    RefPtr<Timeline> clone() const;

    // Plays the named animation from its start frame; false (and nothing changes) when the
    // timeline has no such animation.
    bool play(const std::string& animationName, bool loop);
    // As play, called right after the timeline started on its node with nothing run since: the
    // start found the tracks' nodes, so they are not looked for again.
    bool playJustStarted(const std::string& animationName, bool loop);
    // Plays frames start..end (clamped to the timeline); false when start > end.
    bool gotoFrameAndPlay(int startFrame, int endFrame, bool loop);
    // Plays from startFrame to the end of the whole timeline.
    bool gotoFrameAndPlay(int startFrame, bool loop = true) {
        return gotoFrameAndPlay(startFrame, getDuration(), loop);
    }
    // Shows one frame and stops there.
    void gotoFrameAndPause(int frame);
    void pause() { playing_ = false; }
    void resume();
    bool isPlaying() const { return playing_; }

    bool isAnimationInfoExists(const std::string& name) const { return data_->findAnimation(name) != nullptr; }
    std::optional<AnimationInfo> getAnimationInfo(const std::string& name) const;
    const std::vector<AnimationInfo>& getAnimations() const { return data_->animations; }
    // Seconds the named animation takes at the current speed; 0 when it does not exist.
    float getAnimationLength(const std::string& name) const;

    // Frames per second of the file times this factor (> 0; others are ignored).
    void setTimeSpeed(float speed);
    float getTimeSpeed() const { return speed_; }
    float getFramesPerSecond() const { return data_->framesPerSecond; }
    double getCurrentFrame() const { return frame_; }
    int getStartFrame() const { return startFrame_; }
    int getEndFrame() const { return endFrame_; }
    bool isLooping() const { return loop_; }
    // Frames of the whole timeline.
    int getDuration() const { return data_->durationFrames; }

    // Runs each time the playing range reaches its end frame. It may play another animation
    // or replace itself; the new choice then stands.
    void setLastFrameCallFunc(std::function<void()> callback) { lastFrameCallback_ = std::move(callback); }
    void clearLastFrameCallFunc() { lastFrameCallback_ = nullptr; }

    const TimelineData& getData() const { return *data_; }

    // Action protocol: never done by itself; stopped with its node.
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }

private:
    explicit Timeline(std::shared_ptr<const TimelineData> data);
    void resolveTracks();
    void apply(double frame);
    void findKeysOutside(double frame);
    void setHeldValues();
    void startRange(int start, int end, bool loop, bool findTracks = true);

    // A node the tracks animate, with its sprite side when a frame track needs it.
    struct TrackNode {
        RefPtr<Node> node;  // null when missing
        Sprite* sprite = nullptr;
    };
    // What applying a run does in its current window: set a held value, or interpolate the
    // segment from `from` to the next key. One switch on it picks both at once.
    enum class RunOp : std::uint8_t {
        HoldPosition,
        HoldScale,
        HoldRotation,
        HoldOpacity,
        HoldVisible,
        HoldFrame,
        MixPosition,
        MixScale,
        MixRotation,
        MixOpacity
    };
    // A track as it plays on the found nodes, and where its keys were found last: frames mostly
    // move forward by less than a segment, so the next frame usually lies in the same window.
    struct TrackRun {
        const TimelineTrack* track = nullptr;
        Node* node = nullptr;  // held by trackNodes_
        Sprite* sprite = nullptr;
        TimelineProperty property = TimelineProperty::Position;  // the track's
        RunOp op = RunOp::HoldPosition;
        // The key the frame lies at or after (the first key before it), and its hold when the
        // track holds there; null while the segment from `from` to the next key interpolates.
        const Keyframe* from = nullptr;
        const KeyframeHold* hold = nullptr;
        // The frames for which `from` and `hold` stand: !(frame < low) && frame < high.
        double low = 0.0, high = -1.0;
        // While mixing: the segment's first frame and length, and how far the value goes over
        // it (the next key's value minus `from`'s), worked out once per segment.
        double keyFrame = 0.0, span = 1.0;
        Vec2 change{0.0f, 0.0f};
        float numberChange = 0.0f;

        void findKeys(double frame);
    };

    std::shared_ptr<const TimelineData> data_;
    // One per different track node (TimelineData::nodePaths) and one run per track; found again
    // each time the timeline starts on a node (every piece's picture), so the lists take
    // recycled small blocks.
    std::vector<TrackNode, SmallBlockAllocator<TrackNode>> trackNodes_;
    std::vector<TrackRun, SmallBlockAllocator<TrackRun>> runs_;
    // The frames inside every run's window (the latest low, the earliest high): a frame there
    // needs no run to look for its keys. Empty until the runs' keys are first found.
    double runsLow_ = 0.0, runsHigh_ = -1.0;
    bool runsHold_ = false;  // every run holds in that window
    float speed_ = 1.0f;
    double frame_ = 0.0;
    int startFrame_ = 0;
    int endFrame_ = 0;
    bool loop_ = false;
    bool playing_ = false;
    std::uint64_t playGeneration_ = 0;  // changes whenever a new range starts
    std::function<void()> lastFrameCallback_;
};

// The node a timeline track names, searched below root ("" is root itself; "a/b" finds b
// below a). Null when missing.
Node* findTrackNode(Node* root, const std::string& path);

}  // namespace sugar
