/*
 * Answers the game's host calls on a desktop by registering one handler per class, method and
 * signature. Handlers that need the player's answer queue an overlay on the main thread; its
 * buttons report back through HostBridge's native callbacks, so rewards and purchases are credited
 * there and not here. The overlays share HostOverlay, which builds the panel and routes touches to
 * button actions. Reporting methods are registered last, from the kHostMethods table, and append
 * to a log file under a mutex.
 */
#include "host/DesktopHost.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Label.h"
#include "engine/core/LayerColor.h"
#include "engine/core/Scene.h"
#include "engine/core/TextTranslator.h"
#include "engine/core/Touch.h"
#include "host/HostBridge.h"
#include "host/HostMethods.h"
#include "host/HostValueJson.h"
#include "host/ShopTables.h"
#include "pro/Clock.h"
#include "pro/Popup.h"

namespace {

constexpr int kOverlayZOrder = 100000;  // above every dialog of the game
constexpr float kPanelWidth = 600.0f;
constexpr float kButtonWidth = 220.0f;
constexpr float kButtonHeight = 84.0f;
constexpr float kNoticeSeconds = 2.5f;
const sugar::Color4B kPanelColour(250, 246, 238, 255);
const sugar::Color4B kPrimaryColour(64, 170, 80, 255);
const sugar::Color4B kSecondaryColour(52, 120, 210, 255);
const sugar::Color4B kDisabledColour(150, 150, 150, 255);
const sugar::Color4B kTextColour(50, 40, 40, 255);

// A plain overlay of ours: a panel with lines of text and buttons, each button a named node so
// that a player's click and the scripted driver's `tap NAME` both reach it.
class HostOverlay : public pro::Popup {
public:
    // What a caller asks for; build turns each into a node and keeps the action in a Button. An
    // empty action is allowed and just closes the overlay.
    struct OverlayButton {
        std::string name;
        std::string title;
        sugar::Color4B colour;
        std::function<void()> action;
    };

    // Lays out the panel from the top down for text and along the bottom for buttons. The first
    // line is the title, in larger type; later ones are named line1, line2 and so on. Answers
    // false, with nothing added, when the mask can't be set up.
    bool build(const std::vector<std::string>& lines, std::vector<OverlayButton> buttons, float panelHeight) {
        if (!initWithMask(true, sugar::Color4B(0, 0, 0, 180))) return false;
        const sugar::Size screen = sugar::Director::getInstance()->getVisibleSize();
        setContentSize(screen);
        auto panel = sugar::LayerColor::create(kPanelColour, kPanelWidth, panelHeight);
        panel->setName("panel");
        panel->setPosition((screen.width - kPanelWidth) / 2.0f, (screen.height - panelHeight) / 2.0f);
        addChild(panel);
        // In a 360 high panel the title sits at y 290, the next line at 226 and the third at 178,
        // above buttons that reach from 30 to 114. The height is the caller's choice, so more
        // lines need a taller panel.
        float y = panelHeight - 70.0f;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            auto label = sugar::Label::createWithSystemFont(lines[i], "", i == 0 ? 34.0f : 28.0f,
                                                            sugar::Size(kPanelWidth - 40.0f, 0.0f),
                                                            sugar::TextHAlignment::Center);
            label->setTextColor(kTextColour);
            label->setName(i == 0 ? "title" : "line" + std::to_string(i));
            label->setPosition(kPanelWidth / 2.0f, y);
            panel->addChild(label);
            _labels.push_back(label.get());
            y -= i == 0 ? 64.0f : 48.0f;
        }
        // Equal gaps on both sides of each button: two buttons leave (600 - 440) / 3, about 53,
        // and one leaves (600 - 220) / 2 = 190, which centres it. A third would make the gap
        // negative.
        const float gap = (kPanelWidth - kButtonWidth * static_cast<float>(buttons.size())) /
                          static_cast<float>(buttons.size() + 1);
        float x = gap;
        for (OverlayButton& wanted : buttons) {
            auto button = sugar::LayerColor::create(wanted.colour, kButtonWidth, kButtonHeight);
            button->setName(wanted.name);
            // The button's colour is its own: cascaded, it would tint the white title to match.
            button->setCascadeColorEnabled(false);
            button->setPosition(x, 30.0f);
            auto title = sugar::Label::createWithSystemFont(wanted.title, "", 30.0f);
            title->setTextColor(sugar::Color4B::WHITE);
            title->setName("label");
            title->setPosition(kButtonWidth / 2.0f, kButtonHeight / 2.0f);
            button->addChild(title);
            panel->addChild(button);
            // A bare pointer, like those in _labels: it relies on the panel keeping its children
            // for as long as the overlay is used.
            _buttons.push_back({button.get(), std::move(wanted.action), true});
            x += kButtonWidth + gap;
        }
        return true;
    }

