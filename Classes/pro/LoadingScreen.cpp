/*
 * Drives the curtain's one actor through its two animations. init must come first; it leaves the
 * actor transparent until reset, close or open makes it opaque.
 */
#include "pro/LoadingScreen.h"

#include <utility>

#include "engine/core/Node.h"
#include "pro/ScaledLayer.h"

void LoadingScreen::init(sugar::Node* layer, int zOrder) {
    if (!layer) return;
    _actor = SpineActor::create("loading");
    if (!_actor) return;
    _actor->setPosition(CENTER_X, CENTER_Y);
    _actor->setOpacity(0);
    layer->addChild(_actor, zOrder);
    pro::ScaledLayer::adjustNodeScale(_actor.get(), pro::SCALE_FILL);
}

void LoadingScreen::reset(bool, int, bool) {
    if (_actor) _actor->setOpacity(255);
}

void LoadingScreen::close(std::function<void()> callback) { play("show_1", std::move(callback)); }

void LoadingScreen::open(std::function<void()> callback) { play("show_2", std::move(callback)); }

void LoadingScreen::play(const char* animation, std::function<void()> callback) {
    if (!_actor || !_actor->setAnimation(0, animation, false)) {
        if (callback) callback();
        return;
    }
    _actor->setOpacity(255);
    // A raw pointer, because a RefPtr captured in the actor's own listener would make the actor
    // keep itself alive.
    SpineActor* actor = _actor.get();
    _actor->setCompleteListener([actor, callback = std::move(callback)](sugar::TrackEntry*) {
        // The listener goes first: the callback may leave the screen or start the other half.
        auto done = callback;
        // Clearing the listener can destroy this lambda and its captured callback, so only the
        // local copy is used afterwards.
        actor->setCompleteListener(nullptr);
        if (done) done();
    });
}
