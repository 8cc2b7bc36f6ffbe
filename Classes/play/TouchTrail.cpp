/*
 * Draws fading spots where a finger touches and moves. The layer listens for touches without
 * swallowing them, while a scheduled timer adds up the time the finger is down; a move leaves a
 * spot only once enough time has gathered. processTouchScreen() adds the layer and finds an
 * existing one by its name.
 */
#include "play/TouchTrail.h"

#include "engine/core/CompositeActions.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListener.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Layer.h"
#include "engine/core/Sprite.h"
#include "engine/core/SpriteFactory.h"
#include "engine/core/Touch.h"

namespace {

class TouchTrailLayer : public sugar::Layer {
public:
    bool init() override {
        if (!sugar::Layer::init()) return false;
        setName("touchscreen");
        setContentSize(sugar::Size(sugar::Director::DESIGN_WIDTH, sugar::Director::DESIGN_HEIGHT));
        auto touches = sugar::EventListenerTouchOneByOne::create();
        // The listener has to return true from onTouchBegan to be sent the moves and the end of
        // the touch; not swallowing is what still lets other listeners have it.
        touches->setSwallowTouches(false);
        touches->onTouchBegan = [this](sugar::Touch* touch, sugar::Event*) {
            down = true;
            collected = 0.0f;
            if (touch) addSpot(touch->getLocation());
            return true;
        };
        touches->onTouchMoved = [this](sugar::Touch* touch, sugar::Event*) {
            if (!touch || collected < kTouchTrailStepSeconds) return;
            // Starts again from 0 and drops any excess, so a long frame or a pause brings one
            // spot, not a burst to catch up.
            collected = 0.0f;
            addSpot(touch->getLocation());
        };
        touches->onTouchEnded = [this](sugar::Touch*, sugar::Event*) { down = false; };
        touches->onTouchCancelled = [this](sugar::Touch*, sugar::Event*) { down = false; };
        sugar::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, this);
        schedule([this](float dt) { if (down) collected += dt; }, "timer");
        return true;
    }

private:
    void addSpot(const sugar::Vec2& worldPoint) {
        auto spot = sugar::createSpriteWithFile("images/touch.png");
        spot->setPosition(convertToNodeSpace(worldPoint));
        // The removal comes after the fade, so spots don't pile up in the layer.
        spot->runAction(sugar::Sequence::create(sugar::FadeOut::create(kTouchTrailFadeSeconds), sugar::RemoveSelf::create()));
        addChild(spot);
    }

    bool down = false;
    float collected = 0.0f;  // seconds the finger has been down since the last spot
};

}  // namespace

sugar::Node* processTouchScreen(sugar::Node* node, int z) {
    if (!node) return nullptr;
    // Relies on the name that init() gives the layer; the two must stay the same or a second call
    // would add a second trail.
    if (sugar::Node* existing = node->getChildByName("touchscreen")) return existing;
    auto layer = sugar::make<TouchTrailLayer>();
    if (!layer->init()) return nullptr;
    sugar::Node* raw = layer.get();
    node->addChild(layer, z);
    return raw;
}
