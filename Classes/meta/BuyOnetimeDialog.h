// BuyOnetimeDialog: the two starter bundles, each sold once per player. Bundles already bought
// are hidden and the others move up into their places. A purchase goes to the host; the bridge
// credits every item and marks the bundle bought the moment the host confirms, and the dialog
// is then told and flies the items off as their picture before it closes. While a purchase is
// asked for, the buy buttons take no second press until the dialog is opened again.
#pragma once

#include <array>

#include "engine/core/Ref.h"
#include "host/ShopTables.h"
#include "meta/BonusItem.h"
#include "pro/Popup.h"

namespace sugar {
class Node;
}
class MapHost;

class BuyOnetimeDialog : public pro::Popup {
public:
    static constexpr const char* LAYOUT = "dialog/BuyOnetimeDlg.csb";
    static constexpr int MASK_ALPHA = 180;
    static constexpr int ITEM_SLOTS = 4;
    static constexpr float ITEM_FLIGHT_SECONDS = 0.8f;
    static constexpr float CLOSE_DELAY_SECONDS = 1.0f;

    // The bundle dialog that host results reach, null while none is open.
    static BuyOnetimeDialog* _instance;

    static sugar::RefPtr<BuyOnetimeDialog> create(MapHost* scene);
    bool initWithScene(MapHost* scene);
    ~BuyOnetimeDialog() override;

    // A purchase result of the host bridge (the bundle is already credited and marked): -1
    // nothing, 0-1 the flight of that bundle's items, then the map's bundle button is refreshed
    // and the dialog closes. A bundle this dialog does not offer, or a repeated answer, is ignored.
    void onPayFinish(int index);
    void onClose() override;

    sugar::Node* getLayout() const { return _layout; }
    bool isPurchasing() const { return purchasing; }

    bool purchasing = false;  // a purchase was asked for: the buy buttons are blocked
    std::array<std::array<BonusItem, ITEM_SLOTS>, SHOP_ONE_TIME_COUNT> items{};

private:
    void onBuy(int index);
    void detachFromHost();
    void refreshMap();

    MapHost* _scene = nullptr;
    sugar::Node* _layout = nullptr;  // child
    std::array<bool, SHOP_ONE_TIME_COUNT> _offered{};  // shown when the dialog opened
    bool _finishing = false;  // the items of a confirmed bundle are flying
    bool _mapRefreshed = false;
};
