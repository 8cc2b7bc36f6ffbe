/*
 * Builds the pause popup and connects its sound boxes to a set of replaceable switch functions.
 * The switches live in one file-wide object shared by the dialogs, while the answer to the pause
 * is kept per dialog in `answered`. After each flip the boxes are set again from the queries, so
 * they show what the settings report.
 */
#include "play/GamePauseDialog.h"

#include "engine/core/CheckBox.h"
#include "engine/core/LayoutNode.h"
#include "play/DialogTools.h"
#include "pro/SoundEffects.h"
#include "pro/SoundManager.h"

namespace {
// The sound settings' own switches; a member another owner registers replaces its default
// (tests do), and an empty one falls back on it.
GamePauseDialog::SoundSwitches defaultSwitches() {
    return {[] { return pro::SoundManager::isBgMusicOn(); }, [] { pro::SoundManager::toggleBgMusicOn(); },
            [] { return pro::SoundManager::isEffectsOn(); }, [] { pro::SoundManager::toggleEffectsOn(); }};
}

// Filled with the defaults at start-up, so the dialog works without a call to setSoundSwitches.
GamePauseDialog::SoundSwitches gSwitches = defaultSwitches();

// A missing query counts as sound on.
bool isOn(const std::function<bool()>& query) { return query ? query() : true; }
}  // namespace

void GamePauseDialog::setSoundSwitches(SoundSwitches switches) {
    const SoundSwitches defaults = defaultSwitches();
    // Each member is chosen by itself: passing just isMusicOn replaces that one and resets the
    // other three to their defaults, even if they had been replaced earlier.
    gSwitches.isMusicOn = switches.isMusicOn ? std::move(switches.isMusicOn) : defaults.isMusicOn;
    gSwitches.toggleMusic = switches.toggleMusic ? std::move(switches.toggleMusic) : defaults.toggleMusic;
    gSwitches.isEffectsOn = switches.isEffectsOn ? std::move(switches.isEffectsOn) : defaults.isEffectsOn;
    gSwitches.toggleEffects = switches.toggleEffects ? std::move(switches.toggleEffects) : defaults.toggleEffects;
}

sugar::RefPtr<GamePauseDialog> GamePauseDialog::create() {
    auto dialog = sugar::make<GamePauseDialog>();
    if (!dialog->init()) return nullptr;
    return dialog;
}

bool GamePauseDialog::init() {
    if (!initWithMask(true, sugar::Color4B(0, 0, 0, dialog_tools::kMaskAlpha))) return false;
    setName("GamePauseDialog");  // what the scripted driver reports of the open dialogs
    closeOnBack = true;
    root = dialog_tools::loadLayout(this, "dialog/PauseDlg.csb");
    if (!root) return false;
    dialog_tools::bindButton(root, "btn_close", [this] {
        // Close, continue and return share this flag, so a second press during the closing cannot,
        // for example, start the quit flow after a continue.
        if (answered) return;
        answered = true;
        close();
    });
    dialog_tools::bindButton(root, "btnContinue", [this] {
        if (answered) return;
        answered = true;
        close();
        // The listener is called after close(), so the owner must expect its close handler and
        // this listener both to act on one press.
        if (onRetry) onRetry();
    });
    dialog_tools::bindButton(root, "btnReturn", [this] {
        if (answered) return;
        answered = true;
        close();
        if (onQuit) onQuit();
    });
    // The switch flips first and the click sounds after, so no click is heard once effects are off.
    auto bindSwitch = [this](const char* name, std::function<void()>* toggle) {
        auto* box = sugar::findChildByNameRecursive<sugar::CheckBox>(root, name);
        if (!box) return;
        // The pointer leads to a member of the file-wide gSwitches, which outlives the dialog.
        // Switches replaced while the dialog is open therefore take effect on the next flip.
        box->addEventListener([this, toggle](sugar::Ref*, sugar::CheckBox::EventType) {
            if (*toggle) (*toggle)();
            refreshSwitches();
            pro::playEffect(dialog_tools::kClickSound);
        });
    };
    bindSwitch("chk_music", &gSwitches.toggleMusic);
    bindSwitch("chk_effect", &gSwitches.toggleEffects);
    refreshSwitches();
    return true;
}

void GamePauseDialog::refreshSwitches() {
    // The boxes are inverted: music on gives an unselected box. Setting both from the queries also
    // corrects a box whose own press changed it without the setting following.
    if (auto* music = sugar::findChildByNameRecursive<sugar::CheckBox>(root, "chk_music"))
        music->setSelected(!isOn(gSwitches.isMusicOn));
    if (auto* effects = sugar::findChildByNameRecursive<sugar::CheckBox>(root, "chk_effect"))
        effects->setSelected(!isOn(gSwitches.isEffectsOn));
}
