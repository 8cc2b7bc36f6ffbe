/*
 * Offers the one-time bundles not yet bought and plays the farewell of one once the host confirms
 * it. initWithScene registers a host listener and fills the panels, onBuy starts a purchase, and
 * the answer comes back through _instance to onPayFinish, which flies the items off and closes the
 * dialog after a delay. onClose and the destructor both detach from the host, and the map is
 * refreshed at most once on either way out.
 */
#include "meta/BuyOnetimeDialog.h"

#include <cstdio>

#include "data/GameData.h"
#include "engine/core/CompositeActions.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Node.h"
#include "engine/core/Widget.h"
#include "host/FirebaseAnalyticsHelper.h"
#include "host/HostBridge.h"
#include "meta/DialogButtons.h"
#include "meta/MapHost.h"
#include "pro/ScaledLayer.h"
#include "pro/Util.h"

BuyOnetimeDialog* BuyOnetimeDialog::_instance = nullptr;

namespace {

std::string numbered(const char* format, int n) {
    char text[32];
    std::snprintf(text, sizeof text, format, n);
    return text;
}

}  // namespace

sugar::RefPtr<BuyOnetimeDialog> BuyOnetimeDialog::create(MapHost* scene) {
    auto dialog = sugar::make<BuyOnetimeDialog>();
    if (!dialog->initWithScene(scene)) return nullptr;
    return dialog;
}

bool BuyOnetimeDialog::initWithScene(MapHost* scene) {
    if (!initWithMask(true, sugar::Color4B(0, 0, 0, MASK_ALPHA))) return false;
    _scene = scene;
    closeOnBack = true;
    _instance = this;
    // The listener captures no dialog but looks up _instance on each call, so a result reaches the
    // dialog opened last, or nobody once it has detached.
    HostBridge::setOneTimeListener([](int index) {
        if (_instance) _instance->onPayFinish(index);
    });
    FirebaseAnalyticsHelper::setCurrentDialog("onebuy");

    sugar::RefPtr<sugar::Node> layout = pro::Util::loadCsb(LAYOUT);
    // Without a layout the dialog still opens, but no bundle is marked as offered, so onPayFinish
    // ignores every result.
    if (!layout) return true;
    _layout = layout.get();
    pro::addRootChild(this, _layout);
    if (sugar::Node* bar = pro::Util::getChildByName(_layout, "coin_bar")) bar->setVisible(false);

    // Places of the panels as laid out; a bundle bought leaves its place to the next one shown.
    std::array<sugar::Node*, SHOP_ONE_TIME_COUNT> panels{};
    // All places are recorded before any panel moves. If the first bundle is bought, the second
    // gets slot 0 and so places[0].
    std::array<sugar::Vec2, SHOP_ONE_TIME_COUNT> places{};
    for (int j = 0; j < SHOP_ONE_TIME_COUNT; ++j) {
        panels[j] = pro::Util::getChildByName(_layout, numbered("pack%d", j + 1));
        if (panels[j]) places[j] = panels[j]->getPosition();
    }
    const GameData& data = *GameData::getInstance();
    int shown = 0;
    for (int j = 0; j < SHOP_ONE_TIME_COUNT; ++j) {
        sugar::Node* panel = panels[j];
        if (data.oneTimePurchased[j]) {
            if (panel) panel->setVisible(false);
            continue;
        }
        // Marked before the panel test, so a confirmed bundle still closes the dialog when the
        // layout has no panel for it.
        _offered[j] = true;
        const int slot = shown++;
        if (!panel) continue;
        panel->setPosition(places[slot]);
        const OneTimeBundle& bundle = shopOneTimeBundles[j];
        meta::setLabelText(panel, "lbl_name", bundle.name);
        for (int k = 0; k < ITEM_SLOTS; ++k) {
            sugar::Node* node = pro::Util::getChildByName(panel, numbered("item%d", k + 1));
            if (k < static_cast<int>(bundle.items.size())) {
                items[j][k].init(node, bundle.items[k].type, bundle.items[k].amount);
            } else if (node) {
                // The matching entry in items keeps its null node, which makes playGetAnimation
                // return at once for this slot.
                node->setVisible(false);
            }
        }
        sugar::Widget* buy = meta::findButton(panel, "btn_buy");
        const ShopProduct& product = shopOneTimeCoinList[j];
        meta::setLabelText(buy, "label", HostBridge::getPriceText(product.productId, product.price));
        meta::bindPress(buy, [this, j] { onBuy(j); });
    }
    meta::bindPress(meta::findButton(_layout, "btn_close"), [this] { close(nullptr); });
    return true;
}

BuyOnetimeDialog::~BuyOnetimeDialog() { detachFromHost(); }

void BuyOnetimeDialog::detachFromHost() {
    // A newer dialog may already have taken over _instance and the listener; an older one that
    // goes later must leave both alone. This also makes the second call, from the destructor after
    // onClose, harmless.
    if (_instance != this) return;
    _instance = nullptr;
    HostBridge::setOneTimeListener(nullptr);
}

void BuyOnetimeDialog::onClose() {
    // A closed dialog is told nothing more: a late result is credited by the bridge alone.
    detachFromHost();
    // Closed during the flight of a confirmed bundle: the map's bundle button still learns it.
    if (_finishing) refreshMap();
    pro::Popup::onClose();
}

void BuyOnetimeDialog::refreshMap() {
    // The normal ending comes here twice, from the delayed callback and again from onClose, which
    // sees _finishing set.
    if (_mapRefreshed || !_scene) return;
    _mapRefreshed = true;
    _scene->refreshOnetime();
}

void BuyOnetimeDialog::onBuy(int index) {
    // One purchase per opening: a second press, or a press after a failure, could charge the
    // player twice for a bundle sold once.
    if (purchasing || _finishing) return;
    purchasing = true;
    HostBridge::buyProduct(shopOneTimeCoinList[index].productId);
}

void BuyOnetimeDialog::onPayFinish(int index) {
    if (index < 0 || index >= SHOP_ONE_TIME_COUNT) return;  // a failure: nothing changes
    // The purchasing flag is not consulted: a result for an offered bundle is accepted even if
    // this dialog did not ask for it.
    if (!_offered[index] || _finishing) return;
    _finishing = true;
    for (BonusItem& item : items[index]) item.playGetAnimation(ITEM_FLIGHT_SECONDS, nullptr, _scene);
    // The flights last 0.8 s and the close waits 1.0 s, so the items have finished before the
    // dialog goes.
    runAction(sugar::Sequence::create(sugar::DelayTime::create(CLOSE_DELAY_SECONDS), sugar::CallFunc::create([this] {
        refreshMap();
        close(nullptr);
    })));
}