    // Finds the first enabled button under the touch, closes the overlay and then runs that
    // button's action. A touch on a disabled button or beside the buttons is swallowed and leaves
    // the overlay open.
    bool onTouchBegan(sugar::Touch* touch, sugar::Event*) override {
        // While the overlay is closing no button answers, so a quick second tap can't run an
        // action twice.
        if (isClosing()) return true;
        for (Button& b : _buttons) {
            const sugar::Vec2 p = b.node->convertToNodeSpace(touch->getLocation());
            const sugar::Size s = b.node->getContentSize();
            if (!b.enabled || p.x < 0 || p.y < 0 || p.x > s.width || p.y > s.height) continue;
            // Copied before close(), so that the call below doesn't depend on what closing does to
            // the overlay and its buttons. Nothing after it touches a member, and the loop ends at
            // once.
            auto action = b.action;
            close();
            if (action) action();
            break;
        }
        return true;  // an overlay takes every touch
    }

    // Changes both whether touches count and the colour. Enabling paints the button in the primary
    // colour whatever colour it was built with, so this suits buttons built as primary ones. An
    // unknown name changes nothing.
    void setButtonEnabled(const std::string& name, bool enabled) {
        for (Button& b : _buttons) {
            if (b.node->getName() != name) continue;
            b.enabled = enabled;
            if (auto* layer = dynamic_cast<sugar::LayerColor*>(b.node))
                layer->setColor4B(enabled ? kPrimaryColour : kDisabledColour);
        }
    }
    // Index 0 is the title; an index past the last line gives null, which callers have to check.
    sugar::Label* label(std::size_t i) const { return i < _labels.size() ? _labels[i] : nullptr; }

private:
    struct Button {
        sugar::Node* node;
        std::function<void()> action;
        bool enabled;
    };
    std::vector<Button> _buttons;
    std::vector<sugar::Label*> _labels;
};

void showOnRunningScene(sugar::RefPtr<pro::Popup> popup) {
    // With no running scene the popup is not shown, and no button can answer the game.
    sugar::Scene* scene = sugar::Director::getInstance()->getRunningScene();
    // The default slide brings the overlay down from above the screen like every other dialog;
    // an instant show would leave it where the slide starts, out of sight and out of reach.
    if (scene && popup) popup->show(scene, kOverlayZOrder);
}

}  // namespace

// ---- The overlays --------------------------------------------------------------------------

