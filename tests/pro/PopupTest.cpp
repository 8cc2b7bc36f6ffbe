// pro::Popup: slides in and reports shown, slides out and reports closed exactly once, swallows
// touches except inside its hot rectangle, keeps released keys from the scene, closes on Back
// only when asked to, closes by itself after its delay, and holds its parent's listeners while
// open.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListener.h"
#include "engine/core/Scene.h"
#include "engine/headless/HeadlessDriver.h"
#include "pro/Popup.h"

namespace {

using sugar::KeyCode;
using sugar::RefPtr;
using sugar::Vec2;

// Frames of the default slide (0.15 s at 60 frames a second).
constexpr int kSlideFrames = 9;

// A popup that notes its destruction.
class ProbePopup : public pro::Popup {
public:
    // The flag is written from the destructor, so it must live longer than the popup; null means
    // that nobody wants to know.
    explicit ProbePopup(bool* destroyed) : destroyed_(destroyed) {}
    ~ProbePopup() override {
        if (destroyed_) *destroyed_ = true;
    }

private:
    bool* destroyed_;
};

// Without default actions: shown and hidden at once, as the reward dialogs are.
class InstantPopup : public pro::Popup {
public:
    // A null action means no animation, so showing and closing have no slide to wait for.
    sugar::RefPtr<sugar::FiniteTimeAction> getDefaultShowAction() override { return nullptr; }
    sugar::RefPtr<sugar::FiniteTimeAction> getDefaultCloseAction() override { return nullptr; }
};

class PopupTest : public ::testing::Test {
protected:
    // The board stands for the game behind the popup. It sits at z-order 0 and the popup at 10, so
    // the popup is offered each event first, and a "board:" entry in the log means that the popup
    // let the event through.
    void SetUp() override {
        scene = driver.runScene();
        board = sugar::Node::create();
        scene->addChild(board, 0);
        auto touches = sugar::EventListenerTouchOneByOne::create();
        touches->onTouchBegan = [this](sugar::Touch*, sugar::Event*) {
            log.push_back("board:touch");
            return true;
        };
        dispatcher().addEventListenerWithSceneGraphPriority(touches, board);
        // A bare pointer: the local reference ends with SetUp, and from then on the listener lives
        // only as long as the dispatcher keeps it.
        boardTouches = touches.get();
        auto keys = sugar::EventListenerKeyboard::create();
        keys->onKeyReleased = [this](KeyCode, sugar::Event*) { log.push_back("board:key"); };
        dispatcher().addEventListenerWithSceneGraphPriority(keys, board);

        popup = pro::Popup::create(true, sugar::Color4B(0, 0, 0, 180));
        popup->onShowHandler = [this] { log.push_back("shown"); };
        popup->onCloseHandler = [this] { log.push_back("closed"); };
        popup->onBackHandler = [this] { log.push_back("back"); };
    }
    sugar::EventDispatcher& dispatcher() { return *driver.director().getEventDispatcher(); }
    // One frame more than the slide needs, so that the show handler has run by the time this
    // returns.
    void showAndSettle() {
        popup->show(scene, 10);
        driver.step(kSlideFrames + 1);
    }

