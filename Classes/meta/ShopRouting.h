// The shops of the meta-game put on the level screens' routes: a level dialog short of coins
// opens the coin shop, a restart without lives opens the lives shop, each over the screen that
// asked and calling back when it closes. Called once at start-up.
#pragma once

namespace meta {

// The z-order the shops open at over the node that asked: above its dialogs.
inline constexpr int kShopZOrder = 100;

void registerShopRoutes();

}  // namespace meta
