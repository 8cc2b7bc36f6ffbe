// Layout files: logical names resolve to our JSON files, the tree keeps names, types, placement
// and custom properties, nested layouts bring their own tree and timeline, and every bad or
// missing file gives null with a message naming the place, never a crash.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "DisplayTestSupport.h"
#include "engine/core/Display.h"

using namespace sugar;
using sugar::testing::DisplayFixture;

namespace {

using LayoutLoadingTest = DisplayFixture;

// Loads layouts by logical name and checks the tree that comes out, the cache behind it and the
// message left by a failure. A name is resolved to a JSON file, the file is parsed into
// LayoutData, and each create builds new nodes from that shared data. Results are remembered,
// misses included, so a test that changes files on disk has to clear the cache before it can see
// them. LayoutNode::getLastError gives the reason after a failure and is empty after a success.
TEST(LayoutAssetResolverTest, LogicalNamesMapToOurFiles) {
    struct Case {
        std::string logical, layout, atlas, particle;
    };
    const std::vector<Case> cases = {
        {"dialog/GameScene.csb", "layout/dialog/GameScene.json", "", ""},
        {"effect/drop3.csb", "layout/effect/drop3.json", "", ""},
        {"images/plist/img_candy.plist", "", "atlas/images/plist/img_candy.json",
         "particle/images/plist/img_candy.json"},
        {"layout/own/file.json", "layout/own/file.json", "layout/own/file.json", "layout/own/file.json"},
        {".csb", "", "", ""},
        {"../dialog/GameScene.csb", "", "", ""},
        {"/abs/GameScene.csb", "", "", ""},
        {"dialog/GameScene.png", "", "", ""},
        {"", "", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AssetResolver::layoutFile(c.logical), c.layout) << c.logical;
        EXPECT_EQ(AssetResolver::atlasFile(c.logical), c.atlas) << c.logical;
        EXPECT_EQ(AssetResolver::particleFile(c.logical), c.particle) << c.logical;
    }
}

TEST_F(LayoutLoadingTest, TreeKeepsNamesTypesPlacementAndCustomProperties) {
    RefPtr<LayoutNode> dialog = LayoutNode::create("dialog/TestDialog.csb");
    // Stops the test on failure, because the lines below use the pointer; the loader's reason is
    // printed with it.
    ASSERT_TRUE(dialog) << LayoutNode::getLastError();
    EXPECT_EQ(dialog->getLayoutName(), "dialog/TestDialog.csb");
    EXPECT_EQ(dialog->getName(), "dialog");
    EXPECT_EQ(dialog->getContentSize(), Size(720, 1280));
    EXPECT_EQ(dialog->getAnchorPoint(), Vec2(0, 0));

    // z orders the children: the mask (z -10) comes first.
    ASSERT_EQ(dialog->getChildrenCount(), 3u);
    // The cast checks the type as well: a child built as another node class would give null.
    auto* mask = dynamic_cast<LayerColor*>(dialog->getChildren()[0]);
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->getColor4B(), Color4B(0, 0, 0, 180));
    EXPECT_EQ(mask->getLocalZOrder(), -10);

    Node* panel = dialog->getChildByName("panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getPosition(), Vec2(360, 640));
    EXPECT_FLOAT_EQ(panel->getScaleX(), 0.9f);
    EXPECT_FLOAT_EQ(panel->getScaleY(), 0.9f);
    ASSERT_NE(ExtensionData::getFrom(panel), nullptr);
    EXPECT_EQ(ExtensionData::getFrom(panel)->getCustomProperty(), "idle_cat");
    // A node without a custom property has no ExtensionData at all, so callers must expect null
    // from getFrom.
    EXPECT_EQ(ExtensionData::getFrom(dialog), nullptr);

    // The pointer is borrowed from the tree and stays valid only while dialog holds it. A node
    // with the right name but another type would give null here.
    auto* title = findChildByNameRecursive<Label>(dialog, "lbl_title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getString(), "Level 12");
    EXPECT_EQ(title->getFontKind(), Label::FontKind::Bitmap);
    EXPECT_EQ(title->getFontName(), "Font/fnt_common.fnt");
    EXPECT_EQ(title->getHorizontalAlignment(), TextHAlignment::Center);

    auto* close = findChildByNameRecursive<Button>(dialog, "btn_close");
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->getNormalFrame(), "test/btn_close.png");
    EXPECT_EQ(close->getPressedFrame(), "test/btn_close_on.png");
    EXPECT_EQ(close->getTag(), 7);
    EXPECT_TRUE(close->isEnabled());
    // The search starts at the button because "label" occurs several times in this layout.
    auto* closeLabel = findChildByNameRecursive<Label>(close, "label");
    ASSERT_NE(closeLabel, nullptr);
    EXPECT_EQ(closeLabel->getFontKind(), Label::FontKind::TrueType);
    EXPECT_FLOAT_EQ(closeLabel->getFontSize(), 28.0f);

    auto* buy = findChildByNameRecursive<Button>(dialog, "btn_buy");
    ASSERT_NE(buy, nullptr);
    EXPECT_FALSE(buy->isEnabled());
    EXPECT_EQ(buy->getTitleText(), "$0.99");

    auto* music = findChildByNameRecursive<CheckBox>(dialog, "chk_music");
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->isSelected());