    // Declared first and so destroyed last, after the references to the board and the popup have
    // been released.
    sugar::HeadlessDriver driver;
    sugar::Scene* scene = nullptr;
    RefPtr<sugar::Node> board;
    sugar::EventListenerTouchOneByOne* boardTouches = nullptr;
    RefPtr<pro::Popup> popup;
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

TEST_F(PopupTest, ShowSlidesDownOneScreenThenReportsShown) {
    popup->show(scene, 10);
    EXPECT_EQ(popup->getParent(), scene);
    // The popup starts one screen height up, before any frame has run. The slide takes 0.15 s * 60
    // = 9 frames, so the test looks after 8, when nothing may be reported yet, and after 10, when
    // it must be.
    EXPECT_EQ(popup->getPosition(), Vec2(0.0f, 1280.0f));
    driver.step(kSlideFrames - 1);
    EXPECT_TRUE(log.empty());
    driver.step(2);
    EXPECT_EQ(log, Log{"shown"});
    EXPECT_NEAR(popup->getPositionY(), 0.0f, 1e-3f);
}

TEST_F(PopupTest, TheMaskDarkensTheWholeScreenBelowTheContent) {
    showAndSettle();
    sugar::LayerColor* mask = popup->getMask();
    ASSERT_NE(mask, nullptr);
    EXPECT_TRUE(mask->isVisible());
    EXPECT_EQ(mask->getLocalZOrder(), pro::Popup::MASK_Z_ORDER);
    EXPECT_EQ(mask->getColor4B(), sugar::Color4B(0, 0, 0, 180));
    // Even when the dialog is shrunk to half size about its corner, the mask covers the screen.
    popup->setScale(0.5f);
    // The corners are compared in world coordinates because the popup's scale also shrinks its
    // mask. At half size a mask of just 720 by 1280 would cover only 360 by 640, so it has to be
    // larger than the screen.
    const sugar::AffineTransform toWorld = mask->getNodeToWorldTransform();
    const sugar::Rect covered = toWorld.applyToRect(sugar::Rect(sugar::Vec2::ZERO, mask->getContentSize()));
    EXPECT_LE(covered.getMinX(), 0.0f);
    EXPECT_LE(covered.getMinY(), 0.0f);
    EXPECT_GE(covered.getMaxX(), 720.0f);
    EXPECT_GE(covered.getMaxY(), 1280.0f);
    // A popup created without a mask still has the layer, only hidden, so getMask can be used here
    // without a null check.
    EXPECT_FALSE(pro::Popup::create(false, sugar::Color4B::BLACK)->getMask()->isVisible());
}

TEST_F(PopupTest, CloseSlidesUpRemovesAndDestroysThePopupAndReportsOnce) {
    bool destroyed = false;
    {
        // Built by hand because the constructor takes the flag, so initWithMask has to be called
        // separately. The block drops this reference while the popup is still sliding out; from
        // then on the scene keeps it alive, and its removal must destroy it.
        auto probe = sugar::make<ProbePopup>(&destroyed);
        ASSERT_TRUE(probe->initWithMask(true, sugar::Color4B::BLACK));
        probe->onCloseHandler = [this] { log.push_back("closed"); };
        probe->show(scene, 10);
        driver.step(kSlideFrames + 1);
        probe->close();
        probe->close();  // a double tap on the close button
    }
    driver.step(kSlideFrames - 1);
    EXPECT_FALSE(destroyed);
    driver.step(2);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(log, Log{"closed"});
}

TEST_F(PopupTest, ACloseDuringTheShowAnimationCancelsTheShow) {
    popup->show(scene, 10);
    // Three of the nine frames of the slide in. The 27 frames that follow leave ample time for a
    // show report that was not cancelled to turn up in the log.
    driver.step(3);
    popup->close();
    driver.step(kSlideFrames * 3);
    EXPECT_EQ(log, Log{"closed"});  // never reported shown after it began to close
    EXPECT_EQ(popup->getParent(), nullptr);
}

TEST_F(PopupTest, ASecondCloseOrBackDuringTheCloseDoesNothing) {
    popup->closeOnBack = true;
    showAndSettle();
    popup->close();
    driver.step(2);
    popup->close();
    // With closeOnBack set this key would normally close the popup and run the back handler.
    // During a close that is already under way it must do neither, nor mark the popup as closed by
    // Back.
    driver.pressKey(KeyCode::Back);
    driver.step(kSlideFrames + 2);
    EXPECT_EQ(log, (Log{"shown", "closed"}));  // no second close, no back handler
    EXPECT_FALSE(popup->closedByBack);
    EXPECT_EQ(popup->getParent(), nullptr);
}

TEST_F(PopupTest, BackClosesWithCloseOnBackAndRunsTheBackHandlerLast) {
    for (KeyCode key : {KeyCode::Back, KeyCode::Escape, KeyCode::Backspace}) {
        // The same popup is shown again for each key, so the log has to start empty every time.
        log.clear();
        popup->closeOnBack = true;
        showAndSettle();
        driver.pressKey(key);
        driver.step(kSlideFrames + 2);
        EXPECT_EQ(log, (Log{"shown", "closed", "back"})) << static_cast<int>(key);
        EXPECT_TRUE(popup->closedByBack);
        EXPECT_EQ(popup->getParent(), nullptr);
    }
}

TEST_F(PopupTest, BackWithoutCloseOnBackDoesNothingAndDoesNotReachTheScene) {
    showAndSettle();
    driver.pressKey(KeyCode::Back);
    // A key that the popup has no use for is kept from the board too; neither release leaves a
    // "board:key" entry.
    driver.pressKey(KeyCode::A);
    driver.step(kSlideFrames + 2);
    EXPECT_EQ(log, Log{"shown"});
    EXPECT_EQ(popup->getParent(), scene);
    // Closed, the popup no longer stands in the way.
    popup->close();
    driver.step(kSlideFrames + 2);
    driver.pressKey(KeyCode::Back);
    driver.step();
    EXPECT_EQ(log, (Log{"shown", "closed", "board:key"}));
}

TEST_F(PopupTest, TouchesAreSwallowedFromTheFirstFrameOfTheShow) {
    popup->show(scene, 10);
    // Tapped before any frame of the slide has run, while the popup's node is still a whole screen
    // higher up: swallowing touches must not depend on where the popup is at that moment.
    driver.tap({360.0f, 640.0f});
    driver.step();
    driver.step(kSlideFrames + 1);
    driver.tap({10.0f, 10.0f});
    driver.step();
    EXPECT_EQ(log, Log{"shown"});
}

TEST_F(PopupTest, ATouchInsideTheHotRectangleReachesTheBoardBelow) {
    int hotTouches = 0;
    popup->hotRectEnabled = true;
    // The rectangle spans x 100 to 175 and y 200 to 275. The tap at (130, 230) is inside; the one
    // at (300, 230) has a matching y but lies to the right of it, so it is swallowed and not
    // counted.
    popup->hotRect = sugar::Rect(100.0f, 200.0f, 75.0f, 75.0f);
    popup->onHotRectTouched = [&] { ++hotTouches; };
    showAndSettle();
    driver.tap({130.0f, 230.0f});
    driver.step();
    EXPECT_EQ(log, (Log{"shown", "board:touch"}));
    EXPECT_EQ(hotTouches, 1);
    driver.tap({300.0f, 230.0f});
    driver.step();
    EXPECT_EQ(log, (Log{"shown", "board:touch"}));
    EXPECT_EQ(hotTouches, 1);
}

TEST_F(PopupTest, CloseOnTouchClosesOnATouchAnywhere) {
    popup->closeOnTouch = true;
    showAndSettle();
    driver.tap({600.0f, 1200.0f});
    driver.step(kSlideFrames + 2);
    EXPECT_EQ(popup->getParent(), nullptr);
    // Only the "closed" entries are counted: the press and release of a single tap must not report
    // the close twice.
    EXPECT_EQ(std::count(log.begin(), log.end(), "closed"), 1);
}

TEST_F(PopupTest, AutoCloseClosesItsDelayAfterTheShowAnimationEnded) {
    // driver.frames() inside a frame is that frame's index; the frames after it count the delay.
    std::uint64_t shownFrame = 0;
    // The show handler set below replaces the fixture's logging one, so the log ends with "closed"
    // alone. A shownFrame of 0 can mean "not shown yet" because the slide takes nine frames first.
    popup->autoClose = true;
    popup->autoCloseDelay = 2.0f;
    popup->onShowHandler = [&] { shownFrame = driver.frames(); };
    popup->show(scene, 10);
    ASSERT_TRUE(driver.runUntil([&] { return shownFrame != 0; }, 1.0));
    // Two seconds at 60 frames a second. If the popup were shown in frame 10, the loop would stop
    // at frames() == 130 with frame 129 the last one run, 119 after the show; the next step runs
    // the 120th and starts the close.
    const std::uint64_t twoSeconds = 120;
    while (driver.frames() < shownFrame + twoSeconds) driver.step();  // 119 frames after the show
    EXPECT_FALSE(popup->isClosing());
    driver.step();
    EXPECT_TRUE(popup->isClosing());
    driver.step(kSlideFrames + 1);
    EXPECT_EQ(popup->getParent(), nullptr);
    EXPECT_EQ(log, Log{"closed"});
}

TEST_F(PopupTest, PauseParentHoldsTheParentsListenersWhileOpen) {
    popup->pauseParent = true;
    popup->hotRectEnabled = true;
    // Without this the popup would swallow the tap itself, and the test could not tell whether the
    // pause works. The listener belongs to the board, a child of the scene, so the pause has to
    // reach the nodes below the parent too.
    popup->hotRect = sugar::Rect(0.0f, 0.0f, 720.0f, 1280.0f);  // every touch passes the popup
    showAndSettle();
    EXPECT_TRUE(boardTouches->isPaused());
    driver.tap({360.0f, 640.0f});
    driver.step();
    EXPECT_EQ(log, Log{"shown"});
    popup->close();
    driver.step(kSlideFrames + 2);
    EXPECT_FALSE(boardTouches->isPaused());
    driver.tap({360.0f, 640.0f});
    driver.step();
    EXPECT_EQ(log, (Log{"shown", "closed", "board:touch"}));
}

TEST_F(PopupTest, WithoutDefaultActionsItShowsAndHidesAtOnce) {
    auto instant = sugar::makeInit<InstantPopup>();
    ASSERT_TRUE(instant);
    instant->onCloseHandler = [this] { log.push_back("closed"); };
    instant->show(scene, 10);
    // One frame is enough for each step here, where the default slide would need nine. No show
    // handler is set, so showing also has to work without one.
    driver.step();
    instant->close();
    driver.step();
    EXPECT_EQ(instant->getParent(), nullptr);
    EXPECT_EQ(log, Log{"closed"});
}

TEST_F(PopupTest, APopupCanBeShownAgainAfterItClosed) {
    showAndSettle();
    // The refused call must change nothing: the z-order stays 10, and the log at the end holds no
    // extra "shown" for it.
    popup->show(scene, 11);  // refused while it is shown
    EXPECT_EQ(popup->getLocalZOrder(), 10);
    popup->close();
    driver.step(kSlideFrames + 2);
    showAndSettle();
    popup->close();
    driver.step(kSlideFrames + 2);
    EXPECT_EQ(log, (Log{"shown", "closed", "shown", "closed"}));
}

}  // namespace
