#include "meta/BuyEnergyDialog.h"

#include <ctime>

#include "data/GameData.h"
#include "data/LifeRefill.h"
#include "engine/core/Node.h"
#include "engine/core/Widget.h"
#include "meta/DialogButtons.h"
#include "meta/GetCoinDialog.h"
#include "meta/MapHost.h"
#include "pro/Clock.h"
#include "pro/ScaledLayer.h"
#include "pro/Util.h"

BuyEnergyDialog* BuyEnergyDialog::_instance = nullptr;

namespace {

// Frame times are summed in float; sixty steps of 1/60 s can land a hair below 1 s, and the
// countdown must not fall a frame behind for that.
constexpr float kTickTolerance = 1e-4f;

GameData& data() { return *GameData::getInstance(); }

// The dialog whose callback the map's timer holds: a dialog still sliding out when the next one
// opens must not remove the new one's callback when it goes.
const BuyEnergyDialog* gTimerOwner = nullptr;

}  // namespace

sugar::RefPtr<BuyEnergyDialog> BuyEnergyDialog::create(MapHost* scene) {
    auto dialog = sugar::make<BuyEnergyDialog>();
    if (!dialog->initWithScene(scene)) return nullptr;
    return dialog;
}

bool BuyEnergyDialog::initWithScene(MapHost* scene) {
    if (!initWithMask(true, sugar::Color4B(0, 0, 0, MASK_ALPHA))) return false;
    _scene = scene;
    closeOnBack = true;
    _instance = this;
    const int64_t now = pro::Clock::now();
    // A new day gives the free lives again.
    if (data().energy == 0 &&
        !pro::Util::isSameDay(static_cast<std::time_t>(data().lastWatchAdsTime), static_cast<std::time_t>(now))) {
        data().setTodayWatchAdsCount(0);
    }

    sugar::RefPtr<sugar::Node> layout = pro::Util::loadCsb(LAYOUT);
    if (layout) {
        _layout = layout.get();
        pro::addRootChild(this, _layout);
        _refillPanel = pro::Util::getChildByName(_layout, "refill");
        _fullPanel = pro::Util::getChildByName(_layout, "full");
        _refillButton = meta::findButton(_layout, "btn_refill");
        _watchButton = meta::findButton(_layout, "btn_watch");
        meta::setLabelText(_refillButton, "lbl_coin", pro::Util::getString(LifeRefill::REFILL_PRICE_COINS));
        meta::bindPress(_refillButton, [this] { onRefill(); });
        meta::bindPress(_watchButton, [this] { onWatch(); });
        meta::bindPress(meta::findButton(_layout, "btn_close"), [this] { close(nullptr); });
    }
    if (_watchButton) _watchButton->setVisible(LifeRefill(data()).canTakeFreeLife(now));

    if (_scene) {
        remaining = _scene->getLifeRemaining();
        gTimerOwner = this;
        _scene->setLifeTimerListener([this](int seconds) {
            remaining = seconds;
            updateEnergyTime();
        });
        updateEnergyTime();
    } else {
        refreshEnergyTime();
    }
    return true;
}

void BuyEnergyDialog::onClose() {
    if (_instance == this) _instance = nullptr;
    pro::Popup::onClose();
}

BuyEnergyDialog::~BuyEnergyDialog() {
    if (_instance == this) _instance = nullptr;
    if (!_scene || gTimerOwner != this) return;
    gTimerOwner = nullptr;
    _scene->setLifeTimerListener(nullptr);
}

void BuyEnergyDialog::onRefill() {
    if (data().coins < LifeRefill::REFILL_PRICE_COINS) {
        if (auto shop = GetCoinDialog::create()) shop->show(this, COIN_SHOP_Z_ORDER);
        return;
    }
    LifeRefill(data()).buyRefill();
    close(nullptr);
}

void BuyEnergyDialog::onWatch() {
    // The free life needs no video: the press itself counts as the day's view.
    if (LifeRefill(data()).takeFreeLife(pro::Clock::now())) {
        close(nullptr);
        return;
    }
    if (_watchButton) _watchButton->setVisible(false);
}

void BuyEnergyDialog::updateEnergyTime() {
    const int lives = data().energy;
    const bool full = lives >= GameData::MAX_ENERGY;
    if (_refillPanel) _refillPanel->setVisible(!full);
    if (_fullPanel) _fullPanel->setVisible(full);
    if (!full) {
        meta::setLabelText(_refillPanel, "count", pro::Util::getString(lives));
        meta::setLabelText(_refillPanel, "time", pro::Util::getTimeString(remaining, true));
        return;
    }
    const bool unlimited = data().isEnergyUnlimited();
    sugar::Node* count = pro::Util::getChildByName(_fullPanel, "count");
    if (count) count->setVisible(!unlimited);
    if (!unlimited) meta::setLabelText(_fullPanel, "count", pro::Util::getString(lives));
    if (sugar::Node* infinite = pro::Util::getChildByName(_fullPanel, "infinite")) infinite->setVisible(unlimited);
}

void BuyEnergyDialog::refreshEnergyTime() {
    const int64_t left = LifeRefill(data()).refresh(pro::Clock::now());
    remaining = static_cast<int>(left > INT32_MAX ? INT32_MAX : left);
    // An unlimited period is counted down too, so that it ends while the dialog is open; below
    // 5 lives the seconds to the next life are.
    const bool counting = data().isEnergyUnlimited() || data().energy < GameData::MAX_ENERGY;
    if (counting && !_counting) {
        tick = 0.0f;
        _counting = true;
        scheduleUpdate();
    } else if (!counting && _counting) {
        _counting = false;
        unscheduleUpdate();
    }
    updateEnergyTime();
}

void BuyEnergyDialog::onTick() {
    if (data().isEnergyUnlimited()) {
        // The end of the period is a stored time: ask the rules again rather than count.
        refreshEnergyTime();
        return;
    }
    if (data().energy >= GameData::MAX_ENERGY) {
        // Lives filled meanwhile (a refill, a purchase): nothing left to count.
        refreshEnergyTime();
        return;
    }
    const int64_t next = LifeRefill(data()).tick(remaining, pro::Clock::now());
    remaining = static_cast<int>(next);
    if (data().energy >= GameData::MAX_ENERGY) {
        _counting = false;
        unscheduleUpdate();
    }
    updateEnergyTime();
}

void BuyEnergyDialog::update(float dt) {
    pro::Popup::update(dt);
    if (!_counting) return;
    tick += dt;
    while (tick + kTickTolerance >= 1.0f) {
        tick -= 1.0f;
        onTick();
        if (!_counting) break;
    }
}
