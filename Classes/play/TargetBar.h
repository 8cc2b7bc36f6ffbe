// TargetBar: the top bar of the level screen: level number, moves (or time) left, score with the
// star progress bar and its three stars, and the level's targets with their counts and ticks.
// It only shows what the level reports through the scene; it changes nothing of the level.
#pragma once

#include "level/TargetCodes.h"
#include "play/TargetItem.h"

namespace sugar {
class LoadingBar;
class Node;
}  // namespace sugar

class Level;

class TargetBar {
public:
    // The star bar's position (0 empty .. 102 at the third star, beyond up to the far end) for
    // a score against the three star scores; segments of 26, 31 and 45 units.
    static float getStarBarPosition(int score, const int starScores[3]);
    // The bar's fill in percent: position x 0.5 + 9.
    static float getStarBarPercent(int score, const int starScores[3]);

    // Binds the bar to its layout node (not owned) and shows the level's start state.
    void initWithLevel(Level* level, sugar::Node* bar);
    void updateMove();
    void updateTime();
    // updateMove or updateTime, by the kind of level.
    void updateMoveTime();
    void updateTarget(int index, int count);
    // New score: label, bar, and the star gain the first time a star score is passed.
    void updateScore(int score);
    void showStarGainAction(int index);

    int getStarsShown() const { return starsShown; }
    TargetItem* getItem(int index) { return index >= 0 && index < kMaxLevelTargets ? &items[index] : nullptr; }
    int getTargetCount() const { return targetCount; }
    sugar::Node* getNode() const { return bar; }

private:
    Level* level = nullptr;
    sugar::Node* bar = nullptr;
    sugar::LoadingBar* starBar = nullptr;
    TargetItem items[kMaxLevelTargets];
    int targetCount = 0;
    int starsShown = 0;  // stars whose score has been passed in this attempt
};
