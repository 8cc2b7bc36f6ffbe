// The level scene's top bar and intro: the star bar and its stars, the target icons, the labels,
// and the level task dialog that opens the board for play.
#include <gtest/gtest.h>

#include "engine/core/Label.h"
#include "engine/core/LoadingBar.h"
#include "play/GamePauseDialog.h"
#include "play/LevelTaskDialog.h"
#include "play/TargetBar.h"
#include "SceneFixture.h"

namespace {

using scene_test::SceneFixture;

// The places of the top bar's four target boxes as its layout gives them.
std::vector<sugar::Vec2> layoutTargetPlaces() {
    // Places come from a separate copy of the layout because the scene's own target bar moves its
    // boxes. A box that can't be found is skipped rather than reported, so callers check for four
    // places before they index the result.
    std::vector<sugar::Vec2> places;
    sugar::RefPtr<sugar::LayoutNode> layout = sugar::LayoutNode::create("dialog/GameScene.csb");
    if (!layout) return places;
    for (int i = 0; i < 4; ++i) {
        if (sugar::Node* box = sugar::findChildByNameRecursive(layout.get(), "Target" + std::to_string(i + 1)))
            places.push_back(box->getPosition());
    }
    return places;
}

// Each star score ends a segment of its own width: 0 to 26, 26 to 57, 57 to 102. Inside a segment
// the position is linear, so 1500 lies halfway from 1000 to 2000 and gives 26 + 31 / 2 = 41.5.
// Past the last star the bar goes on at the third segment's pace, 45 for 1000 points, so 3500
// gives 124.5, until it stops at 147.
TEST(StarBarTest, PositionAndFillFollowTheThreeSegments) {
    const int stars[3] = {1000, 2000, 3000};
    struct Case {
        int score;
        float position;
    };
    const Case cases[] = {
        {0, 0.0f},     {500, 13.0f},   {1000, 26.0f}, {1500, 41.5f},
        {2000, 57.0f}, {2500, 79.5f},  {3000, 102.0f}, {3500, 124.5f},
        {4000, 147.0f}, {90000, 147.0f},  // the bar ends where it is full
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(TargetBar::getStarBarPosition(c.score, stars), c.position) << "score " << c.score;
        // The fill is half the position plus 9, so an empty bar already shows 9 percent and a full
        // one 147 * 0.5 + 9 = 82.5. The cap of 100 is not reached by these cases.
        EXPECT_FLOAT_EQ(TargetBar::getStarBarPercent(c.score, stars), std::min(100.0f, c.position * 0.5f + 9.0f))
            << "score " << c.score;
    }
}

// Equal star scores make segments of zero length, where a plain interpolation would divide by
// zero. The scores lie below, on, just past and far past the shared value. The finite check
// rejects both infinity and NaN, and a NaN percent would fail the comparison with 100 too.
TEST(StarBarTest, EqualOrZeroStarScoresNeverDivideByZero) {
    const int zero[3] = {0, 0, 0};
    const int same[3] = {500, 500, 500};
    for (int score : {0, 1, 500, 501, 100000}) {
        EXPECT_TRUE(std::isfinite(TargetBar::getStarBarPosition(score, zero))) << score;
        EXPECT_TRUE(std::isfinite(TargetBar::getStarBarPosition(score, same))) << score;
        EXPECT_LE(TargetBar::getStarBarPercent(score, same), 100.0f) << score;
    }
}

TEST_F(SceneFixture, TheIntroShowsTheLevelTaskThenOpensTheBoard) {
    ASSERT_TRUE(openScene("open_board.txt"));
    ASSERT_TRUE(runUntil([this] { return popup<LevelTaskDialog>() != nullptr; }));
    EXPECT_EQ(popup<LevelTaskDialog>()->getShownTargets(), 1);
    // While the task dialog is up the board must refuse moves; it takes input only after the intro
    // has run its course and the dialog is gone.
    EXPECT_FALSE(scene()->getBoardLayer()->isWaitingForInput());
    ASSERT_TRUE(waitForPlay());
    EXPECT_EQ(popup<LevelTaskDialog>(), nullptr);
    EXPECT_FALSE(GameState::_isPaused);
}

TEST_F(SceneFixture, TheBoardLiesBetweenTheBackgroundAndTheBars) {
    ASSERT_TRUE(openScene("open_board.txt"));
    GamePlayScene* s = scene();
    sugar::Node* bg = s->getChildByName("bg");
    ASSERT_NE(bg, nullptr);
    // Local z orders only rank children of the same parent, so each comparison here first makes
    // sure that both nodes hang directly from the scene.
    ASSERT_EQ(s->getBoardLayer()->getParent(), s);
    EXPECT_LT(bg->getLocalZOrder(), s->getBoardLayer()->getLocalZOrder());
    sugar::Node* layout = s->getRootLayout();
    EXPECT_EQ(layout->getParent(), s);
    EXPECT_LT(s->getBoardLayer()->getLocalZOrder(), layout->getLocalZOrder());
    // Each bar sits in the wrapper that anchors it, above the board too.
    for (const char* name : {"top_bar", "bottom_bar"}) {
        sugar::Node* bar = sugar::findChildByNameRecursive(s, name);
        ASSERT_NE(bar, nullptr) << name;
        sugar::Node* wrapper = bar->getParent();
        // One bar sits a level deeper than the other, so the walk goes up one more parent when
        // needed. The check after it fails if the nesting grows any deeper.
        if (wrapper->getParent() != s) wrapper = wrapper->getParent();  // the booster bar's holder
        EXPECT_EQ(wrapper->getParent(), s) << name;
        EXPECT_LT(s->getBoardLayer()->getLocalZOrder(), wrapper->getLocalZOrder()) << name;
    }
}

// The corners of a node's content in real pixels of a screen of the given size.
struct PixelBox {
    float left, bottom, right, top;
};
// World coordinates are in design units, and the design area is stretched over the window
// separately on each axis. Scaling x and y by their own factors shows the distortion a player
// would see: at 360x780 the factors are 0.5 and about 0.61, so a node that isn't corrected comes
// out about 1.22 times too tall.
PixelBox pixelBox(const sugar::Node* node, float screenWidth, float screenHeight) {
    const sugar::Size size = node->getContentSize();
    const sugar::Vec2 a = node->convertToWorldSpace({0.0f, 0.0f});
    const sugar::Vec2 b = node->convertToWorldSpace({size.width, size.height});
    const float sx = screenWidth / sugar::Director::DESIGN_WIDTH, sy = screenHeight / sugar::Director::DESIGN_HEIGHT;
    return {a.x * sx, a.y * sy, b.x * sx, b.y * sy};
}

// On a screen taller than 9:16 (and on one wider) the bars keep their shape and stay on the top
// and bottom edges, and their buttons still take a finger's tap; at 9:16 nothing moves.
TEST_F(SceneFixture, TheBarsKeepTheirShapeOnTheScreenEdgesOfAnyWindow) {
    struct Screen {
        float width, height;
    };
    // The sizes cover two screens taller than 9:16, one of exactly 9:16 (450x800) and one wider
    // (600x800).
    for (const Screen screen : {Screen{360, 780}, Screen{450, 800}, Screen{1080, 2340}, Screen{600, 800}}) {
        SCOPED_TRACE(std::to_string(int(screen.width)) + "x" + std::to_string(int(screen.height)));
        ASSERT_TRUE(readLevel("open_board.txt"));
        driver = std::make_unique<sugar::HeadlessDriver>();
        // The window size has to be set and the scaling values reset before the scene is created,
        // so that its bars are laid out for this window and not for the one of the pass before.
        driver->director().setFrameSize(sugar::Size(screen.width, screen.height));
        pro::ScaledLayer::resetValues();
        driver->runScene(GamePlayScene::createScene(&level));
        ASSERT_NE(scene(), nullptr);
        // The smaller ratio lets the whole design fit. At 600x800 the ratios are 0.833 and 0.625,
        // so a unit is 0.625 pixels: the top panel is 450 wide and 112.5 high, centred on x = 300,
        // and the gear's centre lies at 300 + 181.25 = 481.25, 50 above the bottom.
        const float unit = std::min(screen.width / 720.0f, screen.height / 1280.0f);  // real pixels a design unit

        const PixelBox top = pixelBox(sugar::findChildByNameRecursive(scene(), "bar_bg"), screen.width, screen.height);
        EXPECT_NEAR(top.top, screen.height, 1.0f) << "the top bar's panel ends at the top edge";
        EXPECT_NEAR((top.left + top.right) / 2.0f, screen.width / 2.0f, 1.0f);
        EXPECT_NEAR(top.top - top.bottom, 180.0f * unit, 1.0f) << "and keeps its shape";
        EXPECT_NEAR(top.right - top.left, 720.0f * unit, 1.0f);
        const PixelBox level =
            pixelBox(sugar::findChildByNameRecursive(scene(), "lbl_level"), screen.width, screen.height);
        // Height over width in real pixels must equal the same ratio of the label's own content
        // size; stretching on one axis alone would change it.
        EXPECT_NEAR((level.top - level.bottom) / (level.right - level.left),
                    sugar::findChildByNameRecursive(scene(), "lbl_level")->getContentSize().height /
                        sugar::findChildByNameRecursive(scene(), "lbl_level")->getContentSize().width,
                    0.01f)
            << "the level's label keeps its shape";
        const PixelBox gear =
            pixelBox(sugar::findChildByNameRecursive(scene(), "btn_setting"), screen.width, screen.height);
        EXPECT_NEAR(gear.top - gear.bottom, gear.right - gear.left, 1.0f) << "the gear stays round";
        // The gear's centre keeps its design distance from the bottom edge (10 + 70 units) and
        // from the middle of the screen (290 units).
        EXPECT_NEAR((gear.top + gear.bottom) / 2.0f, 80.0f * unit, 1.5f);
        EXPECT_NEAR((gear.left + gear.right) / 2.0f, screen.width / 2.0f + 290.0f * unit, 1.5f);

        ASSERT_TRUE(waitForPlay());
        ASSERT_TRUE(tapNode(scene(), "btn_setting"));
        EXPECT_TRUE(runUntil([this] { return popup<GamePauseDialog>() != nullptr; }, 2.0)) << "the gear takes a tap";
        // The pass ends with the pause dialog still open, so the driver and its scene are torn
        // down before the candy pools and the flags are cleared for the next window.
        driver.reset();
        test_support::drainCandyPools();
        clearFlags();
    }
    // The last window was 600x800, and its scaling values must not carry over into tests that run
    // later.
    pro::ScaledLayer::resetValues();
}

TEST_F(SceneFixture, TheTopBarShowsLevelMovesAndAnEmptyScore) {
    ASSERT_TRUE(openScene("open_board.txt", 12));
    sugar::Node* bar = scene()->getTargetBar().getNode();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(sugar::findChildByNameRecursive<sugar::Label>(bar, "lbl_level")->getString(), "Level 12");
    EXPECT_EQ(sugar::findChildByNameRecursive<sugar::Label>(bar, "lbl_move")->getString(), "10");
    EXPECT_EQ(sugar::findChildByNameRecursive<sugar::Label>(bar, "lbl_score")->getString(), "");
    // The label is read with no frame stepped in between, so the change to the level must reach
    // the bar at once: 10 + 3 gives 13. The score below works the same way, and its label stays
    // blank until points come in.
    level.incRemainMove(3);
    EXPECT_EQ(sugar::findChildByNameRecursive<sugar::Label>(bar, "lbl_move")->getString(), "13");
    level.addScore(12345);
    EXPECT_EQ(sugar::findChildByNameRecursive<sugar::Label>(bar, "lbl_score")->getString(), "12,345");
}

TEST_F(SceneFixture, TheFirstStarComesOnePointAfterItsScore) {
    ASSERT_TRUE(openScene("open_board.txt"));
    TargetBar& bar = scene()->getTargetBar();
    auto* fill = sugar::findChildByNameRecursive<sugar::LoadingBar>(bar.getNode(), "sprite");
    ASSERT_NE(fill, nullptr);
    // Exactly on the first star's score the bar stands at position 26, which is 26 * 0.5 + 9 = 22
    // percent, but the star needs a score strictly above its mark.
    level.addScore(level.starScores[0]);
    EXPECT_FLOAT_EQ(fill->getPercent(), 22.0f);
    EXPECT_EQ(bar.getStarsShown(), 0);
    EXPECT_FALSE(sugar::findChildByNameRecursive(bar.getNode(), "star_done1")->isVisible());
    level.addScore(1);
    EXPECT_EQ(bar.getStarsShown(), 1);
    EXPECT_TRUE(sugar::findChildByNameRecursive(bar.getNode(), "star_done1")->isVisible());
    // The earned star flies onto its empty place and settles there smaller.
    driver->step(180);
    sugar::Node* done = sugar::findChildByNameRecursive(bar.getNode(), "star_done1");
    sugar::Node* undone = sugar::findChildByNameRecursive(bar.getNode(), "star_undone1");
    EXPECT_FLOAT_EQ(done->getPositionX(), undone->getPositionX());
    EXPECT_FLOAT_EQ(done->getPositionY(), undone->getPositionY());
    EXPECT_FLOAT_EQ(done->getScale(), 0.7f);
    EXPECT_FLOAT_EQ(done->getRotation(), 0.0f);
    // One jump past all three scores earns the other two, each once.
    level.addScore(level.starScores[2]);
    // The total is now the first star's score plus one plus the third's, which is past every mark,
    // so a single call has to award both missing stars. The extra point after it must not award
    // one again.
    EXPECT_EQ(bar.getStarsShown(), 3);
    level.addScore(1);
    EXPECT_EQ(bar.getStarsShown(), 3);
}

// Three targets keep a whole place between them, each halfway toward the next place.
TEST_F(SceneFixture, ThreeTargetsCloseUpAPlaceApart) {
    ASSERT_TRUE(readLevel("three_targets.txt"));
    const std::vector<sugar::Vec2> places = layoutTargetPlaces();
    ASSERT_EQ(places.size(), 4u);
    driver = std::make_unique<sugar::HeadlessDriver>();
    driver->runScene(GamePlayScene::createScene(&level));
    ASSERT_NE(scene(), nullptr);
    TargetBar& bar = scene()->getTargetBar();
    ASSERT_EQ(bar.getTargetCount(), 3);
    for (int i = 0; i < 3; ++i) {
        // Box i goes to the midpoint of places i and i + 1, so three boxes use up all four places,
        // and the last read is places[3].
        EXPECT_FLOAT_EQ(bar.getItem(i)->getRoot()->getPositionX(), (places[i].x + places[i + 1].x) * 0.5f) << i;
    }
    EXPECT_FALSE(sugar::findChildByNameRecursive(bar.getNode(), "Target4")->isVisible());
}

TEST_F(SceneFixture, TwoTargetsCloseUpAndShowTheirIcons1Point3TimesLarger) {
    ASSERT_TRUE(readLevel("two_targets.txt"));
    const std::vector<sugar::Vec2> places = layoutTargetPlaces();
    ASSERT_EQ(places.size(), 4u);
    sugar::RefPtr<sugar::LayoutNode> layout = sugar::LayoutNode::create("dialog/GameScene.csb");
    // The base scale is read from an untouched copy of the layout, since the scene enlarges the
    // icons in its own.
    const float iconScale =
        sugar::findChildByNameRecursive(sugar::findChildByNameRecursive(layout.get(), "Target4"), "centerCandy")->getScale();
    driver = std::make_unique<sugar::HeadlessDriver>();
    driver->runScene(GamePlayScene::createScene(&level));
    ASSERT_NE(scene(), nullptr);
    TargetBar& bar = scene()->getTargetBar();
    ASSERT_EQ(bar.getTargetCount(), 2);
    for (int i = 0; i < 2; ++i) {
        TargetItem* item = bar.getItem(i);
        EXPECT_FLOAT_EQ(item->getIcon()->getScale(), iconScale * 1.3f) << i;
        // The same midpoint rule as with three targets applies, so the two boxes take the middles
        // of places 1-2 and 2-3.
        EXPECT_FLOAT_EQ(item->getRoot()->getPositionX(), (places[i].x + places[i + 1].x) * 0.5f) << i;
        EXPECT_TRUE(item->getRoot()->isVisible());
    }
    sugar::Node* root = bar.getNode();
    EXPECT_FALSE(sugar::findChildByNameRecursive(root, "Target3")->isVisible());
    EXPECT_FALSE(sugar::findChildByNameRecursive(root, "Target4")->isVisible());
    EXPECT_EQ(sugar::findChildByNameRecursive<sugar::Label>(bar.getItem(1)->getRoot(), "lbl_count")->getString(), "30");
}

TEST_F(SceneFixture, ATargetDoneShowsItsTick) {
    ASSERT_TRUE(openScene("open_board.txt"));
    TargetItem* item = scene()->getTargetBar().getItem(0);
    ASSERT_NE(item, nullptr);
    sugar::Node* root = item->getRoot();
    // The second argument is what is still to be collected: with 1 left the count shows, and at 0
    // the tick replaces it.
    scene()->getTargetBar().updateTarget(0, 1);
    EXPECT_TRUE(sugar::findChildByNameRecursive(root, "lbl_count")->isVisible());
    EXPECT_FALSE(sugar::findChildByNameRecursive(root, "mark_done")->isVisible());
    scene()->getTargetBar().updateTarget(0, 0);
    EXPECT_FALSE(sugar::findChildByNameRecursive(root, "lbl_count")->isVisible());
    EXPECT_TRUE(sugar::findChildByNameRecursive(root, "mark_done")->isVisible());
    // An index the bar does not have changes nothing.
    scene()->getTargetBar().updateTarget(3, 5);
    scene()->getTargetBar().updateTarget(-1, 5);
    EXPECT_TRUE(sugar::findChildByNameRecursive(root, "mark_done")->isVisible());
}

TEST_F(SceneFixture, TheSixthAttemptAtTheNewestLevelIsNormalAndLaterOnesEase) {
    ASSERT_TRUE(readLevel("open_board.txt", 1));
    ASSERT_EQ(data().getTopLevel(), 1);
    // The starting weights are saved before any scene exists, because all the attempts below share
    // one level object and a change made by one would stay for the next.
    const int weights[2] = {level.colorWeights[0], level.colorWeights[1]};
    driver = std::make_unique<sugar::HeadlessDriver>();
    // Creating the scene is what counts as an attempt. It counts here because the level played, 1,
    // is also the top level.
    for (int attempt = 1; attempt <= 6; ++attempt) driver->runScene(GamePlayScene::createScene(&level));
    EXPECT_EQ(data().topLevelRetryCount, 6);
    EXPECT_EQ(level.colorWeights[0], weights[0]);
    EXPECT_EQ(level.colorWeights[1], weights[1]);
    // From the retry count above seven on every attempt passes the count to the level's relief,
    // which begins to change the colour table once the count reaches its own threshold.
    bool eased = false;
    for (int attempt = 7; attempt <= Level::kMinReliefFailures; ++attempt) {
        driver->runScene(GamePlayScene::createScene(&level));
        if (attempt <= 7) {
            EXPECT_EQ(level.colorWeights[0], weights[0]) << attempt;
        }
    }
    // Each colour is compared with the first one's starting weight, so this check needs a level
    // whose colours start with equal weights.
    for (int j = 0; j < level.colorCount; ++j) eased |= level.colorWeights[j] != weights[0];
    EXPECT_EQ(data().topLevelRetryCount, Level::kMinReliefFailures);
    EXPECT_TRUE(eased);
}

TEST_F(SceneFixture, AttemptsAtAnOlderLevelAreNotCounted) {
    // With the top level at 5, playing level 2 leaves the retry count at zero, yet the start of
    // the level is still logged once.
    data().setTopLevel(5);
    ASSERT_TRUE(openScene("open_board.txt", 2));
    EXPECT_EQ(data().topLevelRetryCount, 0);
    EXPECT_EQ(host->callsTo("sendLevelLog").size(), 1u);
}

}  // namespace
