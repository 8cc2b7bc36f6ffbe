/*
 * Builds the purchase popup for one booster type and carries out the purchase. initWithType fills
 * the picture, text and pack price from booster_texts and binds the buttons. DoBuy works out the
 * same pack price again and compares it with the coins in GameData. The flag `bought` tells a
 * finished purchase from one that went to the shop, which can be tried again.
 */
#include "play/BoosterBuyDialog.h"

#include <string>

#include "engine/core/LayoutNode.h"
#include "engine/core/Sprite.h"
#include "host/FirebaseAnalyticsHelper.h"
#include "data/GameData.h"
#include "play/BoosterTexts.h"
#include "play/ShopRoutes.h"
#include "play/DialogTools.h"
#include "play/Texts.h"

sugar::RefPtr<BoosterBuyDialog> BoosterBuyDialog::createWithType(BoosterType type) {
    auto dialog = sugar::make<BoosterBuyDialog>();
    if (!dialog->initWithType(type)) return nullptr;
    return dialog;
}

bool BoosterBuyDialog::initWithType(BoosterType typeIn) {
    type = typeIn;
    // Checked before the popup is built: at a price of 0 a pack would cost nothing.
    if (booster_texts::getPrice(type) <= 0) return false;
    if (!initWithMask(true, sugar::Color4B(0, 0, 0, dialog_tools::kMaskAlpha))) return false;
    setName("BoosterBuyDialog");  // what the scripted driver reports of the open dialogs
    root = dialog_tools::loadLayout(this, "dialog/BoosterBuyDlg.csb");
    if (!root) return false;
    if (auto* picture = sugar::findChildByNameRecursive<sugar::Sprite>(root, "pic_explain"))
        picture->setSpriteFrame(booster_texts::getPicture(type));
    dialog_tools::setLabel(root, "lbl_explain", booster_texts::getBuyText(type));
    const int pack = booster_texts::kPackSize * booster_texts::getPrice(type);
    dialog_tools::setLabel(root, "lbl_price", std::to_string(pack) + tr(" Buy"));
    updateGold();
    dialog_tools::bindButton(root, "btn_close", [this] { close(); });
    dialog_tools::bindButton(root, "btn_buy", [this] { DoBuy(); });
    return true;
}

bool BoosterBuyDialog::DoBuy() {
    if (bought) return false;
    GameData* data = GameData::getInstance();
    const int pack = booster_texts::kPackSize * booster_texts::getPrice(type);
    // Type 4 costs 250 a piece, so its pack is 750: 749 coins open the shop, 750 are enough. The
    // shop's callback refreshes the gold label and buys nothing, so the player has to press again.
    if (data->coins < pack) {
        shop_routes::open(shop_routes::COIN_SHOP, this, [this] { updateGold(); });
        return false;
    }
    // Set before the coins move, so another press while the dialog closes is not charged.
    bought = true;
    data->plusCoin(-pack);
    data->addBoosterCount(type, booster_texts::kPackSize);
    close();
    FirebaseAnalyticsHelper::spendCoin("buybooster" + std::to_string(static_cast<int>(type)), pack, "");
    return true;
}

void BoosterBuyDialog::updateGold() {
    dialog_tools::setLabel(root, "lbl_totalGold", std::to_string(GameData::getInstance()->coins));
}
