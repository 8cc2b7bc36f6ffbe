#include "engine/skeleton/AnimationState.h"

#include <cmath>

namespace sugar {

std::shared_ptr<TrackEntry> AnimationState::makeEntry(int track, const std::string& name, bool loop) const {
    if (track < 0 || track >= MAX_TRACKS) return nullptr;
    const SkeletonAnimationData* animation = data_->findAnimation(name);
    if (!animation) return nullptr;
    auto entry = std::make_shared<TrackEntry>();
    entry->trackIndex = track;
    entry->animation = animation;
    entry->loop = loop;
    return entry;
}

std::shared_ptr<TrackEntry> AnimationState::setAnimation(int track, const std::string& name, bool loop) {
    std::shared_ptr<TrackEntry> entry = makeEntry(track, name, loop);
    if (!entry) return nullptr;
    if (tracks_.size() <= static_cast<std::size_t>(track)) tracks_.resize(static_cast<std::size_t>(track) + 1);
    Track& t = tracks_[static_cast<std::size_t>(track)];
    t.queue.clear();
    t.current = entry;
    return entry;
}

std::shared_ptr<TrackEntry> AnimationState::addAnimation(int track, const std::string& name, bool loop, float delay) {
    std::shared_ptr<TrackEntry> entry = makeEntry(track, name, loop);
    if (!entry) return nullptr;
    if (tracks_.size() <= static_cast<std::size_t>(track)) tracks_.resize(static_cast<std::size_t>(track) + 1);
    Track& t = tracks_[static_cast<std::size_t>(track)];
    entry->delay = std::isfinite(delay) && delay > 0.0f ? delay : 0.0f;
    if (!t.current) {
        t.current = entry;
    } else {
        t.queue.push_back(entry);
    }
    return entry;
}

void AnimationState::clearTrack(int track) {
    if (track < 0 || static_cast<std::size_t>(track) >= tracks_.size()) return;
    tracks_[static_cast<std::size_t>(track)] = Track{};
}

void AnimationState::clearTracks() { tracks_.clear(); }

std::shared_ptr<TrackEntry> AnimationState::getCurrent(int track) const {
    if (track < 0 || static_cast<std::size_t>(track) >= tracks_.size()) return nullptr;
    return tracks_[static_cast<std::size_t>(track)].current;
}

void AnimationState::advance(Track& track, float dt, std::vector<TrackCompletion>& completions) {
    TrackEntry& entry = *track.current;
    const float before = entry.trackTime;
    entry.trackTime += dt;
    const float duration = entry.animation->duration;
    bool completed = false;
    if (duration <= 0.0f) {
        // An empty animation completes on its first step, once, even when it loops: a loop
        // of zero length would otherwise complete every frame forever.
        completed = entry.completions == 0;
    } else if (entry.loop) {
        // One report per step even when a long step wraps several loops: listeners count
        // completions, not loops skipped by a stalled frame.
        completed = std::floor(entry.trackTime / duration) > std::floor(before / duration);
    } else {
        completed = before < duration && entry.trackTime >= duration;
    }
    if (completed) {
        ++entry.completions;
        completions.push_back({entry.trackIndex, track.current});
    }
    if (track.queue.empty()) return;
    const TrackEntry& next = *track.queue.front();
    // The moment (in the current entry's time) the next entry takes over.
    float start = next.delay;
    if (start <= 0.0f) {
        if (entry.completions == 0) return;
        start = duration > 0.0f ? std::floor(entry.trackTime / duration) * duration : entry.trackTime - dt;
        if (!entry.loop) start = duration;
    }
    if (entry.trackTime < start) return;
    const float leftover = entry.trackTime - start;
    track.current = track.queue.front();
    track.queue.pop_front();
    track.current->trackTime = 0.0f;
    // The next entry gets the rest of this step, so a chain of animations keeps its timing.
    advance(track, leftover, completions);
}

void AnimationState::update(float dt, std::vector<TrackCompletion>& completions) {
    if (!(dt > 0.0f) || !std::isfinite(dt)) dt = 0.0f;
    for (Track& track : tracks_) {
        if (track.current) advance(track, dt, completions);
    }
}

void AnimationState::apply(Skeleton& skeleton) const {
    skeleton.setToSetupPose();
    for (const Track& track : tracks_) {
        if (track.current) applyAnimation(*track.current->animation, skeleton, track.current->trackTime, track.current->loop);
    }
}

}  // namespace sugar