    auto* progress = findChildByNameRecursive<LoadingBar>(dialog, "progress");
    ASSERT_NE(progress, nullptr);
    EXPECT_FLOAT_EQ(progress->getPercent(), 40.0f);
    EXPECT_EQ(progress->getDirection(), LoadingBar::Direction::Right);

    // A scroll view's children live in its scrolled container.
    auto* list = findChildByNameRecursive<ScrollView>(dialog, "list");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getContentSize(), Size(400, 300));
    // The container is 900 high in a view of 300, so the two sizes have to be kept apart.
    EXPECT_EQ(list->getInnerContainerSize(), Size(400, 900));
    Node* row = findChildByNameRecursive(list, "row0");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->getParent(), list->getInnerContainer());

    // Looks at direct children only, so this is the label under the root and not one of those
    // inside the buttons.
    Node* hidden = dialog->getChildByName("label");
    ASSERT_NE(hidden, nullptr);
    EXPECT_FALSE(hidden->isVisible());
    EXPECT_EQ(hidden->getOpacity(), 128);
    EXPECT_EQ(hidden->getColor(), Color3B(255, 0, 0));
    EXPECT_FLOAT_EQ(hidden->getRotation(), 45.0f);
}

TEST_F(LayoutLoadingTest, FindChildByNameRecursivePrefersDirectChildThenSearchesInOrder) {
    RefPtr<LayoutNode> dialog = LayoutNode::create("dialog/TestDialog.csb");
    ASSERT_TRUE(dialog);
    // "label" exists deep inside btn_close and btn_buy, and directly under the root: the
    // direct child wins.
    EXPECT_EQ(findChildByNameRecursive(dialog, "label"), dialog->getChildByName("label"));
    // Below the panel the first button in order owns the first "label".
    Node* panel = dialog->getChildByName("panel");
    // The panel has no direct child of that name, so the search goes down into its children, and
    // btn_close comes before btn_buy.
    EXPECT_EQ(findChildByNameRecursive(panel, "label")->getParent()->getName(), "btn_close");
    EXPECT_EQ(findChildByNameRecursive(dialog, "nothing"), nullptr);
    // A null start gives null, so a failed lookup can be passed straight into another one.
    EXPECT_EQ(findChildByNameRecursive(nullptr, "label"), nullptr);
}

TEST_F(LayoutLoadingTest, NestedLayoutTakesTheEntrysPlacementAndPlaysItsOwnTimeline) {
    RefPtr<LayoutNode> dialog = LayoutNode::create("dialog/TestDialog.csb");
    ASSERT_TRUE(dialog);
    // A nested layout is a LayoutNode of its own inside the outer tree, with its own name and
    // timeline.
    auto* character = findChildByNameRecursive<LayoutNode>(dialog, "character");
    ASSERT_NE(character, nullptr);
    EXPECT_EQ(character->getLayoutName(), "effect/test_piece.csb");
    EXPECT_EQ(character->getPosition(), Vec2(10, 20));
    EXPECT_EQ(character->getContentSize(), Size(75, 75));
    EXPECT_EQ(ExtensionData::getFrom(character)->getCustomProperty(), "hengxiao");
    ASSERT_NE(character->getChildByName("candy"), nullptr);
    // Nothing here calls play: the nested timeline must be running as soon as the outer layout is
    // built.
    EXPECT_TRUE(character->getTimeline()->isPlaying());
    EXPECT_TRUE(character->getTimeline()->isLooping());
    EXPECT_EQ(character->getTimeline()->getStartFrame(), 30);
    // The timeline acts on the nested node and not on the outer dialog.
    EXPECT_EQ(character->getTimeline()->getTarget(), character);
}

TEST_F(LayoutLoadingTest, EveryBuildIsAFreshTreeFromTheCachedFile) {
    RefPtr<LayoutNode> a = LayoutNode::create("dialog/TestDialog.csb");
    RefPtr<LayoutNode> b = LayoutNode::create("dialog/TestDialog.csb");
    ASSERT_TRUE(a && b);
    EXPECT_NE(a->getChildByName("panel"), b->getChildByName("panel"));
    // Compares the pointers: both calls must return the same LayoutData object, not two equal
    // copies. This sharing is why the data is handed out as const.
    EXPECT_EQ(LayoutNode::loadData("dialog/TestDialog.csb"), LayoutNode::loadData("dialog/TestDialog.csb"));
}

