// Every host method the game may call, by class, name and type signature, with the kind of
// answer it gives. Hosts of ours (the desktop host, the recording host) register from this one
// list, so a call the game makes and a method a host offers cannot drift apart.
#pragma once

#include <array>

struct HostMethodInfo {
    const char* hostClass;
    const char* method;
    const char* signature;
};

inline constexpr std::array<HostMethodInfo, 26> kHostMethods = {{
    {"AppActivity", "isUseIab", "()Z"},
    {"AdsController", "hideBanner", "()V"},
    {"AdsController", "showBanner", "()V"},
    {"AdsController", "getBannerInScreenRate", "()F"},
    {"AdsController", "hasRewardVideoAds", "()Z"},
    {"AdsController", "showRewardVideoAds", "(I)V"},
    {"AdsController", "delayShowInterstitial", "(FI)V"},
    {"AppActivity", "sendLevelLog", "(II)V"},
    {"CPController", "rateApp", "()V"},
    {"AppActivity", "buyProduct", "(Ljava/lang/String;)V"},
    {"AppActivity", "addInAppSku", "(Ljava/lang/String;)V"},
    {"AppActivity", "queryInventoryInApp", "()V"},
    {"AppActivity", "isQuerySuccessInApp", "()Z"},
    {"AppActivity", "getSkuDetailsForInApp", "()Ljava/lang/String;"},
    {"AppActivity", "sendUmengPayInfo", "(FF)V"},
    {"GAHelper", "logLevelStart", "(I)V"},
    {"GAHelper", "logLevelUp", "(Ljava/lang/String;)V"},
    {"GAHelper", "logLevelEnd", "(Ljava/lang/String;)V"},
    {"GAHelper", "logLevelQuit", "(Ljava/lang/String;)V"},
    {"GAHelper", "setCurrentScene", "(Ljava/lang/String;)V"},
    {"GAHelper", "setCurrentDialog", "(Ljava/lang/String;)V"},
    {"GAHelper", "clickButton", "(Ljava/lang/String;)V"},
    {"GAHelper", "logSpendCoin", "(Ljava/lang/String;ILjava/lang/String;)V"},
    {"GAHelper", "logEarnCoin", "(Ljava/lang/String;ILjava/lang/String;)V"},
    // Not called by the game: the host calls the game back through HostBridge instead.
    {"AdsController", "getTopLevel", "()I"},
    {"AppActivity", "onNativePayFinish", "(Ljava/lang/String;Z)V"},
}};
