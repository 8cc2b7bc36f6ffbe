// AdsControl: the game's one entry for full-screen ads (the host decides whether one shows).
#pragma once

class AdsControl {
public:
    // Asks the host for a full-screen ad after `delaySeconds`; kind 1 after levels above 30.
    static void delayFullAds(float delaySeconds, int kind);
};
