// Every asset name the game can ask for exists: the piece vocabulary (every type, colour and
// variant through getCandySpriteFrameName), the target and booster pictures, the cell
// decorations, every asset literal in the game's sources (format patterns expanded over the
// values the code formats them with), and everything the generated layouts name in turn.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "AssetTestSupport.h"
#include "engine/core/Scene.h"
#include "engine/headless/HeadlessDriver.h"
#include "board/BoosterPictures.h"
#include "board/CellDecorationFrames.h"
#include "level/CandySpriteFrameName.h"
#include "level/TargetPicture.h"

namespace {

namespace fs = std::filesystem;
using asset_test::endsWith;
using asset_test::GeneratedAssets;

// The variants a level or the rules give each type (the `extra` of the kind). Types missing
// here carry extra 0 only.
struct VariantRange {
    CandyType type;
    // Both ends are included: {1, 3} stands for the extras 1, 2 and 3.
    int first, last;
};
// A type whose extras do not start at 0, such as BEAR with 1 to 3, is not asked for extra 0 at
// all. Give a type one row: pieceAssetNames does not stop at the first match, so a later row would
// replace an earlier one. A new type with variants needs a row here, or the tests see its extra 0
// alone.
const VariantRange kVariants[] = {
    {CandyType::DROP, 1, 2},        {CandyType::WOODEN_BOX, 0, 9}, {CandyType::CROWN, 0, 1},
    {CandyType::LETTER, 0, 9},      {CandyType::BEAR, 1, 3},       {CandyType::BUTTON, 0, 4},
    {CandyType::GROUND, 0, 7},      {CandyType::JELLY, 1, 3},      {CandyType::ICE_COOKIE, 1, 3},
    {CandyType::FROZEN, 1, 3},      {CandyType::TIED, 1, 3},       {CandyType::CHAINED, 1, 1},
    {CandyType::TIMEBOMB, 0, 20},   {CandyType::VAULT, 0, 1},      {CandyType::BIGCUP, 0, 1},
    {CandyType::BOOKSHELF, 0, 1},   {CandyType::UMBRELLA, 0, 1},
};

// The colour numbers to ask for with one type. JAR is tested first because it takes 0 as well as
// the six colours; BOOK is named next to needsCandyColor so that it gets the six colours whatever
// that function says. The remaining types are asked for colour 0 alone.
std::vector<int> colorsOf(CandyType type) {
    if (type == CandyType::JAR) return {0, 1, 2, 3, 4, 5, 6};  // a jar may stay colourless
    if (needsCandyColor(type) || type == CandyType::BOOK) return {1, 2, 3, 4, 5, 6};
    return {0};
}

// Collects names by asking getCandySpriteFrameName for the product of type, colour and extra. A
// type with six colours and extras 1 to 3 is asked 18 times, and kinds that share a picture merge
// in the set.
std::set<std::string> pieceAssetNames() {
    std::set<std::string> names;
    // Starts at 1, so the type with value 0 is not asked for a picture.
    for (int t = 1; t < kCandyTypeCount; ++t) {
        const CandyType type = static_cast<CandyType>(t);
        int first = 0, last = 0;
        for (const VariantRange& v : kVariants) {
            // The comma joins both assignments into the one statement that the `if` governs.
            // Without a matching row the range stays 0 to 0.
            if (v.type == type) first = v.first, last = v.last;
        }
        for (int color : colorsOf(type)) {
            for (int extra = first; extra <= last; ++extra) {
                const std::string name = getCandySpriteFrameName({type, static_cast<CandyColor>(color), extra, 0});
                // An empty answer is left out and not reported here; the minimum count in the test
                // below notices when too many names disappear.
                if (!name.empty()) names.insert(name);
            }
        }
    }
    return names;
}

// Reports every missing name in one run, because EXPECT carries on after a failure. whyMissing
// answers "" for a name that is found, so comparing with "" prints the reason along with the name.
// `source` tells which list the name came from.
void expectAllFound(const std::set<std::string>& names, const char* source) {
    for (const std::string& name : names) {
        const std::string why = GeneratedAssets::whyMissing(name);
        EXPECT_EQ(why, "") << source << ": \"" << name << "\"";
    }
}

TEST_F(GeneratedAssets, EveryPieceKindHasItsPictureOrLayout) {
    const std::set<std::string> names = pieceAssetNames();
    // Guards against a walk that has shrunk, for example through a lost table row: with few names
    // the lookup below would pass while checking little.
    EXPECT_GE(names.size(), 90u) << "the walk covers every colour and variant";
    expectAllFound(names, "piece vocabulary");
}

TEST_F(GeneratedAssets, TargetBoosterAndCellDecorationPicturesExist) {
    std::set<std::string> names;
    // The codes 0 to 34 go into the set, and the two lines below test the neighbours on either
    // side, 35 and -1, which must give "". A new target code means moving both limits.
    for (int code = 0; code <= 34; ++code) names.insert(getTargetPictureName(code));
    EXPECT_EQ(getTargetPictureName(35), "");
    EXPECT_EQ(getTargetPictureName(-1), "");
    // Booster 0 is left out of the set. The value meaning "no booster" must give "", which is
    // expected separately after the loop.
    for (int b = 1; b < kBoosterTypeCount; ++b) {
        names.insert(getBoosterPictureName(static_cast<BoosterType>(b)));
        names.insert(getBoosterDialogPictureName(static_cast<BoosterType>(b)));
    }
    EXPECT_EQ(getBoosterPictureName(BOOSTER_NONE), "");
    for (int row = 0; row < 2; ++row) names.insert(getPlateFrameName(row, 0));
    for (int k = 1; k <= 9; ++k) names.insert(getBorderFrameName(k));
    // Only these four numbers are asked of the inner border, whereas the outer border above takes
    // all of 1 to 9.
    for (int k : {1, 3, 7, 9}) names.insert(getInnerBorderFrameName(k));
    for (int k = 1; k <= 2; ++k) {
        names.insert(getCrossBorderFrameName(k));
        names.insert(getWarpFrameName(k));
    }
    for (int d : {1, 4}) names.insert(getExpandArrowFrameName(d));
    // Valid types run from 1 to kConveyorDecorationTypes - 1. The two expectations after the loop
    // check that the chain name is empty just outside that range, at 0 and at the count itself.
    for (int t = 1; t < kConveyorDecorationTypes; ++t) {
        names.insert(getConveyorBackgroundFrameName(t));
        names.insert(getConveyorChainFrameName(t));
    }
    EXPECT_EQ(getConveyorChainFrameName(0), "");
    EXPECT_EQ(getConveyorChainFrameName(kConveyorDecorationTypes), "");
    // One test for all the tables above: an empty name from any valid number would have ended up
    // in the set as "". It stands before the lookup so that a gap in a table is told apart from a
    // missing picture.
    EXPECT_EQ(names.count(""), 0u);
    expectAllFound(names, "tables");
}

// The values each format pattern in the sources is filled with.
struct PatternValues {
    // Compared with the literal in the source as a whole, so it has to be spelt exactly as there,
    // "%d" included.
    const char* pattern;
    // Both ends are included.
    int first, last;
};
// The ranges follow what the calling code passes, which differs between patterns: a row of 0 to 5
// stands for colour - 1 or an index, one of 1 to 6 for the colour itself. A range that is too
// short leaves pictures unchecked, and one that is too long demands pictures that the game does
// not use.
const PatternValues kPatternValues[] = {
    {"effect/explode_simple_%d.csb", 0, 5},                     // colour - 1
    {"images/particlePieces/mission - block_%d.png", 0, 5},     // colour - 1
    {"effect/explode_plane_%d.csb", 0, 5},                      // colour - 1
    {"images/plist/img_candy/plane%d.png", 1, 6},               // the colour itself
    {"images/plist/img_candy/block_bomb_%d.png", 0, 5},         // colour - 1
    {"images/plist/img_candy/padlock/ColorLock_%d.png", 1, 6},  // the colour itself
    {"images/plist/img_candy/book_%d.png", 0, 5},               // colour - 1 or the book's index
    {"images/particlePieces/par_box_%d.png", 0, 5},             // colour - 1
    {"images/particlePieces/par_jar_%d.png", 0, 5},             // colour - 1
    {"images/particlePieces/letter%d.png", 1, 9},               // the letter's hits left
    {"effect/normal_%d.csb", 0, 5},
    {"effect/hori_%d.csb", 0, 5},
    {"effect/vert_%d.csb", 0, 5},
    {"effect/timeBomb_%d.csb", 0, 5},
    {"effect/drop%d.csb", 1, 2},
    {"images/plist/img_candy/pot-%d.png", 0, 5},
    {"images/plist/img_candy/box_1-color_%d.png", 0, 5},
    {"images/plist/img_candy/box_%d.png", 1, 4},
    {"images/plist/img_candy/letter%d.png", 0, 9},
    {"images/plist/img_candy/bear_%d.png", 1, 3},
    {"images/plist/img_candy/jelly_%d.png", 1, 3},
    {"images/plist/img_candy/ice_cookie_%d.png", 1, 3},
    {"images/plist/img_candy/ice_%d.png", 1, 3},
    {"images/plist/img_candy/prison_%d.png", 1, 3},
};

// Asset-name literals of the game's sources: effect layouts and particles, pictures, fonts.
// Skeletons ("spine/") and screen layouts ("dialog/") are another kind of asset with their own
// checks.
std::set<std::string> sourceLiterals() {
    std::set<std::string> found;
    // Group 1 is the whole name without its quotes, and it is the one collected; groups 2 and 3
    // are the directory and the ending. Because [^"]+ cannot cross a quote, two literals on one
    // line are matched separately.
    const std::regex literal("\"((effect|images|Font)/[^\"]+\\.(csb|plist|png|fnt))\"");
    for (const auto& entry : fs::recursive_directory_iterator(asset_test::sourceRoot() + "/Classes")) {
        // Names written in headers are not seen, as the scan reads .cpp files alone. It works on
        // plain text, so a literal inside a comment counts like any other.
        if (!entry.is_regular_file() || entry.path().extension() != ".cpp") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string s = text.str();
        // The iterator points into `s` and refers to `literal`, so both must be named objects that
        // outlive the loop.
        for (std::sregex_iterator it(s.begin(), s.end(), literal), end; it != end; ++it) found.insert((*it)[1]);
    }
    return found;
}

// Puts `value` in place of the first "%d": ("effect/drop%d.csb", 2) gives "effect/drop2.csb". The
// pattern must contain "%d", as the rows of kPatternValues do; a form with a width, such as
// "%02d", would not be found.
std::string fill(const std::string& pattern, int value) {
    const std::size_t at = pattern.find("%d");
    return pattern.substr(0, at) + std::to_string(value) + pattern.substr(at + 2);
}

TEST_F(GeneratedAssets, EveryAssetNamedInTheSourcesExists) {
    const std::set<std::string> literals = sourceLiterals();
    // With a wrong source directory or a broken regular expression there would be hardly any
    // names, and the checks below would pass without testing anything.
    EXPECT_GT(literals.size(), 40u) << "the scan reads the game's sources";
    std::set<std::string> names;
    for (const std::string& name : literals) {
        if (name.find('%') == std::string::npos) {
            names.insert(name);
            continue;
        }
        // Stays null when no row matches. The ASSERT then stops the test, so a new pattern in the
        // sources cannot go unnoticed before its range has been added to the table.
        const PatternValues* values = nullptr;
        for (const PatternValues& p : kPatternValues) {
            if (name == p.pattern) values = &p;
        }
        ASSERT_NE(values, nullptr) << "add the values the code formats \"" << name << "\" with";
        for (int v = values->first; v <= values->last; ++v) names.insert(fill(name, v));
    }
    expectAllFound(names, "sources");
    // Names outside the atlases are loaded as files (particle textures, start items).
    for (const std::string& name : names) {
        // rfind with position 0 matches at the start of the string alone, so this reads "begins
        // with images/ but not with images/plist/". A name like images/particlePieces/letter1.png
        // is therefore looked up as a file, in addition to the general lookup above.
        if (name.rfind("images/", 0) == 0 && name.rfind("images/plist/", 0) != 0) {
            EXPECT_TRUE(sugar::FileUtils::getInstance().isAssetPresent(name)) << "picture file \"" << name << "\"";
        }
    }
}

// Walks a layout's nodes: every frame a sprite shows, every nested file.
void collectReferences(const sugar::LayoutNodeDesc& node, std::set<std::string>& out) {
    if (!node.frame.empty()) out.insert(node.frame);
    if (!node.file.empty()) out.insert(node.file);
    // Nested files are noted by name and not opened; the walk goes down through the children of
    // this one layout.
    for (const sugar::LayoutNodeDesc& child : node.children) collectReferences(child, out);
}

TEST_F(GeneratedAssets, EverythingTheGeneratedLayoutsAndParticlesNameExists) {
    std::set<std::string> references;
    int layouts = 0, particles = 0;
    const fs::path layoutDir = fs::path(asset_test::generatedRoot()) / "layout";
    for (const auto& entry : fs::recursive_directory_iterator(layoutDir)) {
        if (!entry.is_regular_file()) continue;
        const std::string rel = fs::relative(entry.path(), layoutDir).string();
        // Swaps the five characters of ".json" for the ending the game's code uses:
        // effect/plane.json becomes effect/plane.csb. This walk does not filter by ending, so the
        // directory has to hold .json files and nothing else.
        const std::string logical = rel.substr(0, rel.size() - 5) + ".csb";
        std::shared_ptr<const sugar::LayoutData> data = sugar::LayoutNode::loadData(logical);
        ASSERT_TRUE(data) << logical << ": " << sugar::LayoutNode::getLastError();
        collectReferences(data->root, references);
        for (const sugar::TimelineTrack& track : data->timeline->tracks) {
            for (const sugar::Keyframe& key : track.keys) {
                // A timeline can change the picture of a sprite, so a frame may be named in a key
                // and nowhere in the node tree. For other properties the key's text is no frame
                // name and is passed over.
                if (track.property == sugar::TimelineProperty::Frame) references.insert(key.text);
            }
        }
        ++layouts;
    }
    const fs::path particleDir = fs::path(asset_test::generatedRoot()) / "particle";
    for (const auto& entry : fs::recursive_directory_iterator(particleDir)) {
        if (!entry.is_regular_file()) continue;
        const std::string rel = fs::relative(entry.path(), particleDir).string();
        // The same exchange of endings as for layouts, here from .json to .plist. Creating the
        // system also proves that its description loads, and its texture then joins the names to
        // be found.
        sugar::RefPtr<sugar::ParticleSystem> system = sugar::ParticleSystem::create(rel.substr(0, rel.size() - 5) + ".plist");
        ASSERT_TRUE(system) << rel << ": " << sugar::ParticleSystem::getLastError();
        references.insert(system->getTexture());
        ++particles;
    }
    // These two minimums catch a walk over an empty or half-generated directory, which would
    // otherwise pass.
    EXPECT_GT(layouts, 60);
    EXPECT_GT(particles, 2);
    references.erase("Font/fnt_common.fnt");  // fonts are checked with the labels
    expectAllFound(references, "generated layouts");
}

// Every picture a node shows in any of its states: a sprite's or bar's frame, a button's
// pressed and disabled frames, a check box's cross; and every nested layout.
void collectShownFrames(const sugar::LayoutNodeDesc& node, std::set<std::string>& frames, std::set<std::string>& files) {
    // The conditional picks the set to insert into: a picture marked as a file goes to `files`,
    // any other to `frames`. The split matters because the test below looks up `frames` in the
    // atlases alone, which is stricter than the general lookup used for `files`.
    if (!node.frame.empty()) (node.frameIsFile ? files : frames).insert(node.frame);
    for (const std::string* name : {&node.pressedFrame, &node.disabledFrame, &node.crossFrame}) {
        if (!name->empty()) frames.insert(*name);
    }
    if (!node.file.empty()) files.insert(node.file);
    for (const sugar::LayoutNodeDesc& child : node.children) collectShownFrames(child, frames, files);
}

// The screen layouts under assets/layout are written by hand; each frame they name must be a
// frame the generator drew into an atlas the game loads (not merely some file of that name), or
// the dialog shows an empty panel, button or bar.
TEST_F(GeneratedAssets, EveryFrameTheScreenLayoutsNameIsAGeneratedFrame) {
    const fs::path layoutDir = fs::path(MATCH3_ASSETS) / "layout";
    // Kept per layout so that a failure can name the layout as well as the frame.
    std::map<std::string, std::set<std::string>> framesByLayout;
    std::set<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(layoutDir)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        // generic_string writes "/" on every platform, as logical names need.
        const std::string rel = fs::relative(entry.path(), layoutDir).generic_string();
        const std::string logical = rel.substr(0, rel.size() - 5) + ".csb";
        std::shared_ptr<const sugar::LayoutData> data = sugar::LayoutNode::loadData(logical);
        ASSERT_TRUE(data) << logical << ": " << sugar::LayoutNode::getLastError();
        // operator[] creates the entry even for a layout that shows no frames, so such a layout
        // still counts in the size check below. The reference stays valid while further layouts
        // are added, since inserting into a std::map does not move its elements.
        std::set<std::string>& frames = framesByLayout[logical];
        collectShownFrames(data->root, frames, files);
        for (const sugar::TimelineTrack& track : data->timeline->tracks) {
            if (track.property != sugar::TimelineProperty::Frame) continue;
            for (const sugar::Keyframe& key : track.keys) frames.insert(key.text);
        }
    }
    // A particle a layout holds loads, and its texture is one more frame to find.
    for (auto it = files.begin(); it != files.end();) {
        // Particle names are taken out of `files` here, because loading them is their check; what
        // remains goes to expectAllFound at the end. The iterator moves on in one of two ways: ++
        // for a name that stays, or the result of erase for one that is removed.
        if (!endsWith(*it, ".plist")) {
            ++it;
            continue;
        }
        sugar::RefPtr<sugar::ParticleSystem> system = sugar::ParticleSystem::create(*it);
        // EXPECT, not ASSERT, so that one broken particle does not hide the others; the `if` below
        // then guards the use of the null pointer.
        EXPECT_TRUE(system) << *it << ": " << sugar::ParticleSystem::getLastError();
        // The "particle " prefix keeps this entry apart from those of layouts and shows up in the
        // failure message.
        if (system) framesByLayout["particle " + *it].insert(system->getTexture());
        it = files.erase(it);
    }
    EXPECT_GE(framesByLayout.size(), 19u) << "the walk reads every screen layout";
    std::set<std::string> all;
    for (const auto& [layout, frames] : framesByLayout) {
        for (const std::string& frame : frames) {
            all.insert(frame);
            EXPECT_TRUE(sugar::SpriteFrameCache::getInstance().hasSpriteFrame(frame))
                << layout << ": \"" << frame << "\" is no frame of a loaded atlas";
        }
    }
    EXPECT_GE(all.size(), 70u) << "the walk sees the buttons' and check boxes' frames too";
    // This and the next two lines probe one known name for each way a frame gets collected. If the
    // layouts stop using one of these pictures, put another of the same sort in its place, so that
    // a walk that skips a whole sort still fails.
    EXPECT_TRUE(all.count("ui/common/btn_green_on.png")) << "pressed frames are collected";
    EXPECT_TRUE(all.count("images/plist/UI/chk_off.png")) << "check box crosses are collected";
    EXPECT_TRUE(all.count("ui/common/sparkle.png")) << "particle textures are collected";
    expectAllFound(files, "screen layouts");
}

