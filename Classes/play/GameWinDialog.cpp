/*
 * Runs the win dialog from setup through payout to closing. initWithLevel fills the labels and
 * hides the stars and coins, onShow plays the stars, and the buttons then either pay or leave. A
 * rewarded video doubles the bonus stored in the level and goes through onContinue as well, so
 * paying happens in one place. The paid flag is shared by continue, double and close: whichever
 * sets it first shuts out the others. After payment the coin flights drive landCoin, and the last
 * landing closes the dialog and calls onContinueDone.
 */
#include "play/GameWinDialog.h"

#include <string>

#include "engine/core/CompositeActions.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/LayoutNode.h"
#include "engine/core/ParticleSystem.h"
#include "host/AdsControl.h"
#include "host/FirebaseAnalyticsHelper.h"
#include "host/HostBridge.h"
#include "level/Level.h"
#include "data/GameData.h"
#include "play/DialogTools.h"
#include "play/Texts.h"
#include "pro/Math.h"
#include "pro/SoundEffects.h"
#include "pro/UITools.h"
#include "pro/Util.h"

GameWinDialog* GameWinDialog::_instance = nullptr;

namespace {
constexpr int kStarSounds[3] = {39, 40, 41};
// Seconds before star 1, 2 and 3 appear; with the half-second shrink the third settles at 1.5.
constexpr float kStarDelays[3] = {0.0f, 0.5f, 1.0f};
}  // namespace

// Integer division leaves a remainder, which the last coin takes: 57 gives nine shares of 5 and a
// last one of 12. Below 10 coins the first nine carry 0, and a negative bonus counts as 0.
std::array<int, GameWinDialog::kCoinCount> GameWinDialog::getCoinShares(int coins) {
    std::array<int, kCoinCount> out{};
    const int total = coins > 0 ? coins : 0;
    for (int i = 0; i < kCoinCount - 1; ++i) out[i] = total / kCoinCount;
    out[kCoinCount - 1] = total - (kCoinCount - 1) * (total / kCoinCount);
    return out;
}

// Below level 6 there is no offer and from 21 on a ready video is enough. Between them the draw
// decides: at level 10 a draw of 40 refuses and 41 offers.
bool GameWinDialog::isDoubleOffered(bool videoReady, int topLevel, int draw) {
    if (!videoReady || topLevel < 6) return false;
    return topLevel >= 21 || draw > 40;
}

sugar::RefPtr<GameWinDialog> GameWinDialog::createWithLevel(Level* level) {
    auto dialog = sugar::make<GameWinDialog>();
    if (!dialog->initWithLevel(level)) return nullptr;
    return dialog;
}

GameWinDialog::~GameWinDialog() {
    // Covers a dialog destroyed without onClose. The reward listener captures this, so it must not
    // outlive the dialog; the check leaves the listener alone when another dialog has taken over
    // _instance.
    if (_instance == this) {
        _instance = nullptr;
        HostBridge::setRewardListener(kDoubleVideoKind, nullptr);
    }
}

