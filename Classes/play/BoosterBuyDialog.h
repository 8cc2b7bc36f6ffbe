// BoosterBuyDialog: sells three pieces of one booster for three times its price. Too few coins
// open the coin shop over the dialog; a purchase takes the coins, adds the pieces and closes.
#pragma once

#include "data/BoosterType.h"
#include "pro/Popup.h"

class BoosterBuyDialog : public pro::Popup {
public:
    static sugar::RefPtr<BoosterBuyDialog> createWithType(BoosterType type);
    // False for a type that has no price (it cannot be sold) or without the layout.
    bool initWithType(BoosterType type);
    // The purchase: true when the pieces were bought.
    bool DoBuy();
    void updateGold();
    BoosterType getType() const { return type; }

private:
    BoosterType type = BOOSTER_NONE;
    sugar::Node* root = nullptr;
    bool bought = false;
};
