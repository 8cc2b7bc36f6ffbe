/*
 * Sizes a new layer to the director's current visible size, once, at construction.
 */
#include "engine/core/Layer.h"

#include "engine/core/Director.h"

namespace sugar {

RefPtr<Layer> Layer::create() { return makeInit<Layer>(); }

Layer::Layer() {
    setIgnoreAnchorPointForPosition(true);
    setContentSize(Director::getInstance()->getVisibleSize());
}

}  // namespace sugar
