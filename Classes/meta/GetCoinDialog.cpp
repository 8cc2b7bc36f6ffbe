#include "meta/GetCoinDialog.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "data/GameData.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Label.h"
#include "engine/core/Widget.h"
#include "host/HostBridge.h"
#include "host/ShopTables.h"
#include "meta/DialogButtons.h"
#include "pro/ScaledLayer.h"
#include "pro/Util.h"

GetCoinDialog* GetCoinDialog::_instance = nullptr;

sugar::RefPtr<GetCoinDialog> GetCoinDialog::create() {
    auto dialog = sugar::make<GetCoinDialog>();
    if (!dialog->init()) return nullptr;
    return dialog;
}

bool GetCoinDialog::init() {
    if (!initWithMask(true, sugar::Color4B(0, 0, 0, MASK_ALPHA))) return false;
    sugar::RefPtr<sugar::Node> layout = pro::Util::loadCsb(LAYOUT);
    // Without its layout (no close button) the shop closes on Back, so a player is never stuck
    // behind an empty mask.
    closeOnBack = !layout;
    _instance = this;
    HostBridge::setCoinShopListener([](int index) {
        if (_instance) _instance->onPayFinish(index);
    });
    if (!layout) return true;
    _layout = layout.get();
    pro::addRootChild(this, _layout);

    HostBridge::getSkuDetailsForInApp();
    const sugar::Node* packs = pro::Util::getChildByName(_layout, "coins");
    if (!packs) packs = _layout;
    for (int i = 0; i < SHOP_COIN_PACK_COUNT; ++i) {
        const ShopProduct& product = shopCoinList[i];
        char name[16];
        std::snprintf(name, sizeof name, "pack%d", i + 1);
        const sugar::Node* pack = pro::Util::getChildByName(packs, name);
        if (!pack) continue;
        meta::setLabelText(pack, "lbl_count", pro::Util::getString(static_cast<int>(product.coins)));
        _images[i] = pro::Util::getChildByName(pack, "image");
        sugar::Widget* button = meta::findButton(pack, "button");
        _buttons[i] = button;
        if (!button) continue;
        button->setTag(i + 1);
        meta::setLabelText(button, "txt", HostBridge::getPriceText(product.productId, product.price));
        const char* id = product.productId;
        // Nothing is credited here: the host answers later, and the bridge credits what it confirms.
        meta::bindPress(button, [id] { HostBridge::buyProduct(id); });
    }

    _totalPanel = pro::Util::getChildByName(_layout, "nodeTotalGold");
    _totalLabel = dynamic_cast<sugar::Label*>(pro::Util::getChildByName(_layout, "lbl_totalGold"));
    _coinIcon = pro::Util::getChildByName(_layout, "img_coin");
    updateGold();
    _flight.adopt(_layout, this);
    meta::bindInstantPress(meta::findButton(_layout, "btn_close"), [this] { close(nullptr); });
    return true;
}

GetCoinDialog::~GetCoinDialog() { detachFromHost(); }

void GetCoinDialog::detachFromHost() {
    if (_instance != this) return;
    _instance = nullptr;
    HostBridge::setCoinShopListener(nullptr);
}

void GetCoinDialog::onClose() {
    // A closed shop is told nothing more: a late result is credited by the bridge alone.
    detachFromHost();
    _flight.finish();
    pro::Popup::onClose();
}

void GetCoinDialog::onPayFinish(int index) {
    // A failure changes nothing and leaves the shop open for another try.
    if (index < 0 || index >= SHOP_COIN_PACK_COUNT) return;
    onBtnClicked(_buttons[index]);
    updateGold();
}

void GetCoinDialog::onBtnClicked(sugar::Node* button) {
    if (!button) return;
    const int tag = button->getTag();
    if (tag < 1 || tag > SHOP_COIN_PACK_COUNT) return;
    const int coins = static_cast<int>(shopCoinList[tag - 1].coins);
    // The bigger the pack, the more coins fly: 10 for the largest, 5 for the smallest.
    const int count = 11 - tag;

    const sugar::Vec2 start = convertToNodeSpace(pro::Util::getWorldPosition(_images[tag - 1]));
    // The coin icon's place on the screen, in this dialog's space; without the totals panel the
    // caller's counter.
    const bool panelShown = _totalPanel && _totalPanel->isVisible() && _coinIcon;
    const sugar::Vec2 target =
        convertToNodeSpace(panelShown ? pro::Util::getWorldPosition(_coinIcon) : _fallbackTarget);
    sugar::BezierConfig curve;
    curve.controlPoint1 = sugar::Vec2(start.x - CURVE_SIDE_OFFSET, start.y + CURVE_RISE);
    curve.controlPoint2 = sugar::Vec2(target.x - CURVE_SIDE_OFFSET, target.y - CURVE_RISE);
    curve.endPosition = target;
    _flight.fly(
        coins, count, start, [curve] { return sugar::BezierTo::create(COIN_FLIGHT_SECONDS, curve); },
        [this](int) { updateGold(); });
    updateGold();
}

int GetCoinDialog::getShownCoins() const {
    const int stored = GameData::getInstance()->coins;
    return std::max(0, stored - _flight.coinsInFlight());
}

void GetCoinDialog::updateGold() {
    if (_totalLabel) _totalLabel->setString(pro::Util::getString(getShownCoins()));
}
