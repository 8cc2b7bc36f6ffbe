#include "engine/core/Sprite.h"

namespace sugar {

RefPtr<Sprite> Sprite::create(const std::string& frameName) { return makeInit<Sprite>(frameName); }

bool Sprite::init(const std::string& frameName) {
    frameName_ = frameName;
    return true;
}

}  // namespace sugar
