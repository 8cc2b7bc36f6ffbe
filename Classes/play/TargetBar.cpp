/*
 * Shows a level's state on the nodes of the top bar's layout. initWithLevel() comes first: it
 * binds the bar, resets the stars and hands each target box to a TargetItem; the update methods
 * then write single values as the level changes. A score runs from getStarBarPosition() through
 * getStarBarPercent() to the loading bar, while starsShown remembers which stars have had their
 * gain animation. Nodes are looked up by name, and one the layout lacks is passed over.
 */
#include "play/TargetBar.h"

#include <algorithm>
#include <string>

#include "engine/core/CompositeActions.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Label.h"
#include "engine/core/LayoutNode.h"
#include "engine/core/LoadingBar.h"
#include "level/Level.h"
#include "play/DialogTools.h"
#include "play/Texts.h"
#include "pro/SoundEffects.h"
#include "pro/Util.h"

namespace {

constexpr int kShowStarSound = 38;
// A little under the 9 percent that getStarBarPercent() gives for a score of 0, so the first
// updateScore() already moves the bar.
constexpr float kStartPercent = 7.0f;

// Fraction of one star segment; a segment of no width (equal star scores) counts as passed.
float segment(int score, int from, int to) {
    // This also keeps the division below from dividing by zero.
    if (to <= from) return 1.0f;
    return static_cast<float>(score - from) / static_cast<float>(to - from);
}

sugar::Label* labelIn(sugar::Node* root, const char* name) {
    return sugar::findChildByNameRecursive<sugar::Label>(root, name);
}

}  // namespace

// With star scores 1000, 2000 and 4000, a score of 1500 is halfway through the second segment: 26
// + 31 x 0.5 = 41.5. A score equal to a star score still belongs to the segment that ends there,
// so 2000 gives exactly 57.
float TargetBar::getStarBarPosition(int score, const int s[3]) {
    if (score <= s[0]) return 26.0f * segment(score, 0, s[0]);
    if (score <= s[1]) return 26.0f + 31.0f * segment(score, s[0], s[1]);
    if (score <= s[2]) return 57.0f + 45.0f * segment(score, s[1], s[2]);
    // Beyond the third star the bar goes on at the third segment's rate up to its far end.
    return std::min(147.0f, 102.0f + 45.0f * segment(score, s[2], s[2] + std::max(1, s[2] - s[1])) );
}

// Position 0 gives 9 percent, the third star at 102 gives 60, and the far end at 147 gives 82.5.
float TargetBar::getStarBarPercent(int score, const int s[3]) {
    return std::min(100.0f, getStarBarPosition(score, s) * 0.5f + 9.0f);
}

void TargetBar::initWithLevel(Level* levelIn, sugar::Node* barIn) {
    level = levelIn;
    bar = barIn;
    starsShown = 0;
    if (!bar || !level) return;
    if (sugar::Label* label = labelIn(bar, "lbl_level")) {
        const std::string text = level->isChallenge ? tr("Challenge ") + std::to_string(level->getChallengeIndex())
                                                    : tr("Level ") + std::to_string(level->index);
        label->setString(text);
    }
    updateMoveTime();
    if (sugar::Label* score = labelIn(bar, "lbl_score")) score->setString("");
    sugar::Node* scoreBar = sugar::findChildByNameRecursive(bar, "score_bar");
    starBar = scoreBar ? sugar::findChildByNameRecursive<sugar::LoadingBar>(scoreBar, "sprite") : nullptr;
    if (starBar) {
        starBar->setDirection(sugar::LoadingBar::Direction::Right);
        starBar->setPercent(kStartPercent);
    }
    for (int i = 1; i <= 3; ++i) {
        if (sugar::Node* done = sugar::findChildByNameRecursive(bar, "star_done" + std::to_string(i))) done->setVisible(false);
    }

    sugar::Node* box = sugar::findChildByNameRecursive(bar, "TargetNodeBox");
    targetCount = 0;
    if (!box) return;
    const int n = std::min(level->getTargetCount(), kMaxLevelTargets);
    // From here on the limit for updateTarget(): indexes at or past it are ignored, so the items
    // of hidden boxes stay untouched.
    targetCount = n;
    sugar::Node* boxes[kMaxLevelTargets] = {};
    sugar::Vec2 places[kMaxLevelTargets];
    // All the places are read before any box moves, so the midpoints below don't depend on the
    // order in which the boxes are shifted.
    for (int i = 0; i < kMaxLevelTargets; ++i) {
        boxes[i] = sugar::findChildByNameRecursive(box, "Target" + std::to_string(i + 1));
        if (boxes[i]) places[i] = boxes[i]->getPosition();
    }
    for (int i = 0; i < kMaxLevelTargets; ++i) {
        if (!boxes[i]) continue;
        if (i >= n) {
            boxes[i]->setVisible(false);
            continue;
        }
        boxes[i]->setVisible(true);
        items[i].initWithType(level->targets[i].code, level->targets[i].remaining, false, boxes[i]);
    }
    // Fewer targets close up toward the middle of the four places, and their icons grow. Three
    // targets each move halfway toward the next place, keeping a whole place between them: the
    // first alone moving would put it half a place from the second, icon over icon.
    auto halfway = [&](int i) {
        if (boxes[i] && i + 1 < kMaxLevelTargets && boxes[i + 1])
            boxes[i]->setPosition((places[i] + places[i + 1]) * 0.5f);
    };
    // With places at x 0, 100, 200 and 300, the three boxes land at 50, 150 and 250, around the
    // same middle of 150 as the four places.
    if (n == 3) {
        halfway(0);
        halfway(1);
        halfway(2);
    }
    if (n == 2) {
        halfway(0);
        halfway(1);
        items[0].ajScaleTo(1.3f);
        items[1].ajScaleTo(1.3f);
    }
    if (n == 1) {
        halfway(0);
        items[0].ajScaleTo(1.5f);
    }
}