bool GameWinDialog::initWithLevel(Level* levelIn) {
    level = levelIn;
    if (!level || !initWithMask(true, sugar::Color4B(0, 0, 0, dialog_tools::kMaskAlpha))) return false;
    setName("GameWinDialog");  // what the scripted driver reports of the open dialogs
    root = dialog_tools::loadLayout(this, "dialog/GameWinDlg.csb");
    if (!root) return false;
    // Set after the steps that can fail, so a dialog that failed to load does not displace an open
    // one.
    _instance = this;
    GameData* data = GameData::getInstance();
    // Balance before the bonus; landCoin raises this copy share by share while the stored balance
    // jumps at once.
    shownBalance = data->coins;
    UITools::addSpine(sugar::findChildByNameRecursive(root, "Node_1"), "idle", true, "");
    dialog_tools::setLabel(root, "lbl_coin", std::to_string(shownBalance));
    dialog_tools::setLabel(root, "lbl_level",
                           level->isChallenge ? tr("Challenge ") + std::to_string(level->getChallengeIndex())
                                              : tr("level ") + std::to_string(level->index));
    dialog_tools::setLabel(root, "lbl_bonus", std::to_string(level->bonusCoins));
    dialog_tools::setLabel(root, "lbl_score", pro::Util::getCommaString(level->score, ","));
    for (int i = 1; i <= 3; ++i) dialog_tools::setVisible(root, "star" + std::to_string(i), false);
    for (int i = 0; i < kCoinCount; ++i) {
        sugar::Node* coin = sugar::findChildByNameRecursive(root, "coin" + std::to_string(i));
        if (!coin) continue;
        coin->setVisible(false);
        if (auto* particle = sugar::findChildByNameRecursive<sugar::ParticleSystem>(coin, "particle")) particle->stopSystem();
    }
    const int top = data->getTopLevel();
    // Outside levels 6 to 20 the 0 has no effect, because isDoubleOffered then decides without the
    // draw.
    const int draw = (top >= 6 && top <= 20) ? pro::Math::random(0, 100) : 0;
    dialog_tools::setVisible(root, "btnDouble", isDoubleOffered(HostBridge::hasRewardVideoAds(), top, draw));

    dialog_tools::bindButton(root, "btn_continue", [this] { onContinue(false); });
    dialog_tools::bindButton(root, "btnDouble", [this] {
        if (paid) return;
        // The continue button stays usable while the video plays: a video without its reward
        // leaves the plain bonus to take.
        HostBridge::setRewardListener(kDoubleVideoKind, [this] { onLevelCompleteCoinDouble(true); });
        HostBridge::showRewardVideoAds(kDoubleVideoKind);
    });
    dialog_tools::bindButton(root, "btn_close", [this] {
        if (paid) return;  // the bonus is already on its way; the dialog closes by itself
        paid = true;       // nothing more is accepted, and nothing is paid
        close();
        if (onQuit) onQuit();
    });
    FirebaseAnalyticsHelper::setCurrentDialog("level_complete");
    return true;
}

void GameWinDialog::onShow() {
    pro::Popup::onShow();
    showStarEffect(level ? level->getStar() : 0);
    if (level && level->index >= 5) {
        // The wait grows with the stars so that their animation gets time: three stars give 0.1 +
        // 1.2 plus up to 0.2, so 1.3 to 1.5 seconds.
        const float delay = pro::Math::random(0.0f, 1.0f) * 0.2f + 0.1f + static_cast<float>(level->getStar()) * 0.4f;
        AdsControl::delayFullAds(delay, level->index > 30);
    }
}

void GameWinDialog::showStarEffect(int stars) {
    for (int k = 0; k < stars && k < 3; ++k) {
        sugar::Node* star = sugar::findChildByNameRecursive(root, "star" + std::to_string(k + 1));
        if (!star) continue;
        // The layout's own scale is kept as the end value, since the star starts at 4 and shrinks
        // back to it.
        const float scale = star->getScale();
        star->setScale(4.0f);
        star->setVisible(false);
        const int sound = kStarSounds[k];
        star->runAction(sugar::Sequence::create(sugar::DelayTime::create(kStarDelays[k]), sugar::Show::create(),
                                                sugar::CallFunc::create([sound, star] {
                                                    pro::playEffect(sound);
                                                    const sugar::Size size = star->getContentSize();
                                                    dialog_tools::playEffectOnce(star, "effect/gamewindlg_star.csb",
                                                                                 size.width * 0.5f, size.height * 0.5f);
                                                }),
                                                sugar::ScaleTo::create(0.5f, scale)));
    }
}