// The animations and named parts the game's code plays and looks up in each layout.
struct LayoutParts {
    const char* layout;
    // An empty list means that there is nothing of this sort to check for the layout.
    std::vector<const char*> animations;
    std::vector<const char*> children;
};
// Numbered families are represented by one member, such as timeBomb_3 or explode_plane_4, so their
// other members are not checked for parts here. When code starts to play another animation or look
// up another part, add its name to the row.
const LayoutParts kParts[] = {
    {"effect/normal_0.csb", {"spawn", "normal"}, {}},
    {"effect/bomb_new.csb", {"spawn", "normal"}, {"candy"}},
    {"effect/plane.csb", {"spawn", "normal"}, {"body"}},
    {"effect/padlock.csb", {"spawn", "normal", "explode"}, {"lock"}},
    {"effect/timeBomb_3.csb", {"spawn", "normal"}, {"lbl"}},
    {"effect/drop1.csb", {"spawn", "normal", "toggle"}, {}},
    {"effect/fireplace.csb", {"spawn", "normal", "toggle", "fire"}, {}},
    {"effect/keybag.csb", {"spawn", "normal", "explode"}, {}},
    {"effect/crown.csb", {"spawn", "normal", "show", "hide", "explode"}, {}},
    {"effect/crystal.csb", {"spawn", "normal", "show", "hide"}, {}},
    {"effect/lamp.csb", {"spawn", "normal", "turn_on"}, {}},
    {"effect/button.csb", {"spawn", "normal", "off1", "off2", "off3", "off4"}, {"part1", "part2", "part3", "part4"}},
    {"effect/button_line.csb", {"explode1", "explode2"}, {}},
    {"effect/chain.csb", {"spawn", "normal", "hit", "explode"}, {"x", "y"}},
    {"effect/chain_link_h.csb", {"hit", "explode"}, {}},
    {"effect/chain_link_v.csb", {"hit", "explode"}, {}},
    {"effect/ground1.csb", {"spawn", "normal", "explode"}, {}},
    {"effect/vault.csb", {"spawn", "open", "normal"}, {"1", "2", "3", "4", "5", "6"}},
    {"effect/bookshelf.csb", {"spawn", "normal"}, {"book1", "book2", "book3", "book4", "book5"}},
    {"effect/umbrella.csb", {"spawn", "normal", "shake", "hit"},
     {"empty", "piece_0", "piece_1", "piece_2", "piece_3", "piece_4"}},
    {"effect/explode_simple_2.csb", {"animation0"}, {}},
    {"effect/explode_bomb_new.csb", {}, {"candy"}},
    {"effect/plane_flying.csb", {}, {"body", "smoke"}},
    {"effect/explode_plane_4.csb", {}, {"plane_flying1"}},
    {"effect/explode_bigplane.csb", {}, {"body", "plane1", "plane2", "plane3", "plane_flying1", "plane_flying2", "plane_flying3"}},
    {"effect/efx_flying_coin.csb", {}, {"particle"}},
    {"effect/spawn_start_item.csb", {"spawn"}, {}},
    {"effect/board_effect.csb", {"hammer"}, {}},
};

