/*
 * Passes full-screen ad requests on to HostBridge, delay and kind unchanged.
 */
#include "host/AdsControl.h"

#include "host/HostBridge.h"

void AdsControl::delayFullAds(float delaySeconds, int kind) { HostBridge::delayShowInterstitialAd(delaySeconds, kind); }