// Each thread keeps its own copy of the layouts it used, over one shared cache that reads each
// file once (a miss included). A clear reaches every thread's copy, even one that lives on.
TEST_F(LayoutLoadingTest, AClearReachesTheLayoutsEveryThreadKept) {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / ("match3-layout-threads-" + std::to_string(::getpid()));
    fs::create_directories(root / "layout" / "dialog");
    FileUtils::getInstance().setAssetRoot(root.string());
    // Follows the change of root so that nothing remembered from the old one can answer.
    LayoutNode::clearCache();
    const std::string name = "dialog/Late.csb";

    // The promises fix the order between the threads: first look, then the file and the clear,
    // then the second look. Without them the other thread might look before or after the wrong
    // step.
    std::promise<bool> firstLook, secondLook;
    std::promise<void> lookAgain;
    std::thread other([&] {
        firstLook.set_value(LayoutNode::loadData(name) != nullptr);
        // Keeps the thread alive across the clear, so its own copy of the miss is still there when
        // it looks again.
        lookAgain.get_future().wait();
        std::shared_ptr<const LayoutData> data = LayoutNode::loadData(name);
        // Tests the pointer first, so a failed load is reported as false instead of being
        // dereferenced.
        secondLook.set_value(data && data->root.name == "late");
    });
    // Waits for the other thread's miss. The file must not be written before that, or the first
    // look would find it.
    EXPECT_FALSE(firstLook.get_future().get()) << "no file yet";
    // The temporary stream closes at the end of this statement, so the whole text is on disk
    // before the next load.
    std::ofstream(root / "layout" / "dialog" / "Late.json") << R"({ "root": { "name": "late" } })";
    // The file exists by now and this thread has not asked for it before, so the null can only
    // come from the shared cache.
    EXPECT_EQ(LayoutNode::loadData(name), nullptr) << "the other thread's miss is remembered for all";
    LayoutNode::clearCache();
    std::shared_ptr<const LayoutData> here = LayoutNode::loadData(name);
    ASSERT_NE(here, nullptr) << LayoutNode::getLastError();
    EXPECT_EQ(here->root.name, "late");
    // Released only after the clear; any earlier and the thread could rightly still answer with
    // its remembered miss.
    lookAgain.set_value();
    EXPECT_TRUE(secondLook.get_future().get()) << "the thread that kept the miss sees the file after the clear";
    other.join();
    fs::remove_all(root);
}

// Effects build layouts all the time: each list of children is sized to the file's count at
// once, and a child added later still goes in z order.
void expectChildListsSizedOnce(const Node* node) {
    if (node->getChildrenCount() == 0) return;
    // The traces stack up with the recursion, so a failure shows the names from the root down to
    // the node.
    SCOPED_TRACE(node->getName());
    EXPECT_EQ(node->getChildren().capacity(), node->getChildrenCount());
    for (const Node* child : node->getChildren()) expectChildListsSizedOnce(child);
}

TEST_F(LayoutLoadingTest, ChildListsAreSizedToTheFileAndStillTakeNewChildrenInOrder) {
    RefPtr<LayoutNode> dialog = LayoutNode::create("dialog/TestDialog.csb");
    ASSERT_TRUE(dialog) << LayoutNode::getLastError();
    ASSERT_GE(dialog->getChildrenCount(), 3u);
    expectChildListsSizedOnce(dialog.get());

    // Plain copies of the pointers, taken before the insertion because a full list has to
    // reallocate to take one more. The dialog keeps the nodes alive.
    std::vector<const Node*> before(dialog->getChildren().begin(), dialog->getChildren().end());
    RefPtr<Node> front = Node::create();
    // Below the mask's z of -10, so the new child must land in front of the others instead of at
    // the end.
    ASSERT_TRUE(dialog->addChild(front, -100));
    ASSERT_EQ(dialog->getChildrenCount(), before.size() + 1);
    EXPECT_EQ(dialog->getChildren()[0], front.get());
    // The old children move up by one place and keep their order among themselves.
    for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(dialog->getChildren()[i + 1], before[i]);
}