class VideoStandInDialog : public HostOverlay {
public:
    bool initWithKind(int kind) {
        _kind = kind;
        const std::string reward = kind == REWARD_VIDEO_COINS ? sugar::translateText("Reward: 100 coins")
                                   : kind == REWARD_VIDEO_MOVES ? sugar::translateText("Reward: 5 more moves, or 15 seconds on a timed level")
                                   : kind == REWARD_VIDEO_DOUBLE_COINS ? sugar::translateText("Reward: double coins")
                                                                       : sugar::translateText("Reward: none");
        // The third line is the countdown that update rewrites through label(2), so its place in
        // this list matters. Its starting text agrees with VIDEO_COUNTDOWN_SECONDS.
        if (!build({sugar::translateText("Video stand-in: no ad network in this build"), reward, "3"},
                   {{"btn_skip", sugar::translateText("Skip"), kSecondaryColour, [] {}},
                    {"btn_watch", sugar::translateText("Watch"), kPrimaryColour,
                     [kind] { HostBridge::onRewardedVideo(0, kind); }}},
                   360.0f)) {
            return false;
        }
        // Watch starts grey and deaf to touches; update enables it when the countdown ends.
        setButtonEnabled("btn_watch", false);
        scheduleUpdate();
        return true;
    }
    void update(float dt) override {
        HostOverlay::update(dt);
        // Once the time is used up the rest is skipped, so the button is enabled a single time.
        if (_left <= 0.0f) return;
        // Held at 0, so that a long frame can't leave a negative time. Rounding up below shows 2.5
        // seconds left as 3 and 0.4 as 1; the text turns to Ready only at exactly 0.
        _left = std::max(0.0f, _left - dt);
        if (sugar::Label* countdown = label(2)) {
            countdown->setString(_left > 0.0f ? std::to_string(static_cast<int>(std::ceil(_left)))
                                              : sugar::translateText("Ready"));
        }
        if (_left <= 0.0f) setButtonEnabled("btn_watch", true);
    }

private:
    int _kind = 0;
    float _left = DesktopHost::VIDEO_COUNTDOWN_SECONDS;
};

// Asks the player to settle a purchase by hand. Either button sends the product id to
// onNativePayFinish, with true for Confirm and false for Cancel, and buySuccess then credits the
// goods or tells the shop listeners that it failed.
class TestPurchaseDialog : public HostOverlay {
public:
    bool initWithProduct(const std::string& productId) {
        // Stays as the price when the id is in neither shop table. Confirm can still be pressed
        // then, but buySuccess matches no product and credits nothing.
        std::string price = sugar::translateText("unknown product");
        for (const ShopProduct& p : shopCoinList) {
            if (productId == p.productId) price = formatListPrice(p.price);
        }
        for (const ShopProduct& p : shopOneTimeCoinList) {
            if (productId == p.productId) price = formatListPrice(p.price);
        }
        return build({sugar::translateText("Test purchase: no money is charged"), productId, price},
                     {{"btn_cancel", sugar::translateText("Cancel"), kSecondaryColour,
                       [productId] { HostBridge::onNativePayFinish(productId.c_str(), false); }},
                      {"btn_confirm", sugar::translateText("Confirm"), kPrimaryColour,
                       [productId] { HostBridge::onNativePayFinish(productId.c_str(), true); }}},
                     360.0f);
    }
};

// A message with one OK button that calls nothing in the game. It is set to close by itself after
// kNoticeSeconds and also on the back key, so the player need not answer it.
class HostNoticeDialog : public HostOverlay {
public:
    bool initWithText(const std::string& message) {
        if (!build({message}, {{"btn_ok", sugar::translateText("OK"), kPrimaryColour, [] {}}}, 260.0f)) return false;
        autoClose = true;
        autoCloseDelay = kNoticeSeconds;
        closeOnBack = true;
        return true;
    }
};

// Shows the dialog only when its setup succeeded; the two functions below keep the same rule.
void showVideoStandIn(int rewardKind) {
    auto dialog = sugar::make<VideoStandInDialog>();
    if (dialog->initWithKind(rewardKind)) showOnRunningScene(dialog);
}

void showTestPurchase(const std::string& productId) {
    auto dialog = sugar::make<TestPurchaseDialog>();
    if (dialog->initWithProduct(productId)) showOnRunningScene(dialog);
}

void showHostNotice(const std::string& message) {
    auto dialog = sugar::make<HostNoticeDialog>();
    if (dialog->initWithText(message)) showOnRunningScene(dialog);
}

// ---- The host ------------------------------------------------------------------------------