void GameWinDialog::onLevelCompleteCoinDouble(bool rewarded) {
    // A reward that arrives after continue or close changes nothing.
    if (!rewarded || paid || !level) return;
    // Must come before onContinue, which reads the bonus from the level: 30 becomes 60 and 60 is
    // paid.
    level->bonusCoins *= 2;
    dialog_tools::setLabel(root, "lbl_bonus", std::to_string(level->bonusCoins));
    onContinue(true);
}

void GameWinDialog::onContinue(bool fromVideo) {
    if (paid || !level) return;  // continue, double and close are taken once between them
    paid = true;
    // Payment is settled, so a video still playing can no longer call back into this dialog.
    HostBridge::setRewardListener(kDoubleVideoKind, nullptr);
    const int bonus = std::max(0, level->bonusCoins);
    paidCoins = bonus;
    // The whole bonus is stored now: closing or quitting during the flights loses nothing.
    GameData::getInstance()->plusCoin(bonus);
    FirebaseAnalyticsHelper::earnCoin(fromVideo ? "level_up_video" : "level_up", bonus, "");
    shares = getCoinShares(bonus);

    sugar::Node* from = sugar::findChildByNameRecursive(root, "lbl_bonus");
    sugar::Node* to = sugar::findChildByNameRecursive(root, "img_coin");
    for (int i = 0; i < kCoinCount; ++i) {
        sugar::Node* coin = sugar::findChildByNameRecursive(root, "coin" + std::to_string(i));
        // Coin i lands at i * 0.1 + 0.7 seconds, so coin 9 is the last, at 1.6.
        const float start = static_cast<float>(i) * kCoinStepSeconds;
        if (!coin || !from || !to || !coin->getParent()) {
            // No coin to fly: the share still shows arriving at the same moment.
            runAction(sugar::Sequence::create(sugar::DelayTime::create(start + kCoinFlightSeconds),
                                              sugar::CallFunc::create([this, i] { landCoin(i); })));
            continue;
        }
        // The label and the icon may sit under other parents than the coin, so both ends go
        // through world coordinates into the coin's parent space.
        const sugar::Vec2 a = pro::Util::getLocalPosition(coin->getParent(), pro::Util::getWorldPosition(from));
        const sugar::Vec2 b = pro::Util::getLocalPosition(coin->getParent(), pro::Util::getWorldPosition(to));
        // The end point comes first, then two control points, both 70 to the left of their ends,
        // which bends the path sideways.
        sugar::BezierConfig curve{b, a + sugar::Vec2(-70.0f, 20.0f), b - sugar::Vec2(70.0f, 20.0f)};
        coin->setPosition(a);
        coin->runAction(sugar::Sequence::create(
            sugar::DelayTime::create(start), sugar::Show::create(), sugar::CallFunc::create([coin] {
                if (auto* p = sugar::findChildByNameRecursive<sugar::ParticleSystem>(coin, "particle")) p->resetSystem();
            }),
            sugar::BezierTo::create(kCoinFlightSeconds, curve), sugar::CallFunc::create([this, i] { landCoin(i); }),
            sugar::Hide::create()));
    }
}

void GameWinDialog::landCoin(int index) {
    // The shares sum to the bonus, so the label ends at the opening balance plus the bonus.
    shownBalance += shares[static_cast<std::size_t>(index)];
    dialog_tools::setLabel(root, "lbl_coin", std::to_string(shownBalance));
    // Closing hangs on the last index, which is why onContinue schedules a landing even for a
    // missing coin node.
    if (index != kCoinCount - 1) return;
    runAction(sugar::Sequence::create(sugar::DelayTime::create(kCloseAfterCoinsSeconds), sugar::CallFunc::create([this] {
        close();
        if (onContinueDone) onContinueDone();
    })));
}

void GameWinDialog::onClose() {
    // Same cleanup as in the destructor, which then finds _instance already cleared.
    if (_instance == this) {
        _instance = nullptr;
        HostBridge::setRewardListener(kDoubleVideoKind, nullptr);
    }
    pro::Popup::onClose();
}
