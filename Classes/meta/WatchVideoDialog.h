// WatchVideoDialog: 100 coins for watching a rewarded video. The watch button asks the host
// for a video; when the host reports it watched, the bridge credits and stores the 100 coins at
// once, and the dialog is told and flies ten coins to the map's coin counter as their picture.
// One reward per opening: a host that answers twice gives nothing more. The dialog stays open
// until the player closes it; closing it mid-flight loses nothing.
#pragma once

#include "engine/core/Ref.h"
#include "meta/CoinFlight.h"
#include "pro/Popup.h"

namespace sugar {
class Node;
class Widget;
}  // namespace sugar
class MapHost;

class WatchVideoDialog : public pro::Popup {
public:
    static constexpr const char* LAYOUT = "dialog/WatchVideoDlg.csb";
    static constexpr int MASK_ALPHA = 180;
    static constexpr int REWARD_COINS = 100;
    static constexpr int FLYING_COINS = 10;
    static constexpr float COIN_FLIGHT_SECONDS = 0.5f;
    static constexpr float APEX_DROP = 50.0f;  // the parabola's apex lies this far below the start

    // The video dialog that host rewards reach, null while none is open.
    static WatchVideoDialog* _instance;

    static sugar::RefPtr<WatchVideoDialog> create(MapHost* scene);
    bool initWithScene(MapHost* scene);
    ~WatchVideoDialog() override;

    // The host reports the video watched (the coins are already stored): acceptCoins().
    void onRewardVideoCoin();
    // The flight of the reward; the watch button is disabled and no further reward is taken.
    void acceptCoins();
    void onClose() override;

    sugar::Node* getLayout() const { return _layout; }
    const CoinFlight& getFlight() const { return _flight; }
    bool hasAccepted() const { return _accepted; }

private:
    void detachFromHost();

    MapHost* _scene = nullptr;
    sugar::Node* _layout = nullptr;  // child
    sugar::Node* _coinIcon = nullptr;
    sugar::Widget* _watchButton = nullptr;
    CoinFlight _flight;
    bool _accepted = false;
};
