// The four shop layouts as the game ships them: each loads, holds every node its dialog reads
// (of the kind the dialog needs), and every picture it names is listed for the art in
// docs/ui-frames.md.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Button.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Label.h"
#include "engine/core/LayoutNode.h"
#include "engine/core/ParticleSystem.h"
#include "engine/core/Sprite.h"
#include "meta/BuyEnergyDialog.h"
#include "meta/BuyOnetimeDialog.h"
#include "meta/GetCoinDialog.h"
#include "meta/WatchVideoDialog.h"

namespace {

// Loads the four shop layouts and checks them against a table of what must be in them. cases()
// builds that table afresh for both tests, findPath resolves a table entry to a node, and
// collectPictures gathers the picture names out of a loaded tree. Control runs the same way in
// both tests: take a case, load its layout, walk the tree, compare. The fixture has to set the
// asset root first, because the layouts are loaded by name.
enum class Kind { Node, Label, Button, Particle };

// Kind::Node asks only that the node exists, whatever its class. The other kinds also demand that
// a cast to that class succeeds.
struct Wanted {
    std::string path;  // names separated by "/", each found anywhere below the previous one
    Kind kind;
};

struct LayoutCase {
    const char* layout;
    std::vector<Wanted> nodes;
};

// Gives 20 entries, coin0 to coin9 with two each. The particle is looked up through its own coin,
// so "coin3/particle" fails if coin3 has none, even when the other nine do.
std::vector<Wanted> coins() {
    std::vector<Wanted> out;
    for (int k = 0; k < 10; ++k) {
        out.push_back({"coin" + std::to_string(k), Kind::Node});
        out.push_back({"coin" + std::to_string(k) + "/particle", Kind::Particle});
    }
    return out;
}

std::vector<LayoutCase> cases() {
    std::vector<Wanted> shop = {{"nodeTotalGold/lbl_totalGold", Kind::Label},
                                {"nodeTotalGold/img_coin", Kind::Node},
                                {"btn_close", Kind::Button}};
    // Packs count from 1 while the flying coins count from 0. Six packs with four entries make 24,
    // so with the 3 above and the 20 of coins() the list holds 47. The caption is reached through
    // the button, so a "txt" elsewhere in the pack does not satisfy it.
    for (int i = 1; i <= 6; ++i) {
        const std::string pack = "coins/pack" + std::to_string(i);
        shop.push_back({pack + "/lbl_count", Kind::Label});
        shop.push_back({pack + "/image", Kind::Node});
        shop.push_back({pack + "/button", Kind::Button});
        shop.push_back({pack + "/button/txt", Kind::Label});
    }
    for (const Wanted& w : coins()) shop.push_back(w);

    std::vector<Wanted> bundles = {{"coin_bar", Kind::Node}, {"btn_close", Kind::Button}};
    for (int j = 1; j <= 2; ++j) {
        const std::string pack = "pack" + std::to_string(j);
        bundles.push_back({pack + "/lbl_name", Kind::Label});
        bundles.push_back({pack + "/btn_buy", Kind::Button});
        bundles.push_back({pack + "/btn_buy/label", Kind::Label});
        for (int k = 1; k <= 4; ++k) {
            const std::string item = pack + "/item" + std::to_string(k);
            // All three pictures are required in each of the eight item slots, for example
            // "pack2/item4/booster", not just one per slot.
            for (const char* part : {"coin", "booster", "energy"}) bundles.push_back({item + "/" + part, Kind::Node});
            bundles.push_back({item + "/count", Kind::Label});
        }
    }

    std::vector<Wanted> video = {{"Node_1", Kind::Node}, {"img_coin", Kind::Node}, {"lbl_coin", Kind::Label},
                                 {"btn_watch", Kind::Button}, {"btn_close", Kind::Button}};
    for (const Wanted& w : coins()) video.push_back(w);

    return {
        {GetCoinDialog::LAYOUT, shop},
        {BuyEnergyDialog::LAYOUT,
         {{"refill/btn_refill", Kind::Button}, {"refill/btn_refill/lbl_coin", Kind::Label},
          {"refill/btn_watch", Kind::Button}, {"refill/count", Kind::Label}, {"refill/time", Kind::Label},
          {"full/count", Kind::Label}, {"full/infinite", Kind::Node}, {"btn_close", Kind::Button}}},
        {BuyOnetimeDialog::LAYOUT, bundles},
        {WatchVideoDialog::LAYOUT, video},
    };
}

// Walks the path one name at a time and searches only below the node found last.
// "pack1/btn_buy/label" takes "pack1" from 0, "btn_buy" from 6 and "label" from 14, where no slash
// is left and the loop ends. A missing step gives null at once. There is no backtracking: the node
// a search returns is kept even if only a namesake holds the next name.
const sugar::Node* findPath(const sugar::Node* root, const std::string& path) {
    const sugar::Node* node = root;
    std::size_t from = 0;
    while (node && from <= path.size()) {
        const std::size_t slash = path.find('/', from);
        const std::string name = path.substr(from, slash == std::string::npos ? std::string::npos : slash - from);
        node = sugar::findChildByNameRecursive(node, name);
        if (slash == std::string::npos) break;
        from = slash + 1;
    }
    return node;
}

// Appends to out in tree order, a parent before its children, and keeps duplicates. The three
// casts are independent of each other, so they are not an else-if chain.
void collectPictures(const sugar::Node* node, std::vector<std::string>& out) {
    if (const auto* sprite = dynamic_cast<const sugar::Sprite*>(node)) out.push_back(sprite->getSpriteFrameName());
    if (const auto* button = dynamic_cast<const sugar::Button*>(node)) {
        for (const std::string* frame : {&button->getNormalFrame(), &button->getPressedFrame(),
                                         &button->getDisabledFrame()}) {
            // A button may leave a state without a picture, and an empty name has nothing to look
            // up in the list.
            if (!frame->empty()) out.push_back(*frame);
        }
    }
    if (const auto* particles = dynamic_cast<const sugar::ParticleSystem*>(node)) {
        out.push_back(particles->getConfig().texture);
    }
    for (const sugar::Node* child : node->getChildren()) collectPictures(child, out);
}

class ShopLayoutsTest : public ::testing::Test {
protected:
    void SetUp() override { sugar::FileUtils::getInstance().setAssetRoot(MATCH3_ASSETS); }
};

// A missing layout or node ends the test, since the checks after it need the pointer. A node of
// the wrong kind is only reported and the loop goes on.
TEST_F(ShopLayoutsTest, EachLayoutHoldsTheNodesItsDialogReads) {
    for (const LayoutCase& c : cases()) {
        SCOPED_TRACE(c.layout);
        // The RefPtr keeps the tree alive while the raw node pointers below are in use.
        sugar::RefPtr<sugar::LayoutNode> root = sugar::LayoutNode::create(c.layout);
        ASSERT_NE(root, nullptr) << sugar::LayoutNode::getLastError();
        for (const Wanted& w : c.nodes) {
            const sugar::Node* node = findPath(root.get(), w.path);
            ASSERT_NE(node, nullptr) << w.path;
            switch (w.kind) {
                case Kind::Label: EXPECT_NE(dynamic_cast<const sugar::Label*>(node), nullptr) << w.path; break;
                case Kind::Button:
                    EXPECT_NE(dynamic_cast<const sugar::Button*>(node), nullptr) << w.path;
                    // A button without a size cannot be touched while its picture is missing.
                    EXPECT_GT(node->getContentSize().width, 0.0f) << w.path;
                    break;
                case Kind::Particle:
                    EXPECT_NE(dynamic_cast<const sugar::ParticleSystem*>(node), nullptr) << w.path;
                    break;
                case Kind::Node: break;
            }
        }
    }
}

TEST_F(ShopLayoutsTest, EveryPictureTheLayoutsNameIsListedForTheArt) {
    const auto doc = sugar::FileUtils::readFile(MATCH3_ASSETS "/../docs/ui-frames.md");
    ASSERT_TRUE(doc.has_value());
    for (const LayoutCase& c : cases()) {
        sugar::RefPtr<sugar::LayoutNode> root = sugar::LayoutNode::create(c.layout);
        ASSERT_NE(root, nullptr) << c.layout;
        std::vector<std::string> pictures;
        collectPictures(root.get(), pictures);
        // Without this check a layout that yields no names would pass, because the loop below
        // would have nothing to compare.
        EXPECT_FALSE(pictures.empty()) << c.layout;
        for (const std::string& picture : pictures) {
            // The backticks make the match cover the whole name: "coin.png" is not found in an
            // entry for `img_coin.png`.
            EXPECT_NE(doc->find("`" + picture + "`"), std::string::npos)
                << picture << " of " << c.layout << " is not in docs/ui-frames.md";
        }
    }
}

}  // namespace
