/*
 * Wraps one skeleton animation node and forwards calls to it, answering null or zero while there
 * is none. A completion travels from that node's listener to onTrackComplete, which queues the
 * game's callback to run later. A generation counter, raised when the listener changes or the
 * actor is cleaned up, decides on arrival whether the queued callback still counts.
 */
#include "pro/SpineActor.h"

#include "engine/core/Director.h"
#include "pro/CacheManager.h"

sugar::RefPtr<SpineActor> SpineActor::create(const std::string& name) {
    sugar::RefPtr<SpineActor> actor = sugar::make<SpineActor>();
    if (!actor->initWithFile(name)) return nullptr;
    return actor;
}

SpineActor::~SpineActor() {
    // The animation node may outlive the actor (someone may hold it); it must not call back into
    // a destroyed actor.
    if (_animation) _animation->setCompletionListener(nullptr);
}

bool SpineActor::initWithFile(const std::string& name) {
    // A second call is refused and leaves the first skeleton in place; after a failed load
    // _animation is still null, so another attempt is possible.
    if (_animation) return false;
    const sugar::SkeletonData* data = CacheManager::getInstance()->getSpineAnimationDataBy(name);
    if (!data) return false;
    sugar::RefPtr<SkeletonAnimationEx> animation = SkeletonAnimationEx::createWithData(data, false);
    if (!animation) return false;
    _animation = animation.get();
    _skeletonName = name;
    addChild(animation);
    setCascadeOpacityEnabled(true);
    _animation->setCompletionListener([this](const sugar::TrackCompletion& c) { onTrackComplete(c); });
    return true;
}

std::shared_ptr<sugar::TrackEntry> SpineActor::setAnimation(int track, const std::string& name, bool loop) {
    if (!_animation) return nullptr;
    std::shared_ptr<sugar::TrackEntry> entry = _animation->setAnimation(track, name, loop);
    // Advancing by no time applies the first pose now, before the next draw.
    if (entry) _animation->update(0.0f);
    return entry;
}

std::shared_ptr<sugar::TrackEntry> SpineActor::addAnimation(int track, const std::string& name, bool loop, float delay) {
    if (!_animation) return nullptr;
    std::shared_ptr<sugar::TrackEntry> entry = _animation->addAnimation(track, name, loop, delay);
    // Pose only if the new entry became current at once; if it is queued behind another, the
    // playing animation is left alone.
    if (entry && entry == _animation->getCurrent(track)) _animation->update(0.0f);
    return entry;
}

void SpineActor::setCompleteListener(CompleteCallback callback) {
    _callback = std::move(callback);
    // A completion queued under generation 3 finds 4 after this and is dropped.
    ++_listenerGeneration;
}

void SpineActor::onTrackComplete(const sugar::TrackCompletion& completion) {
    if (!_callback) return;
    sugar::RefPtr<SpineActor> keep(this);
    const unsigned generation = _listenerGeneration;
    // The lambda holds its own references to the actor and the entry, so both live until it runs.
    // It also copies the callback, so a callback that replaces the listener does not destroy the
    // function being executed.
    sugar::runOnMainThread([keep, generation, callback = _callback, entry = completion.entry] {
        if (keep->_listenerGeneration != generation) return;
        callback(entry.get());
    });
}

void SpineActor::cleanup() {
    // A removed actor runs no callback that was still on its way.
    ++_listenerGeneration;
    Node::cleanup();
}

const sugar::SkeletonAnimationData* SpineActor::findAnimation(const std::string& name) const {
    return _animation ? _animation->findAnimation(name) : nullptr;
}

const sugar::Bone* SpineActor::findBone(const std::string& name) const {
    return _animation ? _animation->findBone(name) : nullptr;
}

sugar::Vec2 SpineActor::getBoneWorldPosition(const std::string& name) const {
    const sugar::Bone* bone = findBone(name);
    if (!bone) return sugar::Vec2::ZERO;
    // The bone's position is relative to the animation node, so that node does the conversion, not
    // the actor.
    return _animation->convertToWorldSpace(bone->getWorldPosition());
}
