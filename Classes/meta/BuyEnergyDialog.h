// BuyEnergyDialog: the lives dialog. Below 5 lives it shows the count and the time to the next
// life, sells a refill of 5 lives for 500 coins (or opens the coin shop when the player has
// fewer) and, at 0 lives, gives a free life up to 5 times a calendar day; with full lives it
// shows the count, or "infinite" during an unlimited period. Opened from the map it follows the
// map's life timer; opened from play it counts on its own through LifeRefill on pro::Clock.
#pragma once

#include "engine/core/Ref.h"
#include "pro/Popup.h"

namespace sugar {
class Node;
class Widget;
}  // namespace sugar
class MapHost;

class BuyEnergyDialog : public pro::Popup {
public:
    static constexpr const char* LAYOUT = "dialog/BuyHeartDlg.csb";
    static constexpr int MASK_ALPHA = 180;
    // The coin shop opened over this dialog when coins are short.
    static constexpr int COIN_SHOP_Z_ORDER = 100;

    // The lives dialog on the screen, null while none is open.
    static BuyEnergyDialog* _instance;

    // scene: the level map, or null when opened from play.
    static sugar::RefPtr<BuyEnergyDialog> create(MapHost* scene);
    bool initWithScene(MapHost* scene);
    ~BuyEnergyDialog() override;
    void onClose() override;

    // Shows the panels, the count and the countdown for the current lives and `remaining`.
    void updateEnergyTime();
    // The dialog's own timer: brings the lives up to date and starts counting seconds.
    void refreshEnergyTime();
    // One second of the own timer.
    void onTick();
    void update(float dt) override;

    sugar::Node* getLayout() const { return _layout; }

    int remaining = 0;   // seconds to the next life, or left of an unlimited period
    float tick = 0.0f;   // seconds counted towards the next onTick

private:
    void onRefill();
    void onWatch();

    MapHost* _scene = nullptr;
    sugar::Node* _layout = nullptr;  // child
    sugar::Node* _refillPanel = nullptr;
    sugar::Node* _fullPanel = nullptr;
    sugar::Widget* _refillButton = nullptr;
    sugar::Widget* _watchButton = nullptr;
    bool _counting = false;  // the own timer runs
};
