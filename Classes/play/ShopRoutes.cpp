#include "play/ShopRoutes.h"

#include <array>

namespace shop_routes {
namespace {
std::array<Opener, SHOP_COUNT> gOpeners;
std::array<int, SHOP_COUNT> gRequests{};

bool valid(Shop shop) { return shop >= 0 && shop < SHOP_COUNT; }
}  // namespace

void setOpener(Shop shop, Opener opener) {
    if (valid(shop)) gOpeners[shop] = std::move(opener);
}

bool open(Shop shop, sugar::Node* over, std::function<void()> onClosed) {
    if (!valid(shop)) return false;
    ++gRequests[shop];
    if (!gOpeners[shop]) return false;
    // A copy: the shop may register another opener while it opens.
    Opener opener = gOpeners[shop];
    opener(over, std::move(onClosed));
    return true;
}

int requestCount(Shop shop) { return valid(shop) ? gRequests[shop] : 0; }

}  // namespace shop_routes