std::shared_ptr<DesktopHost> DesktopHost::create(const std::string& analyticsPath) {
    // The constructor is private, which std::make_shared can't reach, so the host is made with new
    // here.
    std::shared_ptr<DesktopHost> host(new DesktopHost(analyticsPath));
    // The log handlers are stored in the host itself: a shared pointer captured there would keep
    // the host alive for good.
    std::weak_ptr<DesktopHost> weak = host;
    using sugar::HostArgs;
    using sugar::HostValue;
    // HostBridge::init copies this answer into useIap.
    host->registerMethod("AppActivity", "isUseIab", "()Z", [](const HostArgs&) { return HostValue{true}; });
    // A rate of 0 leaves the whole screen to the play scene.
    host->registerMethod("AdsController", "getBannerInScreenRate", "()F",
                         [](const HostArgs&) { return HostValue{0.0f}; });
    host->registerMethod("AdsController", "hasRewardVideoAds", "()Z", [](const HostArgs&) { return HostValue{true}; });
    host->registerMethod("AdsController", "hideBanner", "()V", [](const HostArgs&) { return HostValue{}; });
    host->registerMethod("AdsController", "showBanner", "()V", [](const HostArgs&) { return HostValue{}; });
    host->registerMethod("AdsController", "delayShowInterstitial", "(FI)V", [](const HostArgs&) { return HostValue{}; });
    host->registerMethod("AdsController", "showRewardVideoAds", "(I)V", [](const HostArgs& args) {
        // A call without arguments is taken as kind 0.
        const int kind = args.empty() ? 0 : sugar::hostInt(args[0]);
        // Shown from the main thread's queue: the game may ask from inside a touch handler.
        sugar::runOnMainThread([kind] { showVideoStandIn(kind); });
        return HostValue{};
    });
    host->registerMethod("AppActivity", "buyProduct", "(Ljava/lang/String;)V", [](const HostArgs& args) {
        // Captured by value below, because the arguments may be gone when the queued call runs.
        const std::string id = args.empty() ? "" : sugar::hostString(args[0]);
        sugar::runOnMainThread([id] { showTestPurchase(id); });
        return HostValue{};
    });
    host->registerMethod("CPController", "rateApp", "()V", [](const HostArgs&) {
        sugar::runOnMainThread([] { showHostNotice(sugar::translateText("Rating opens nothing in this build")); });
        return HostValue{};
    });
    // No store here: product details never load, so the shop shows the list prices.
    host->registerMethod("AppActivity", "isQuerySuccessInApp", "()Z", [](const HostArgs&) { return HostValue{false}; });
    // Accepted and ignored. Since the query above keeps answering false, getSkuDetailsForInApp
    // returns before it asks for details.
    host->registerMethod("AppActivity", "addInAppSku", "(Ljava/lang/String;)V", [](const HostArgs&) { return HostValue{}; });
    host->registerMethod("AppActivity", "queryInventoryInApp", "()V", [](const HostArgs&) { return HostValue{}; });
    // Everything the game reports goes to the log.
    for (const HostMethodInfo& info : kHostMethods) {
        const std::string cls = info.hostClass;
        const bool report = cls == "GAHelper" || std::string(info.method) == "sendLevelLog" ||
                            std::string(info.method) == "sendUmengPayInfo";
        if (!report) continue;
        // Only the pointer is captured, so the table's text has to outlive the host.
        const char* method = info.method;
        host->registerMethod(info.hostClass, info.method, info.signature, [weak, method](const HostArgs& args) {
            if (auto self = weak.lock()) self->log(method, args);
            return HostValue{};
        });
    }
    return host;
}

// Appends one JSON object per call. The file is opened and closed each time, so a line is handed
// to the system before the next one starts; an unopenable file drops the line silently.
void DesktopHost::log(const char* method, const sugar::HostArgs& args) {
    if (_analyticsPath.empty()) return;
    // Held until the line is written, so that calls from several threads don't mix their text.
    std::lock_guard<std::mutex> lock(_logMutex);
    std::ofstream out(_analyticsPath, std::ios::app);
    if (!out) return;
    // Goes through the JSON encoder, which supplies the quotes and any escapes the name needs.
    std::string methodJson = hostValueJson(sugar::HostValue{std::string(method)});
    out << "{\"t\": " << pro::Clock::now() << ", \"method\": " << methodJson << ", \"args\": " << hostArgsJson(args)
        << "}\n";
}
