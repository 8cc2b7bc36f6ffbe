// The booster flow of the level scene: a press on the booster bar, the choice of the target on
// the board, the use and its end. A booster is charged only when the board has taken the use,
// once per use and never below zero; a use the board refuses ends the flow uncharged, and a
// second tap while the effect runs does nothing.
#include "engine/core/LayerColor.h"
#include "level/Level.h"
#include "data/BoosterManager.h"
#include "data/GameData.h"
#include "candy/CandySprite.h"
#include "play/BoosterBuyDialog.h"
#include "play/BoosterExplainDialog.h"
#include "play/GamePlayScene.h"
#include "play/MatchGameLayer.h"
#include "pro/SoundEffects.h"

namespace {
constexpr int kClickSound = 26;
constexpr int kGetItemSound = 35;
}  // namespace

bool GamePlayScene::onBoosterClick(BoosterType type, bool selected) {
    if (leaving) return false;
    if (!selected) {
        if (boosterApplying) return false;  // the effect runs: the item stays as it is
        onEndBoosterUse();
        return true;
    }
    if (boosterApplying) return false;
    if (activeBooster != BOOSTER_NONE && activeBooster != type) onEndBoosterUse();
    if (boosterStep != BOOSTER_IDLE || !boardLayer->canUseBooster(type)) return false;
    pro::playEffect(kClickSound);
    if (GameData::getInstance()->getBoosterCount(type) > 0) {
        activeBooster = type;
        onStartBoosterUse();
        return activeBooster == type && boosterStep != BOOSTER_IDLE;
    }
    // None left: the purchase dialog instead, and the item stays unselected.
    if (sugar::RefPtr<BoosterBuyDialog> dialog = BoosterBuyDialog::createWithType(type)) showPopup(dialog.get(), kGetItemSound);
    return false;
}

void GamePlayScene::onStartBoosterUse() {
    if (dimLayer) dimLayer->setVisible(true);
    if (sugar::RefPtr<BoosterExplainDialog> dialog = BoosterExplainDialog::createWithType(activeBooster)) {
        dialog->show(this, kPopupZ);
    }
    boardLayer->boosterSelecting = true;
    if (BoosterManager::getInstance()->getItemPhase(activeBooster) == 0) {
        boosterStep = BOOSTER_APPLY_AT_ONCE;
        useBooster();
    } else {
        boosterStep = BOOSTER_FIRST_TARGET;
    }
}

void GamePlayScene::onSelectBoosterCandy(CandySprite* candy) {
    if (!candy || boosterApplying || activeBooster == BOOSTER_NONE) return;
    const int phase = BoosterManager::getInstance()->getItemPhase(activeBooster);
    if (boosterStep == BOOSTER_FIRST_TARGET) {
        boosterTarget1 = candy;
        if (phase == 2) boosterStep = BOOSTER_SECOND_TARGET;
        else useBooster();
    } else if (boosterStep == BOOSTER_SECOND_TARGET && candy->isMovable()) {
        boosterTarget2 = candy;
        useBooster();
    }
}

void GamePlayScene::useBooster() {
    if (boosterApplying || activeBooster == BOOSTER_NONE) return;
    const BoosterType type = activeBooster;
    GameData* data = GameData::getInstance();
    if (data->getBoosterCount(type) <= 0) {
        onEndBoosterUse();  // the stock went meanwhile: nothing to use
        return;
    }
    boosterApplying = true;
    const bool taken = boardLayer->useBooster(type, boosterTarget1, boosterTarget2, [this] {
        boosterApplying = false;
        onEndBoosterUse();
    });
    if (!taken) {
        boosterApplying = false;
        onEndBoosterUse();
        return;
    }
    data->decBoosterCount(type);
    level->set_Booster(type);
}

void GamePlayScene::onEndBoosterUse() {
    if (boosterApplying) return;  // ends when the effect has landed
    if (dimLayer) dimLayer->setVisible(false);
    if (BoosterExplainDialog::_instance) BoosterExplainDialog::_instance->close();
    for (BoosterItem& item : boosterItems) {
        if (item.isSelected()) item.setSelected(false);
    }
    activeBooster = BOOSTER_NONE;
    boosterStep = BOOSTER_IDLE;
    boosterTarget1 = nullptr;
    boosterTarget2 = nullptr;
    if (boardLayer) boardLayer->boosterSelecting = false;
}

void GamePlayScene::showBoosterHint(BoosterType type) {
    for (BoosterItem& item : boosterItems) {
        if (type != BOOSTER_NONE && item.getType() == type) item.showHint();
        else item.stopHint();
    }
}
