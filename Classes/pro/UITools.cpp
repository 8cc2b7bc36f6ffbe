/*
 * Both addSpine forms here go through attach, which turns the node's custom property into a
 * SpineActor child, then start an animation on track 0. A follow-up, be it a second animation or a
 * callback, hangs on a complete listener that removes itself when it first fires. When attach
 * gives null they return at once, so the callback does not run.
 */
#include "pro/UITools.h"

#include "engine/core/ExtensionData.h"
#include "engine/core/FileUtils.h"
#include "pro/CacheManager.h"

SpineActor* UITools::attach(sugar::Node* node) {
    if (!node) return nullptr;
    const sugar::ExtensionData* extension = sugar::ExtensionData::getFrom(node);
    if (!extension) return nullptr;
    const std::string path = CacheManager::jsonPathFor(extension->getCustomProperty());
    if (path.empty() || !sugar::FileUtils::getInstance().isAssetPresent(path)) return nullptr;
    sugar::RefPtr<SpineActor> actor = SpineActor::create(extension->getCustomProperty());
    // Tested before the removal below, so a failed attempt leaves an earlier figure in place.
    if (!actor) return nullptr;
    // A second call (a screen refreshed) must not stack a second figure on the first.
    node->removeChildByName(SPINE_CHILD_NAME);
    actor->setName(SPINE_CHILD_NAME);
    SpineActor* raw = actor.get();
    node->addChild(actor);
    return raw;
}

SpineActor* UITools::addSpine(sugar::Node* node, const std::string& animation, bool loop,
                              const std::string& nextAnimation) {
    SpineActor* actor = attach(node);
    if (!actor) return nullptr;
    actor->setAnimation(0, animation, loop);
    if (!loop && !nextAnimation.empty()) {
        actor->setCompleteListener([actor, nextAnimation](sugar::TrackEntry*) {
            // Spine reports completion after each pass of a looping animation, so a listener left
            // in place would keep restarting nextAnimation.
            actor->setCompleteListener(nullptr);
            actor->setAnimation(0, nextAnimation, true);
        });
    }
    return actor;
}

SpineActor* UITools::addSpine(sugar::Node* node, const std::string& animation, std::function<void()> callback) {
    SpineActor* actor = attach(node);
    if (!actor) return nullptr;
    actor->setAnimation(0, animation, false);
    actor->setCompleteListener([actor, callback = std::move(callback)](sugar::TrackEntry*) {
        // The actor delivers from its own copy of the listener, so removing it here is safe.
        actor->setCompleteListener(nullptr);
        if (callback) callback();
    });
    return actor;
}
