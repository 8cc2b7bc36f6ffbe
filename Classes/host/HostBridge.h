// HostBridge: every call of the game into its host (ads, rewarded videos, purchases, rating,
// level logs) and the host's answers. Each call looks its host method up by class, method name
// and signature in the installed host (engine/core/HostRuntime.h); a method the host lacks is
// skipped with the default result (false, 0, empty text). The host's native callbacks
// (`onRewardedVideo`, `onNativePayFinish`, ...) may arrive on any thread: each copies its
// arguments and posts the work to the main thread, except `getTopLevel`.
//
// Paid and earned goods are credited and stored the moment the host confirms them: a coin pack
// adds its coins, a bundle adds every item and is marked bought, whether or not a dialog is open.
// An open dialog is only told, so that it can show the flight of what was already credited.
#pragma once

#include <functional>
#include <string>

#include "pro/List.h"

struct BillingTableSet {
    std::string price;  // the host's localized price text
    std::string sku;    // product id
    std::string code;   // the host's currency or product code
};

// Reward kinds of rewarded videos.
enum RewardVideoKind { REWARD_VIDEO_COINS = 1, REWARD_VIDEO_MOVES = 2, REWARD_VIDEO_DOUBLE_COINS = 16 };

// Host class names and the events of `sendUMEvent`.
namespace host_names {
inline constexpr const char* APP_ACTIVITY = "AppActivity";
inline constexpr const char* ADS_CONTROLLER = "AdsController";
inline constexpr const char* CP_CONTROLLER = "CPController";
inline constexpr const char* GA_HELPER = "GAHelper";
}  // namespace host_names

class HostBridge {
public:
    static bool useIap;
    static bool _hasNewVersion;
    static std::function<void()> _onBillingSetupSuccess;
    static pro::List<BillingTableSet> InAPPSkuList;

    // --- Calls into the host.
    static void init();
    static void hideBanner();
    static void showBanner();
    // The banner's height as a fraction 0..1 of the screen height (0 without a banner; an
    // answer outside 0..1 or not a number is taken as 0).
    static float getBannerInScreenRate();
    static bool hasRewardVideoAds();
    static void showRewardVideoAds(int kind);
    static void delayShowInterstitialAd(float delaySeconds, int kind);
    static void sendUMEvent(int level, int event);
    static void rateApp();
    static void buyProduct(const char* productId);
    static void queryInAppSkuDetails();
    static bool isReadyForInAppSkuList();
    static void getSkuDetailsForInApp();
    static void sendUmengPayInfo(float price, float coins);

    // The price text the shop shows for a product: the host's text of the first list entry
    // with that id, else the list price ("$%.2f").
    static std::string getPriceText(const std::string& productId, float listPrice);

    // The handler run when billing is ready: queries the product details unless loaded.
    static void onBillingReady();

    // --- Native callbacks (any thread).
    static void onRewardedVideo(int unused, int kind);
    static void onNativePayFinish(const char* productId, bool success);
    static void onNativeBillingSetupSuccess();
    static void onAppUpdateNotice();
    static int getTopLevel();

    // --- Main-thread work of the callbacks.
    static void buySuccess(const std::string& productId, bool success);
    static void deliverRewardedVideo(int kind);

    // --- Who is told of results: the open dialogs register while they are open. A coin-pack
    // result passes the pack index 0-5 or -1 for a failure; a bundle result 0-1 or -1.
    static void setCoinShopListener(std::function<void(int index)> listener);
    static void setOneTimeListener(std::function<void(int index)> listener);
    // Kinds 1, 2, 16. A reward whose kind has no listener is dropped (its dialog closed).
    static void setRewardListener(int kind, std::function<void()> listener);
    // Drops every listener and answer (tests, and a new host).
    static void reset();
};