TEST_F(LayoutLoadingTest, BadOrMissingFilesGiveNullAndSayWhere) {
    struct Case {
        std::string name;
        std::string expectedInError;
    };
    // Each text is only a part of the expected message. The cases run from refused names through
    // broken JSON, wrong types and ranges to faulty timelines and nesting, where paths such as
    // root.children[1].opacity point at the exact entry. Two depth limits are covered: 64 levels
    // of nodes within a file, and 16 for layouts nested in one another, which is what ends a
    // layout that contains itself.
    const std::vector<Case> cases = {
        {"bad/does_not_exist.csb", "layout/bad/does_not_exist.json: cannot be read"},
        {"../fixtures/TestDialog.csb", "is not a layout name"},
        {"dialog/TestDialog.png", "is not a layout name"},
        {"", "is not a layout name"},
        {"bad/not_json.csb", "bad JSON"},
        {"bad/top_array.csb", "layout: expected an object"},
        {"bad/no_root.csb", "layout.root: missing"},
        {"bad/root_not_object.csb", "layout.root: expected an object"},
        {"bad/root_is_sprite.csb", "root.type"},
        {"bad/unknown_type.csb", "root.children[0].type: \"slider\" is not one of"},
        {"bad/opacity_text.csb", "root.children[1].opacity: expected an integer"},
        {"bad/opacity_range.csb", "root.opacity: out of range"},
        {"bad/position_short.csb", "root.position: expected an array of 2 numbers"},
        {"bad/children_object.csb", "root.children: expected an array"},
        {"bad/animation_backwards.csb", "timeline.animations[0].end: ends before it starts"},
        {"bad/animation_twice.csb", "timeline.animations[1].name: \"a\" is named twice"},
        {"bad/animation_past_duration.csb", "timeline.animations[0].end: lies past the duration"},
        {"bad/track_no_keys.csb", "timeline.tracks[0].keys"},
        {"bad/track_bad_value.csb", "timeline.tracks[0].keys[0].value: expected true or false"},
        {"bad/track_bad_ease.csb", "\"wobble\" is not one of"},
        {"bad/frame_negative.csb", "keys[0].frame: out of range"},
        {"bad/too_deep.csb", "nested deeper than 64 levels"},
        {"bad/self_nested.csb", "nested deeper than 16"},
        {"bad/missing_nested.csb",
         "nested layout \"bad/nothing_here.csb\": layout/bad/nothing_here.json: cannot be read"},
        {"bad/nested_no_animation.csb",
         "layout/bad/nested_no_animation.json: root.children[0]: nested layout \"effect/test_piece.csb\" has no "
         "animation \"dance\""},
        {"bad/missing_particle.csb",
         "layout/bad/missing_particle.json: root.children[0]: particle \"effect/particle/nothing_here.plist\""},
        {"bad/deep_missing_particle.csb",
         "layout/bad/deep_missing_particle.json: root.children[1].children[1].children[0]: particle "
         "\"effect/particle/nothing_here.plist\""},
    };
    // The second round answers from the remembered failures, with the same reasons.
    for (int round = 0; round < 2; ++round) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (round == 0 ? "" : ", asked again"));
            // Must come directly before the check of the message, since getLastError speaks for
            // the latest load.
            EXPECT_FALSE(LayoutNode::create(c.name));
            EXPECT_NE(LayoutNode::getLastError().find(c.expectedInError), std::string::npos)
                << LayoutNode::getLastError();
        }
    }
    // Failures are not cached as successes, and a good file still loads after them.
    EXPECT_FALSE(LayoutNode::createTimeline("bad/not_json.csb"));
    // A success has to wipe the message of the failure just before it, which the next line checks.
    EXPECT_TRUE(LayoutNode::create("dialog/TestDialog.csb"));
    EXPECT_TRUE(LayoutNode::getLastError().empty());
}

TEST_F(LayoutLoadingTest, ParserRefusesEveryTruncationOfAGoodFile) {
    // A cut-off file is the likeliest damage; the sanitizer build turns any stray read here
    // into a failure.
    const std::string text = *FileUtils::getInstance().readAssetText("layout/dialog/TestDialog.json");
    // Cuts at every fifth position and drops at least three characters each time: a text of 100 is
    // cut at 0, 5 and so on up to 95. Losing only the last one or two might take no more than a
    // line end and leave a complete document.
    for (std::size_t cut = 0; cut + 2 < text.size(); cut += 5) {
        // Fresh for each cut, so an error left over from the previous one cannot satisfy the
        // check.
        LayoutData data;
        std::string error;
        EXPECT_FALSE(parseLayout(text.substr(0, cut), data, error)) << "cut at " << cut;
        EXPECT_FALSE(error.empty());
    }
    LayoutData whole;
    std::string error;
    // The uncut text must parse, which shows that the refusals above are due to the cuts.
    EXPECT_TRUE(parseLayout(text, whole, error)) << error;
}

}  // namespace
