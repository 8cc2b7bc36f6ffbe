/*
 * Gives a new scene the director's visible size, read once when it is constructed.
 */
#include "engine/core/Scene.h"

#include "engine/core/Director.h"

namespace sugar {

RefPtr<Scene> Scene::create() { return makeInit<Scene>(); }

Scene::Scene() {
    setIgnoreAnchorPointForPosition(true);
    setContentSize(Director::getInstance()->getVisibleSize());
}

}  // namespace sugar