TEST_F(GeneratedAssets, LayoutsHaveTheAnimationsAndPartsTheCodeUses) {
    for (const LayoutParts& p : kParts) {
        // Adds the layout's name to any failure below, whose own messages name just the animation
        // or part.
        SCOPED_TRACE(p.layout);
        sugar::RefPtr<sugar::LayoutNode> node = sugar::LayoutNode::create(p.layout);
        ASSERT_TRUE(node) << sugar::LayoutNode::getLastError();
        for (const char* animation : p.animations) {
            // Inside the loop on purpose: a layout whose row lists no animations need not have a
            // timeline. A failed ASSERT ends the whole test, so the rows after it are not looked
            // at.
            ASSERT_TRUE(node->getTimeline());
            EXPECT_TRUE(node->getTimeline()->isAnimationInfoExists(animation)) << "animation " << animation;
        }
        for (const char* child : p.children) {
            // The search is recursive, so a part may sit at any depth, and regrouping nodes inside
            // a layout does not break this test.
            EXPECT_NE(sugar::findChildByNameRecursive(node.get(), child), nullptr) << "child " << child;
        }
    }
}

TEST_F(GeneratedAssets, EffectsLastAsLongAsTheirRulesWait) {
    // Seconds: a piece's burst is quick; the rainbow's swirl and the umbrella cover the time the
    // board waits for them, so the picture never ends before the hits.
    struct Duration {
        const char* layout;
        // Both limits are accepted values. The upper one catches an effect that drags on, the
        // lower one an effect that ends too early.
        float minSeconds, maxSeconds;
    };
    const Duration durations[] = {
        {"effect/explode_simple_0.csb", 0.25f, 0.35f},
        {"effect/explode_rainbow.csb", 1.6f, 1.8f},
        {"effect/explode_bigrainbow_zoo.csb", 2.5f, 2.7f},
        {"effect/explode_umbrella.csb", 2.6f, 2.7f},
    };
    for (const Duration& d : durations) {
        sugar::RefPtr<sugar::LayoutNode> node = sugar::LayoutNode::create(d.layout);
        ASSERT_TRUE(node && node->getTimeline()) << d.layout;
        // The timeline counts its duration in frames, so it is divided by the frame rate: 18
        // frames at 60 per second last 0.3 s, which lies within the 0.25 to 0.35 allowed for the
        // simple burst.
        const float seconds = node->getTimeline()->getDuration() / node->getTimeline()->getFramesPerSecond();
        EXPECT_GE(seconds, d.minSeconds) << d.layout;
        EXPECT_LE(seconds, d.maxSeconds) << d.layout;
    }
}

