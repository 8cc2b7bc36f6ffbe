/*
 * Carries calls both ways between the game and its host. Outgoing methods name a host class,
 * method and signature and convert the answer; incoming callbacks copy their arguments and queue
 * the work on the main thread, where buySuccess and deliverRewardedVideo change GameData and then
 * tell the listeners set by the dialogs. Store prices are fetched in steps: queryInAppSkuDetails
 * asks, getSkuDetailsForInApp reads once the host is ready, and getPriceText falls back to the
 * list price for products it lacks.
 */
#include "host/HostBridge.h"

#include <array>
#include <cmath>
#include <map>
#include <mutex>

#include <rapidjson/document.h>

#include "engine/core/Director.h"
#include "engine/core/HostRuntime.h"
#include "host/FirebaseAnalyticsHelper.h"
#include "host/ShopTables.h"
#include "data/GameData.h"
#include "pro/Clock.h"

using namespace host_names;

bool HostBridge::useIap = false;
bool HostBridge::_hasNewVersion = false;
std::function<void()> HostBridge::_onBillingSetupSuccess;
pro::List<BillingTableSet> HostBridge::InAPPSkuList;

namespace {

constexpr int kVideoRewardCoins = 100;

// Called with the index of the product bought, or -1 when a payment failed. Empty while nobody
// listens.
std::function<void(int)> gCoinShopListener;
std::function<void(int)> gOneTimeListener;
std::map<int, std::function<void()>> gRewardListeners;


// Credits each item and then marks the bundle as bought. The index isn't checked here: the caller
// must pass one below SHOP_ONE_TIME_COUNT and make sure the bundle wasn't bought before.
void creditBundle(int index) {
    GameData* data = GameData::getInstance();
    for (const BundleItem& item : shopOneTimeBundles[index].items) {
        if (item.type == BUNDLE_COINS_TYPE) data->plusCoin(item.amount);
        else data->addBoosterCount(item.type, item.amount);
    }
    data->setOneTimePurchased(index);
}

}  // namespace

void HostBridge::init() { useIap = sugar::hostBool(sugar::callHost(APP_ACTIVITY, "isUseIab", "()Z")); }

void HostBridge::hideBanner() { sugar::callHost(ADS_CONTROLLER, "hideBanner", "()V"); }

void HostBridge::showBanner() { sugar::callHost(ADS_CONTROLLER, "showBanner", "()V"); }

float HostBridge::getBannerInScreenRate() {
    const float rate = sugar::hostFloat(sugar::callHost(ADS_CONTROLLER, "getBannerInScreenRate", "()F"));
    // The play scene lays the board out above a banner of this share of the screen: anything but
    // a fraction would push the board off the screen.
    if (!std::isfinite(rate) || rate < 0.0f || rate > 1.0f) return 0.0f;
    return rate;
}

bool HostBridge::hasRewardVideoAds() {
    return sugar::hostBool(sugar::callHost(ADS_CONTROLLER, "hasRewardVideoAds", "()Z"));
}

void HostBridge::showRewardVideoAds(int kind) { sugar::callHost(ADS_CONTROLLER, "showRewardVideoAds", "(I)V", {kind}); }

void HostBridge::delayShowInterstitialAd(float delaySeconds, int kind) {
    sugar::callHost(ADS_CONTROLLER, "delayShowInterstitial", "(FI)V", {delaySeconds, kind});
}

void HostBridge::sendUMEvent(int level, int event) {
    sugar::callHost(APP_ACTIVITY, "sendLevelLog", "(II)V", {level, event});
}

void HostBridge::rateApp() { sugar::callHost(CP_CONTROLLER, "rateApp", "()V"); }

void HostBridge::buyProduct(const char* productId) {
    sugar::callHost(APP_ACTIVITY, "buyProduct", "(Ljava/lang/String;)V", {std::string(productId ? productId : "")});
}

void HostBridge::queryInAppSkuDetails() {
    // All ids travel in one string, such as a|b|c, with no separator at either end.
    std::string ids;
    auto append = [&ids](const ShopProduct& p) {
        if (!ids.empty()) ids += '|';
        ids += p.productId;
    };
    for (const ShopProduct& p : shopCoinList) append(p);
    for (const ShopProduct& p : shopOneTimeCoinList) append(p);
    sugar::callHost(APP_ACTIVITY, "addInAppSku", "(Ljava/lang/String;)V", {ids});
    sugar::callHost(APP_ACTIVITY, "queryInventoryInApp", "()V");
}

bool HostBridge::isReadyForInAppSkuList() {
    return sugar::hostBool(sugar::callHost(APP_ACTIVITY, "isQuerySuccessInApp", "()Z"));
}

void HostBridge::getSkuDetailsForInApp() {
    // Returning before the list is cleared keeps prices loaded earlier.
    if (!isReadyForInAppSkuList()) return;
    // Emptied before parsing, so an unreadable answer leaves no old entries and the list prices
    // show.
    InAPPSkuList = pro::List<BillingTableSet>();
    const std::string text =
        sugar::hostString(sugar::callHost(APP_ACTIVITY, "getSkuDetailsForInApp", "()Ljava/lang/String;"));
    rapidjson::Document doc;
    doc.Parse(text.c_str(), text.size());
    if (doc.HasParseError() || !doc.IsArray()) return;
    for (const auto& entry : doc.GetArray()) {
        if (!entry.IsObject()) continue;
        auto member = [&entry](const char* name) -> std::string {
            auto it = entry.FindMember(name);
            // A missing or non-text member becomes an empty string, so the entry is still added.
            if (it == entry.MemberEnd() || !it->value.IsString()) return "";
            return std::string(it->value.GetString(), it->value.GetStringLength());
        };
        InAPPSkuList.add(BillingTableSet{member("price"), member("sku"), member("code")});
    }
}