// Moves and time share the label "lbl_move", so only the method that fits the level's kind should
// write it; updateMoveTime() makes that choice and also tests the level, which this method takes
// for granted. A negative remainder shows as 0.
void TargetBar::updateMove() {
    if (sugar::Label* label = bar ? labelIn(bar, "lbl_move") : nullptr) label->setString(std::to_string(std::max(0, level->remaining)));
}

void TargetBar::updateTime() {
    if (sugar::Label* label = bar ? labelIn(bar, "lbl_move") : nullptr)
        label->setString(pro::Util::getTimeString(std::max(0, level->remaining), false));
}

void TargetBar::updateMoveTime() {
    if (!level) return;
    if (level->usesMoves) updateMove();
    else updateTime();
}

void TargetBar::updateTarget(int index, int count) {
    if (index < 0 || index >= targetCount) return;
    items[index].setCount(count);
}

// A star needs a score above its star score, not equal to it. One call can gain several: with star
// scores 1000, 2000 and 4000, a jump from 500 to 2500 runs the loop twice and leaves starsShown at
// 2.
void TargetBar::updateScore(int score) {
    if (!bar || !level) return;
    if (sugar::Label* label = labelIn(bar, "lbl_score")) label->setString(pro::Util::getCommaString(score, ","));
    if (starBar) starBar->setPercent(getStarBarPercent(score, level->starScores));
    // Each star once, in order, the first time its score is passed.
    while (starsShown < 3 && score > level->starScores[starsShown]) {
        pro::playEffect(kShowStarSound);
        showStarGainAction(starsShown);
        ++starsShown;
    }
}

void TargetBar::showStarGainAction(int index) {
    if (!bar || index < 0 || index > 2) return;
    sugar::Node* done = sugar::findChildByNameRecursive(bar, "star_done" + std::to_string(index + 1));
    sugar::Node* undone = sugar::findChildByNameRecursive(bar, "star_undone" + std::to_string(index + 1));
    if (!done) return;
    done->setVisible(true);
    // The finished star flies to the place of its undone twin; without one it stays at its own
    // place.
    const sugar::Vec2 target = undone ? undone->getPosition() : done->getPosition();
    // Ends an earlier run of the animation, which would otherwise go on changing the same scale,
    // position and rotation.
    done->stopAllActions();
    // The steps last 0.2 + 0.7 + 0.5 + 0.2 + 0.2 + 0.2 = 2 seconds, and the effect follows only
    // then, with the star resting at scale 0.7. The parent is asked for when the call runs, not
    // when the sequence is made.
    done->runAction(sugar::Sequence::create(
        sugar::ScaleTo::create(0.2f, 2.0f), sugar::ScaleTo::create(0.7f, 1.0f), sugar::MoveTo::create(0.5f, target),
        sugar::Spawn::create(sugar::RotateTo::create(0.2f, 30.0f), sugar::ScaleTo::create(0.2f, 1.1f)),
        sugar::Spawn::create(sugar::RotateTo::create(0.2f, 0.0f), sugar::ScaleTo::create(0.2f, 1.0f)),
        sugar::ScaleTo::create(0.2f, 0.7f), sugar::CallFunc::create([done, target] {
            // At the centre of the undone star, in the space both stars share.
            dialog_tools::playEffectOnce(done->getParent(), "effect/efx_score_star_small.csb", target.x, target.y);
        })));
}
