/*
 * Drives the Director without a renderer, passing on input and advancing frames only when told to.
 * The constructor and destructor both reset that one shared Director, so two drivers must not live
 * at once.
 */
#include "engine/headless/HeadlessDriver.h"

namespace sugar {

HeadlessDriver::HeadlessDriver() {
    Director* d = Director::getInstance();
    d->reset();
    d->setFrameSize({Director::DESIGN_WIDTH, Director::DESIGN_HEIGHT});
    d->setRenderer(nullptr);
}

HeadlessDriver::~HeadlessDriver() { Director::getInstance()->reset(); }

Scene* HeadlessDriver::runScene(RefPtr<Scene> scene) {
    if (!scene) scene = Scene::create();
    // Taken before the moves below empty the smart pointer.
    Scene* raw = scene.get();
    Director* d = Director::getInstance();
    if (d->getRunningScene()) {
        d->replaceScene(std::move(scene));
    } else {
        d->runWithScene(std::move(scene));
    }
    // The returned scene has already been through one frame.
    step(1);
    return raw;
}

void HeadlessDriver::step(int frames) {
    Director* d = Director::getInstance();
    for (int i = 0; i < frames; ++i) {
        // A fixed time step makes game time depend on the frame count, not the clock. Zero or
        // negative frames run nothing.
        d->mainLoop(FRAME_SECONDS);
        ++frames_;
    }
}

void HeadlessDriver::touchBegan(int id, const Vec2& p) { Director::getInstance()->queueTouchBegan(id, p); }
void HeadlessDriver::touchMoved(int id, const Vec2& p) { Director::getInstance()->queueTouchMoved(id, p); }
void HeadlessDriver::touchEnded(int id, const Vec2& p) { Director::getInstance()->queueTouchEnded(id, p); }
void HeadlessDriver::touchCancelled(int id, const Vec2& p) { Director::getInstance()->queueTouchCancelled(id, p); }

// Both halves are handed over with no frame stepped between them.
void HeadlessDriver::tap(const Vec2& location, int id) {
    touchBegan(id, location);
    touchEnded(id, location);
}

void HeadlessDriver::keyPressed(KeyCode key) { Director::getInstance()->queueKeyPressed(key); }
void HeadlessDriver::keyReleased(KeyCode key) { Director::getInstance()->queueKeyReleased(key); }

void HeadlessDriver::pressKey(KeyCode key) {
    keyPressed(key);
    keyReleased(key);
}

}  // namespace sugar
