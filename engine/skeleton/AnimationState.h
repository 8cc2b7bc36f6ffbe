// Which animations play on a skeleton: numbered tracks, each with a current entry (animation,
// loop flag, time into it) and a queue of entries to follow. Tracks are applied in ascending
// order over the setup pose, so a higher track overrides what it keys and leaves the rest.
// Changes are immediate (no cross-fading). update() advances time and reports completions;
// it never calls game code itself, so listeners may change the state freely.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"

namespace sugar {

struct TrackEntry {
    int trackIndex = 0;
    const SkeletonAnimationData* animation = nullptr;
    bool loop = false;
    float trackTime = 0.0f;  // seconds since the entry started
    // A queued entry starts `delay` seconds after the entry before it started; 0 means when that
    // entry completes (the end of its current loop for a looping one).
    float delay = 0.0f;
    int completions = 0;  // how often it has reached its end (once per loop)

    const std::string& getAnimationName() const { return animation->name; }
};

// A track entry reached the end of its animation (or of one loop of it).
struct TrackCompletion {
    int trackIndex = 0;
    std::shared_ptr<TrackEntry> entry;
};

class AnimationState {
public:
    // Track numbers run 0..MAX_TRACKS - 1; a game needs two or three at most.
    static constexpr int MAX_TRACKS = 16;

    explicit AnimationState(const SkeletonData& data) : data_(&data) {}

    // Starts the animation on the track at once, dropping what played or was queued there.
    // Null (nothing changed) for an unknown animation or a track out of range.
    std::shared_ptr<TrackEntry> setAnimation(int track, const std::string& name, bool loop);
    // Queues the animation after the track's last entry (see TrackEntry::delay); on an empty
    // track it starts at once. Null for an unknown animation or a track out of range.
    std::shared_ptr<TrackEntry> addAnimation(int track, const std::string& name, bool loop, float delay);
    void clearTrack(int track);
    void clearTracks();
    // The entry playing on the track, null when none.
    std::shared_ptr<TrackEntry> getCurrent(int track) const;

    // Advances every track by dt seconds (negative counts as 0), starts queued entries that are
    // due, and appends the completions of this step to `completions` in track order.
    void update(float dt, std::vector<TrackCompletion>& completions);
    // Poses the skeleton: setup pose, then every track in order.
    void apply(Skeleton& skeleton) const;

private:
    struct Track {
        std::shared_ptr<TrackEntry> current;
        std::deque<std::shared_ptr<TrackEntry>> queue;
    };

    std::shared_ptr<TrackEntry> makeEntry(int track, const std::string& name, bool loop) const;
    void advance(Track& track, float dt, std::vector<TrackCompletion>& completions);

    const SkeletonData* data_;
    std::vector<Track> tracks_;
};

}  // namespace sugar
