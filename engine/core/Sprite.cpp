/*
 * Stores the frame name when a sprite is made; content size is left untouched.
 */
#include "engine/core/Sprite.h"

namespace sugar {

RefPtr<Sprite> Sprite::create(std::string_view frameName) { return makeInit<Sprite>(frameName); }

bool Sprite::init(std::string_view frameName) {
    setSpriteFrame(frameName);
    return true;
}

}  // namespace sugar