void HostBridge::sendUmengPayInfo(float price, float coins) {
    sugar::callHost(APP_ACTIVITY, "sendUmengPayInfo", "(FF)V", {price, coins});
}

std::string HostBridge::getPriceText(const std::string& productId, float listPrice) {
    for (int i = 0; i < InAPPSkuList.count; ++i) {
        if (InAPPSkuList.items[i].sku == productId) return InAPPSkuList.items[i].price;
    }
    return formatListPrice(listPrice);
}

void HostBridge::onBillingReady() {
    if (!isReadyForInAppSkuList()) queryInAppSkuDetails();
}

// --- Native callbacks: copy, then post.

void HostBridge::onRewardedVideo(int, int kind) {
    // Only the kind is needed on the main thread, so the first argument is dropped.
    sugar::runOnMainThread([kind] { deliverRewardedVideo(kind); });
}

void HostBridge::onNativePayFinish(const char* productId, bool success) {
    // Copied at once, because the host's pointer need not stay valid until the queued call runs;
    // null becomes an empty id, which names no product.
    std::string id = productId ? productId : "";
    sugar::runOnMainThread([id = std::move(id), success] { buySuccess(id, success); });
}

void HostBridge::onNativeBillingSetupSuccess() {
    sugar::runOnMainThread([] {
        // Tested when the queued call runs, not when it is posted, so a reset in between is
        // respected.
        if (_onBillingSetupSuccess) _onBillingSetupSuccess();
    });
}

void HostBridge::onAppUpdateNotice() {
    sugar::runOnMainThread([] { _hasNewVersion = true; });
}

int HostBridge::getTopLevel() { return GameData::getInstance()->topLevel; }

// --- Main thread.

void HostBridge::buySuccess(const std::string& productId, bool success) {
    // A failure doesn't look at the product id: both shops are told, since either may be waiting.
    if (!success) {
        if (gCoinShopListener) gCoinShopListener(-1);
        if (gOneTimeListener) gOneTimeListener(-1);
        return;
    }
    for (int i = 0; i < SHOP_COIN_PACK_COUNT; ++i) {
        const ShopProduct& pack = shopCoinList[i];
        if (productId != pack.productId) continue;
        // The coins are added before the listener runs, so a shop that redraws there sees the new
        // balance.
        GameData::getInstance()->plusCoin(static_cast<int>(pack.coins));
        FirebaseAnalyticsHelper::earnCoin("iab", static_cast<int>(pack.coins), "");
        if (gCoinShopListener) gCoinShopListener(i);
        sendUmengPayInfo(pack.price, static_cast<float>(pack.coins));
        return;
    }
    for (int i = 0; i < SHOP_ONE_TIME_COUNT; ++i) {
        const ShopProduct& bundle = shopOneTimeCoinList[i];
        if (productId != bundle.productId) continue;
        // A bundle is sold once: a second confirmation of one already bought credits nothing.
        if (!GameData::getInstance()->oneTimePurchased[i]) creditBundle(i);
        // Told even when the bundle was already owned, so the dialog still gets its answer.
        if (gOneTimeListener) gOneTimeListener(i);
        sendUmengPayInfo(bundle.price, static_cast<float>(bundle.coins));
        return;
    }
}

void HostBridge::deliverRewardedVideo(int kind) {
    auto it = gRewardListeners.find(kind);
    // With no listener for this kind the function ends before any coins are credited.
    if (it == gRewardListeners.end() || !it->second) return;
    // Coins are the one reward credited here; for the other kinds the listener has to grant it.
    if (kind == REWARD_VIDEO_COINS) {
        GameData* data = GameData::getInstance();
        data->plusCoin(kVideoRewardCoins);
        data->setLastWatchVideoTime(pro::Clock::now());
        FirebaseAnalyticsHelper::earnCoin("video", kVideoRewardCoins, "");
    }
    // Copy first: the listener may close its dialog, which removes itself.
    auto listener = it->second;
    listener();
}

void HostBridge::setCoinShopListener(std::function<void(int)> listener) { gCoinShopListener = std::move(listener); }

void HostBridge::setOneTimeListener(std::function<void(int)> listener) { gOneTimeListener = std::move(listener); }

void HostBridge::setRewardListener(int kind, std::function<void()> listener) {
    // An empty function removes the entry, so the map doesn't collect dead kinds; a new one
    // replaces the old.
    if (listener) gRewardListeners[kind] = std::move(listener);
    else gRewardListeners.erase(kind);
}

// Puts the bridge's own state back to its starting values. GameData isn't touched, and calls
// already queued still run, but find no listeners.
void HostBridge::reset() {
    useIap = false;
    _hasNewVersion = false;
    _onBillingSetupSuccess = nullptr;
    InAPPSkuList = pro::List<BillingTableSet>();
    gCoinShopListener = nullptr;
    gOneTimeListener = nullptr;
    gRewardListeners.clear();
}
