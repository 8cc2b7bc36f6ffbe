// GetCoinDialog: the coin shop. Six coin packs with the host's price (or the list price), the
// player's coins, and a purchase through the host. The coins of a pack are credited and stored
// by the host bridge the moment the host confirms; the dialog is then told and flies coins from
// the pack to its counter, which counts up to the balance already stored. Closing it mid-flight
// loses nothing. Main thread only.
#pragma once

#include <array>

#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"
#include "meta/CoinFlight.h"
#include "pro/Popup.h"

namespace sugar {
class Label;
class Node;
class Widget;
}  // namespace sugar

class GetCoinDialog : public pro::Popup {
public:
    static constexpr const char* LAYOUT = "dialog/CoinShop.csb";
    static constexpr int MASK_ALPHA = 180;
    static constexpr float COIN_FLIGHT_SECONDS = 0.7f;
    // The control points of a coin's curve lie this far left of its ends (design units), and
    // this far above the start and below the target, so coins swing out to the left.
    static constexpr float CURVE_SIDE_OFFSET = 70.0f;
    static constexpr float CURVE_RISE = 20.0f;

    // The shop that host results reach, null while none is open.
    static GetCoinDialog* _instance;

    static sugar::RefPtr<GetCoinDialog> create();
    bool init() override;
    ~GetCoinDialog() override;

    // A purchase result of the host bridge (the coins are already stored): -1 nothing, 0-5 the
    // flight of that pack. Anything else is ignored.
    void onPayFinish(int index);
    // The flight of the pack whose price button this is (tag 1-6); other nodes are ignored.
    void onBtnClicked(sugar::Node* button);
    // Shows the player's coins, less those still in the air.
    void updateGold();
    // The world position coins fly to while the totals panel is hidden (the caller's counter).
    void setTargetCoinPos(const sugar::Vec2& worldPosition) { _fallbackTarget = worldPosition; }

    void onClose() override;

    // For tests and the scripted driver.
    sugar::Node* getLayout() const { return _layout; }
    const CoinFlight& getFlight() const { return _flight; }
    // The number the coin label shows.
    int getShownCoins() const;

private:
    void detachFromHost();

    sugar::Node* _layout = nullptr;        // child
    std::array<sugar::Widget*, 6> _buttons{};
    std::array<sugar::Node*, 6> _images{};
    sugar::Node* _totalPanel = nullptr;
    sugar::Label* _totalLabel = nullptr;
    sugar::Node* _coinIcon = nullptr;
    sugar::Vec2 _fallbackTarget;           // world space; the origin until set
    CoinFlight _flight;
};
