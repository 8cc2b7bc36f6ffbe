// OutOfMoveDialog: the moves are gone and targets are left. "btn_continue" sells 5 more moves
// for 500 coins (too few coins: the coin shop); "btn_playon_move" (shown while the scene allows
// it) plays a video for the same 5 moves; "btn_close" gives up. The video offer stays open and
// usable until the host answers: its reward grants the 5 moves once, and a video left without
// the reward leaves the offer where it was.
#pragma once

#include <functional>

#include "pro/Popup.h"

class OutOfMoveDialog : public pro::Popup {
public:
    static constexpr int kPrice = 500;  // coins
    static constexpr int kExtraMoves = 5;
    static constexpr int kVideoKind = 2;

    // The open dialog, for the host's video answer; null while none is open.
    static OutOfMoveDialog* _instance;

    // `videoOffered`: whether "btn_playon_move" shows.
    static sugar::RefPtr<OutOfMoveDialog> create(bool videoOffered);
    ~OutOfMoveDialog() override;
    bool init(bool videoOffered);
    void setOnContinueListener(std::function<void(int moves)> listener) { onContinueMoves = std::move(listener); }
    void setOnQuitListener(std::function<void()> listener) { onQuit = std::move(listener); }
    // Shows the player's balance.
    void updateGold();
    // The host's reward for the video: the dialog closes and the 5 moves are granted, once.
    void onVideoAdsRewardedMove5();
    void onClose() override;

    bool isWaitingForVideo() const { return waitingForVideo; }
    bool isAnswered() const { return answered; }

private:
    void buyMoves();
    void grant(int moves);

    sugar::Node* root = nullptr;
    std::function<void(int)> onContinueMoves;
    std::function<void()> onQuit;
    bool answered = false;        // moves granted or given up: nothing more is accepted
    bool waitingForVideo = false;
};
