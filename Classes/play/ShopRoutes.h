// The ways from the level screens to the shops of the meta-game: a dialog that finds too few
// coins asks for the coin shop, a restart without lives asks for the lives shop; each opens over
// the given node and calls back when it closes. The shops belong to the map's screens; until
// one registers, a request is only counted, calls nothing back and buys nothing.
#pragma once

#include <functional>

namespace sugar {
class Node;
}

namespace shop_routes {

using Opener = std::function<void(sugar::Node* over, std::function<void()> onClosed)>;

enum Shop : int { COIN_SHOP = 0, LIVES_SHOP = 1, SHOP_COUNT = 2 };

// Registers a shop (an empty function removes it).
void setOpener(Shop shop, Opener opener);
// Opens the shop over `over`; onClosed runs when it has closed. True when a shop was there.
bool open(Shop shop, sugar::Node* over, std::function<void()> onClosed);
// Requests made since start (for the driver's state and the tests).
int requestCount(Shop shop);

}  // namespace shop_routes