// Every sprite frame a skeleton file's attachments name ("spine/<skeleton>/<part>").
void collectFrames(const rapidjson::Value& v, std::set<std::string>& out) {
    if (v.IsObject()) {
        for (auto it = v.MemberBegin(); it != v.MemberEnd(); ++it) {
            // Takes a string member called "frame" at any depth, without asking whether it belongs
            // to an attachment, so the walk needs no knowledge of the layout of the file.
            if (std::string(it->name.GetString()) == "frame" && it->value.IsString()) out.insert(it->value.GetString());
            // Called for strings and numbers as well; these are neither object nor array, which
            // ends the recursion.
            collectFrames(it->value, out);
        }
    } else if (v.IsArray()) {
        for (const rapidjson::Value& item : v.GetArray()) collectFrames(item, out);
    }
}

TEST_F(GeneratedAssets, EveryFrameTheSkeletonsShowExists) {
    const fs::path dir = fs::path(MATCH3_ASSETS) / "spine";
    // Without the directory the test is reported as skipped, not passed, and returns here.
    if (!fs::is_directory(dir)) GTEST_SKIP() << "no skeleton files under " << dir;
    std::set<std::string> frames;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        rapidjson::Document doc;
        // Parsed as plain JSON and not through the skeleton reader, so this test covers syntax and
        // frame names, not the ranges or references inside the file.
        doc.Parse(text.str().c_str());
        ASSERT_FALSE(doc.HasParseError()) << entry.path();
        collectFrames(doc, frames);
    }
    // A directory without skeleton files, or files that name no frames, would otherwise pass
    // unnoticed.
    EXPECT_FALSE(frames.empty());
    expectAllFound(frames, "skeletons");
}

