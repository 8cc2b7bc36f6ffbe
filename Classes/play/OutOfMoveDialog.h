// OutOfMoveDialog: the moves are gone and targets are left. "btn_continue" sells 5 more moves
// for 500 coins (too few coins: the coin shop); "btn_playon_move" (shown while the scene allows
// it) plays a video for the same 5 moves; "btn_close" gives up. The video offer stays open and
// usable until the host answers: its reward grants the 5 moves once, and a video left without
// the reward leaves the offer where it was. On a timed level the same offers buy 15 seconds: the
// title reads "Out of time!" and the video button "+15 seconds".
#pragma once

#include <functional>

#include "pro/Popup.h"

class OutOfMoveDialog : public pro::Popup {
public:
    static constexpr int kPrice = 500;  // coins
    static constexpr int kExtraMoves = 5;
    static constexpr int kExtraSeconds = 15;  // what a continue gives on a timed level
    static constexpr int kVideoKind = 2;

    // The open dialog, for the host's video answer; null while none is open.
    static OutOfMoveDialog* _instance;

    // `videoOffered`: whether "btn_playon_move" shows; `timed`: the level's clock ran out, so
    // the offers give seconds instead of moves.
    static sugar::RefPtr<OutOfMoveDialog> create(bool videoOffered, bool timed = false);
    ~OutOfMoveDialog() override;
    bool init(bool videoOffered, bool timed);
    // The listener receives the moves (or seconds, on a timed level) bought.
    void setOnContinueListener(std::function<void(int moves)> listener) { onContinueMoves = std::move(listener); }
    void setOnQuitListener(std::function<void()> listener) { onQuit = std::move(listener); }
    // Shows the player's balance.
    void updateGold();
    // The host's reward for the video: the dialog closes and the 5 moves (15 seconds) are
    // granted, once.
    void onVideoAdsRewardedMove5();
    void onClose() override;

    bool isWaitingForVideo() const { return waitingForVideo; }
    bool isAnswered() const { return answered; }
    // What one continue grants: moves, or seconds on a timed level.
    int getExtra() const { return timed ? kExtraSeconds : kExtraMoves; }

private:
    void buyMoves();
    void grant(int moves);

    sugar::Node* root = nullptr;
    std::function<void(int)> onContinueMoves;
    std::function<void()> onQuit;
    bool answered = false;        // moves granted or given up: nothing more is accepted
    bool waitingForVideo = false;
    bool timed = false;
};
