#include "meta/ShopRouting.h"

#include <utility>

#include "meta/BuyEnergyDialog.h"
#include "meta/GetCoinDialog.h"
#include "play/ShopRoutes.h"

namespace meta {

namespace {

template <class Dialog>
void showOver(sugar::RefPtr<Dialog> dialog, sugar::Node* over, std::function<void()> onClosed) {
    if (!dialog || !over) {
        if (onClosed) onClosed();
        return;
    }
    dialog->onCloseHandler = std::move(onClosed);
    dialog->show(over, kShopZOrder);
}

}  // namespace

void registerShopRoutes() {
    shop_routes::setOpener(shop_routes::COIN_SHOP, [](sugar::Node* over, std::function<void()> onClosed) {
        showOver(GetCoinDialog::create(), over, std::move(onClosed));
    });
    // Opened from a level there is no map: the lives dialog keeps its own timer.
    shop_routes::setOpener(shop_routes::LIVES_SHOP, [](sugar::Node* over, std::function<void()> onClosed) {
        showOver(BuyEnergyDialog::create(nullptr), over, std::move(onClosed));
    });
}

}  // namespace meta
