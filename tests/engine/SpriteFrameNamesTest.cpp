// Shared frame names: equal names give one stored copy that outlives the caller's string, other
// names stay apart, threads agree on the copy, and sprites read back exactly the names they were
// given however the names are shared among them.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/core/Sprite.h"
#include "engine/core/SpriteFrameNames.h"

using namespace sugar;

namespace {

TEST(SpriteFrameNamesTest, EqualNamesShareOneCopyThatOutlivesTheCallersString) {
    const std::string* first = nullptr;
    {
        std::string name = "images/plist/img_candy/names_test_candy_red_0.png";
        first = &internSpriteFrameName(name);
        name.assign(name.size(), 'x');  // the caller's buffer changes and then goes away
    }
    EXPECT_EQ(*first, "images/plist/img_candy/names_test_candy_red_0.png");
    const std::string again = std::string("images/plist/img_candy/") + "names_test_candy_red_0.png";
    EXPECT_EQ(&internSpriteFrameName(again), first);

    struct Case {
        const char* name;
    };
    // Names that differ only at the end, in length, or by a prefix stay apart.
    const Case others[] = {{"images/plist/img_candy/names_test_candy_red_1.png"},
                           {"images/plist/img_candy/names_test_candy_red_0.pn"},
                           {"images/plist/img_candy/names_test_candy_red_0.png "},
                           {"a"}};
    for (const Case& c : others) {
        const std::string& stored = internSpriteFrameName(c.name);
        EXPECT_EQ(stored, c.name);
        EXPECT_NE(&stored, first) << c.name;
        EXPECT_EQ(&internSpriteFrameName(std::string(c.name)), &stored) << c.name;
    }
    EXPECT_TRUE(internSpriteFrameName("").empty());
    EXPECT_EQ(&internSpriteFrameName(""), &internSpriteFrameName(std::string_view{}));
}

TEST(SpriteFrameNamesTest, ThreadsGetTheSameCopy) {
    const std::string name = "images/plist/UI/names_test_shared_by_threads.png";
    const std::string& here = internSpriteFrameName(name);
    std::vector<const std::string*> seen(4, nullptr);
    std::vector<const std::string*> fresh(4, nullptr);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < seen.size(); ++i) {
        threads.emplace_back([&, i] {
            seen[i] = &internSpriteFrameName(name);
            // A name first met on these threads is stored once too.
            fresh[i] = &internSpriteFrameName("images/plist/UI/names_test_first_on_a_thread.png");
        });
    }
    for (auto& t : threads) t.join();
    for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i], &here);
        EXPECT_EQ(fresh[i], fresh[0]);
    }
    EXPECT_EQ(*fresh[0], "images/plist/UI/names_test_first_on_a_thread.png");
    EXPECT_EQ(&internSpriteFrameName("images/plist/UI/names_test_first_on_a_thread.png"), fresh[0]);
}

TEST(SpriteFrameNamesTest, SpritesKeepTheirOwnNamesWhenOthersChange) {
    std::string name = "images/plist/img_candy/names_test_sprite_a.png";
    RefPtr<Sprite> a = Sprite::create(name);
    RefPtr<Sprite> b = Sprite::create(name);
    RefPtr<Sprite> blank = Sprite::create();
    name = "changed";
    EXPECT_EQ(a->getSpriteFrameName(), "images/plist/img_candy/names_test_sprite_a.png");
    EXPECT_TRUE(blank->getSpriteFrameName().empty());

    b->setSpriteFrame("images/plist/img_candy/names_test_sprite_" + std::string("b.png"));
    EXPECT_EQ(b->getSpriteFrameName(), "images/plist/img_candy/names_test_sprite_b.png");
    EXPECT_EQ(a->getSpriteFrameName(), "images/plist/img_candy/names_test_sprite_a.png");
    b->setSpriteFrame("");
    EXPECT_TRUE(b->getSpriteFrameName().empty());
    EXPECT_EQ(a->getSpriteFrameName(), "images/plist/img_candy/names_test_sprite_a.png");
}

}  // namespace