// Frames go into the atlases the game loads at start-up, so loading those by name makes them
// known.
TEST_F(GeneratedAssets, FramesLieInTheAtlasesTheGameLoads) {
    struct Case {
        // A std::string and not a pointer, because several rows take the name from a function call
        // and the text has to outlive that expression.
        std::string frame;
        std::string atlas;
    };
    // Samples a frame or two from each atlas listed, some through the naming functions and some by
    // literal name.
    const Case cases[] = {
        {getCandySpriteFrameName({CandyType::KEY, CandyColor::NONE, 0, 0}), "images/plist/img_candy.plist"},
        {getPlateFrameName(0, 0), kBoardFrameAtlas},
        {getTargetPictureName(34), kTargetAtlas},
        {getBoosterPictureName(BOOSTER_HAMMER), "images/plist/img_atlas2.plist"},
        {getBoosterPictureName(BOOSTER_START_BOMB), "images/img_new.plist"},
        {"images/plist/UI/tutorial_mask.png", "images/plist/img_UI.plist"},
        {"images/plist/UI/dialog_panel.png", "images/plist/img_UI.plist"},
        {"ui/shop/panel.png", "images/plist/img_dialogs.plist"},
    };
    for (const Case& c : cases) {
        const sugar::SpriteFrame* frame = sugar::SpriteFrameCache::getInstance().getSpriteFrame(c.frame);
        // ASSERT is needed here, as the next line reads through the pointer.
        ASSERT_NE(frame, nullptr) << c.frame;
        // Being found is not enough: a frame packed into a different atlas fails here, although a
        // lookup by name would succeed.
        EXPECT_EQ(frame->atlasName, c.atlas) << c.frame;
    }
}

