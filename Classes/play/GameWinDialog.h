// GameWinDialog: the level is won. It shows the stars, the score and the level's bonus coins;
// "btn_continue" pays the bonus and goes on to the next level, "btnDouble" (only when the host
// has a video and the player is far enough) doubles the bonus after a watched video, and
// "btn_close" leaves for the map without paying. The bonus is credited and stored in full the
// moment the player confirms; the ten flying coins only show it arriving.
#pragma once

#include <array>
#include <functional>

#include "pro/Popup.h"

class Level;

class GameWinDialog : public pro::Popup {
public:
    static constexpr int kCoinCount = 10;
    static constexpr int kDoubleVideoKind = 16;
    static constexpr float kCoinStepSeconds = 0.1f;
    static constexpr float kCoinFlightSeconds = 0.7f;
    static constexpr float kCloseAfterCoinsSeconds = 0.3f;

    // The open dialog, for the host's video answer; null while none is open.
    static GameWinDialog* _instance;

    // How a bonus of `coins` is shown arriving: coins / 10 on each of the first nine flying
    // coins and the rest on the last, so that the shares add up to exactly the bonus.
    static std::array<int, kCoinCount> getCoinShares(int coins);
    // The double offer for the player's top level and a draw of 0-100 (used for levels 6-20).
    static bool isDoubleOffered(bool videoReady, int topLevel, int draw);

    static sugar::RefPtr<GameWinDialog> createWithLevel(Level* level);
    ~GameWinDialog() override;
    bool initWithLevel(Level* level);
    void setOnQuitListener(std::function<void()> listener) { onQuit = std::move(listener); }
    void setOnContinueListener(std::function<void()> listener) { onContinueDone = std::move(listener); }

    // Pays the bonus (doubled when it came through the video) and starts the coin flights.
    void onContinue(bool fromVideo);
    // The host's answer to the double video.
    void onLevelCompleteCoinDouble(bool rewarded);
    void showStarEffect(int stars);

    void onShow() override;
    void onClose() override;

    bool isPaid() const { return paid; }
    int getPaidCoins() const { return paidCoins; }
    // The balance the coin label shows (it follows the flying coins).
    int getShownBalance() const { return shownBalance; }

private:
    void landCoin(int index);

    Level* level = nullptr;
    sugar::Node* root = nullptr;
    std::function<void()> onQuit;
    std::function<void()> onContinueDone;
    bool paid = false;
    int paidCoins = 0;
    int shownBalance = 0;
    std::array<int, kCoinCount> shares{};
};