// Every keyframe track runs through the whole timeline, so a part that one animation changes
// must stay changed through the animations played after it: a crown closed by "hide" stays
// closed, a button's lights go out one by one, a vault's door is there until it opens.
TEST_F(GeneratedAssets, PiecesKeepTheStateTheirAnimationsLeave) {
    sugar::HeadlessDriver driver;
    sugar::Scene* scene = driver.runScene();
    struct Step {
        // Steps run in order on the same node, so what a step expects depends on all the steps
        // before it.
        const char* animation;
        std::vector<std::pair<const char*, bool>> shown;  // part -> visible with full opacity
    };
    struct Case {
        const char* layout;
        std::vector<Step> steps;
    };
    // The rows look for state that outlives its own animation. On the button, "off4" puts out
    // part4, and after "off3" part4 must still be out together with part3. The crown plays "hide"
    // twice, with "show" in between, to prove that it can close again. The vault plays "normal"
    // last to check that the door does not come back.
    const Case cases[] = {
        {"effect/crown.csb",
         {{"spawn", {{"closed", false}}}, {"hide", {{"closed", true}}}, {"show", {{"closed", false}}},
          {"hide", {{"closed", true}}}}},
        {"effect/crystal.csb",
         {{"spawn", {{"closed", true}, {"open", false}}}, {"show", {{"closed", false}, {"open", true}}},
          {"hide", {{"closed", true}, {"open", false}}}}},
        {"effect/lamp.csb", {{"spawn", {{"off", true}, {"on", false}}}, {"turn_on", {{"off", false}, {"on", true}}}}},
        {"effect/button.csb",
         {{"spawn", {{"part1", true}, {"part2", true}, {"part3", true}, {"part4", true}}},
          {"off4", {{"part3", true}, {"part4", false}}},
          {"off3", {{"part2", true}, {"part3", false}, {"part4", false}}},
          {"off2", {{"part1", true}, {"part2", false}, {"part3", false}, {"part4", false}}}}},
        {"effect/vault.csb", {{"spawn", {{"door", true}}}, {"open", {{"1", true}}}, {"normal", {{"door", false}}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        sugar::RefPtr<sugar::LayoutNode> node = sugar::LayoutNode::create(c.layout);
        ASSERT_TRUE(node) << sugar::LayoutNode::getLastError();
        // The node joins the running scene so that the driver's steps reach its timeline.
        scene->addChild(node.get());
        for (const Step& step : c.steps) {
            ASSERT_TRUE(node->playAnimation(step.animation, false)) << step.animation;
            driver.step(120);  // past the end of every animation of these layouts
            for (const auto& [part, shown] : step.shown) {
                sugar::Node* p = sugar::findChildByNameRecursive(node.get(), part);
                ASSERT_NE(p, nullptr) << part;
                // A part counts as shown when it is both visible and fully opaque, so a layout may
                // hide it either way. A visible part with opacity 128 counts as not shown.
                EXPECT_EQ(p->isVisible() && p->getOpacity() == 255, shown) << "after " << step.animation << ": " << part;
            }
        }
        // Taken out again so that the next layout is stepped alone in the scene.
        node->removeFromParent(true);
    }
}

}  // namespace
