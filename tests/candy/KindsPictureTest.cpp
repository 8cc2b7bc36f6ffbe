// The pictures of the piece classes: the asset each kind shows after initWithKind (also when a
// pooled piece is re-initialised with another kind), and the parts that some kinds set inside
// their animated picture (the bomb's sweet, the plane's body, the padlock's lock, the button's
// lit parts, the time bomb's counter) and the ground's turn and scale.
#include <gtest/gtest.h>

#include <string>

#include "candy/CandySprite.h"
#include "candy/kinds/CandyFactory.h"
#include "engine/core/Label.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/Sprite.h"

namespace {

using C = CandyColor;
using K = CandyType;

// createCandyOfType hands over a piece that already holds one reference, and adopt takes that
// reference without adding another, so the piece dies with the last pointer the test holds. A type
// the factory refuses comes back null, which is why tests assert on the result before they use it.
// The nullptr given to initWithKind means there is no level to take a colour from.
sugar::RefPtr<CandySprite> makePiece(const CandyKind& kind) {
    sugar::RefPtr<CandySprite> piece = sugar::RefPtr<CandySprite>::adopt(createCandyOfType(kind.type));
    if (piece) piece->initWithKind(kind, nullptr);
    return piece;
}

// Adds an empty named sprite below `parent` and returns it.
sugar::Sprite* addSpritePart(sugar::Node* parent, const std::string& name) {
    // The local pointer lets go on return, so the raw pointer handed back is good only while
    // `parent` keeps its child. Tests hold the piece for as long as they use the part, and rely on
    // updateImage leaving the picture node in place.
    sugar::RefPtr<sugar::Sprite> sprite = sugar::Sprite::create();
    parent->addChild(sprite, 0, name);
    return sprite.get();
}

// imageName must equal getImageName() letter for letter. Where it carries a number, that number
// comes from the kind: for a COLOR, VERTICAL or BOOK piece it is the colour's number less one, so
// ORANGE (6) gives normal_5 and RED (3) gives vert_2, while a wooden box with extra 3 gives box_3.
struct PictureRow {
    CandyKind kind;
    const char* imageName;
};

// clang-format off
const PictureRow kPictures[] = {
    {{K::COLOR,      C::ORANGE, 0, 0}, "effect/normal_5.csb"},
    {{K::HORIZONTAL, C::GREEN,  0, 0}, "effect/hori_0.csb"},
    {{K::VERTICAL,   C::RED,    0, 0}, "effect/vert_2.csb"},
    {{K::BOMB,       C::BLUE,   0, 0}, "effect/bomb_new.csb"},
    {{K::PLANE,      C::YELLOW, 0, 0}, "effect/plane.csb"},
    {{K::JAR,        C::NONE,   0, 0}, "images/plist/img_candy/pot-normal.png"},
    {{K::JAR,        C::BLUE,   0, 0}, "images/plist/img_candy/pot-1.png"},
    {{K::COLOR_BOX,  C::PURPLE, 0, 0}, "images/plist/img_candy/box_1-color_4.png"},
    {{K::PADLOCK,    C::RED,    0, 0}, "effect/padlock.csb"},
    {{K::TIMEBOMB,   C::BLUE,   7, 0}, "effect/timeBomb_1.csb"},
    {{K::DROP,       C::NONE,   2, 0}, "effect/drop2.csb"},
    {{K::WOODEN_BOX, C::NONE,   3, 0}, "images/plist/img_candy/box_3.png"},
    {{K::LETTER,     C::NONE,   5, 0}, "images/plist/img_candy/letter5.png"},
    {{K::BEAR,       C::NONE,   2, 0}, "images/plist/img_candy/bear_2.png"},
    {{K::BUTTON,     C::NONE,   4, 1}, "effect/button.csb"},
    {{K::BOOK,       C::RED,    0, 0}, "images/plist/img_candy/book_2.png"},
    {{K::VAULT,      C::NONE,   0, 0}, "effect/vault.csb"},
    {{K::VAULT,      C::NONE,   1, 0}, ""},
    {{K::BOOKSHELF,  C::NONE,   0, 0}, "effect/bookshelf.csb"},
    {{K::BOOKSHELF,  C::NONE,   1, 0}, ""},
    {{K::UMBRELLA,   C::NONE,   1, 0}, ""},
    {{K::GROUND,     C::NONE,   5, 0}, "effect/ground3.csb"},
    {{K::GROUND,     C::NONE,   6, 0}, "effect/ground4.csb"},
    {{K::TILE,       C::NONE,   0, 0}, "images/plist/img_candy/mbox_3.png"},
    {{K::JELLY,      C::NONE,   2, 0}, "images/plist/img_candy/jelly_2.png"},
    {{K::ICE_COOKIE, C::NONE,   3, 0}, "images/plist/img_candy/ice_cookie_3.png"},
    {{K::FROZEN,     C::NONE,   2, 0}, "images/plist/img_candy/ice_2.png"},
    {{K::TIED,       C::NONE,   1, 0}, "images/plist/img_candy/prison_1.png"},
    {{K::CHAINED,    C::NONE,   1, 0}, "effect/chain.csb"},
};
// clang-format on

TEST(KindsPictureTest, EachKindShowsItsAsset) {
    // The null check inside is fatal, so a kind the factory cannot make ends the whole loop and
    // the rows after it are not tried. A wrong name only fails its own row.
    for (const PictureRow& row : kPictures) {
        SCOPED_TRACE(std::string(getCandyTypeName(row.kind.type)) + " extra " + std::to_string(row.kind.extra));
        sugar::RefPtr<CandySprite> piece = makePiece(row.kind);
        ASSERT_NE(piece.get(), nullptr);
        EXPECT_EQ(piece->getImageName(), row.imageName);
        // A covered square of a big piece shows nothing; every other kind has a picture node.
        EXPECT_EQ(piece->getImage() != nullptr, std::string(row.imageName) != "");
    }
}

// Runs initWithKind twice on one object, so anything the first kind leaves behind shows up as a
// wrong picture. The two vault cases go both ways: a covered square that becomes the master must
// gain a picture, and a master that becomes a covered square must lose the one it had.
TEST(KindsPictureTest, APooledPieceReinitialisedWithAnotherKindShowsTheNewOne) {
    struct Case {
        CandyKind first, second;
        const char* imageName;
    };
    const Case cases[] = {
        {{K::WOODEN_BOX, C::NONE, 3, 0}, {K::WOODEN_BOX, C::NONE, 1, 0}, "images/plist/img_candy/box_1.png"},
        {{K::JAR, C::RED, 0, 0}, {K::JAR, C::NONE, 0, 0}, "images/plist/img_candy/pot-normal.png"},
        {{K::COLOR, C::GREEN, 0, 0}, {K::COLOR, C::PURPLE, 0, 0}, "effect/normal_4.csb"},
        {{K::VAULT, C::NONE, 1, 0}, {K::VAULT, C::NONE, 0, 0}, "effect/vault.csb"},
        {{K::VAULT, C::NONE, 0, 0}, {K::VAULT, C::NONE, 1, 0}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.imageName);
        sugar::RefPtr<CandySprite> piece = makePiece(c.first);
        ASSERT_NE(piece.get(), nullptr);
        // The second initialisation goes straight to the same object; going through makePiece
        // again would build a new piece and test nothing about reuse.
        ASSERT_TRUE(piece->initWithKind(c.second, nullptr));
        EXPECT_EQ(piece->getImageName(), c.imageName);
        EXPECT_EQ(piece->getImage() != nullptr, std::string(c.imageName) != "");
    }
}

// The sweet's frame number is the colour's number less one: RED (3) gives block_bomb_2 and ORANGE
// (6) gives block_bomb_5. NONE (0) would give -1 by that rule, so it has to fall back to frame 0,
// the same as GREEN.
TEST(KindsPictureTest, TheBombShowsTheSweetOfItsColour) {
    struct Case {
        CandyColor color;
        const char* frame;
    };
    const Case cases[] = {
        {C::GREEN, "images/plist/img_candy/block_bomb_0.png"},
        {C::RED, "images/plist/img_candy/block_bomb_2.png"},
        {C::ORANGE, "images/plist/img_candy/block_bomb_5.png"},
        {C::NONE, "images/plist/img_candy/block_bomb_0.png"},  // no level to give it a colour
    };
    for (const Case& c : cases) {
        sugar::RefPtr<CandySprite> bomb = makePiece({K::BOMB, c.color, 0, 0});
        ASSERT_NE(bomb->getImage(), nullptr);
        // The part joins the picture only after initWithKind has run, so updateImage has to look
        // it up by name again rather than rely on what it found the first time.
        sugar::Sprite* candy = addSpritePart(bomb->getImage(), "candy");
        bomb->updateImage();
        EXPECT_EQ(candy->getSpriteFrameName(), c.frame);
    }
}

// Unlike the bomb's sweet, these frames use the colour's number without taking one off: YELLOW (4)
// shows plane4 and PURPLE (5) shows ColorLock_5. Sharing one numbering between the two groups
// would shift every sweet or every lock by one.
TEST(KindsPictureTest, ThePlaneBodyAndThePadlockLockAreNumberedByTheColourItself) {
    sugar::RefPtr<CandySprite> plane = makePiece({K::PLANE, C::YELLOW, 0, 0});
    ASSERT_NE(plane->getImage(), nullptr);
    sugar::Sprite* outer = addSpritePart(plane->getImage(), "body");
    // Both nodes are named "body", one inside the other. A search that stops at the first match
    // would set the outer one, and the two checks below would both fail.
    sugar::Sprite* body = addSpritePart(outer, "body");
    plane->updateImage();
    EXPECT_EQ(body->getSpriteFrameName(), "images/plist/img_candy/plane4.png");
    EXPECT_EQ(outer->getSpriteFrameName(), "");  // only the inner body shows the plane

    sugar::RefPtr<CandySprite> padlock = makePiece({K::PADLOCK, C::PURPLE, 0, 0});
    ASSERT_NE(padlock->getImage(), nullptr);
    sugar::Sprite* lock = addSpritePart(padlock->getImage(), "lock");
    padlock->updateImage();
    EXPECT_EQ(lock->getSpriteFrameName(), "images/plist/img_candy/padlock/ColorLock_5.png");
}

// Pictures drawn at another size than a cell keep their parts inside scaling groups (the art's
// "design" and "content" holders): the parts are found there all the same, so a red padlock is
// not drawn with the layout's first lock, a yellow plane not with the first body, and a button
// lights its parts.
TEST(KindsPictureTest, PartsInsideScalingGroupsAreFound) {
    // Builds picture > design > content and returns the innermost node, which stays alive because
    // each group is held by its parent. It needs a piece that has a picture; the callers assert
    // that first, as gtest's fatal checks cannot be used in a function that returns a value.
    auto holder = [](CandySprite* piece) {
        sugar::RefPtr<sugar::Node> design = sugar::Node::create();
        sugar::RefPtr<sugar::Node> content = sugar::Node::create();
        piece->getImage()->addChild(design, 0, "design");
        design->addChild(content, 0, "content");
        return content.get();
    };
    sugar::RefPtr<CandySprite> padlock = makePiece({K::PADLOCK, C::RED, 0, 0});
    ASSERT_NE(padlock->getImage(), nullptr);
    sugar::Sprite* lock = addSpritePart(holder(padlock.get()), "lock");
    padlock->updateImage();
    EXPECT_EQ(lock->getSpriteFrameName(), "images/plist/img_candy/padlock/ColorLock_3.png");

    sugar::RefPtr<CandySprite> plane = makePiece({K::PLANE, C::YELLOW, 0, 0});
    ASSERT_NE(plane->getImage(), nullptr);
    sugar::Sprite* outer = addSpritePart(holder(plane.get()), "body");
    sugar::Sprite* body = addSpritePart(outer, "body");
    plane->updateImage();
    EXPECT_EQ(body->getSpriteFrameName(), "images/plist/img_candy/plane4.png");

    sugar::RefPtr<CandySprite> button = makePiece({K::BUTTON, C::NONE, 1, 2});
    ASSERT_NE(button->getImage(), nullptr);
    // holder adds a new pair of groups on each call, so its result is kept and both parts go into
    // the same group.
    sugar::Node* parts = holder(button.get());
    sugar::Sprite* first = addSpritePart(parts, "part1");
    sugar::Sprite* second = addSpritePart(parts, "part2");
    button->updateImage();
    EXPECT_TRUE(first->isVisible());
    EXPECT_FALSE(second->isVisible());
}

// Uses a fresh button for each count from none to all four, so no visibility carries over from the
// count before. With lit = 2, parts 1 and 2 must be visible and parts 3 and 4 hidden.
TEST(KindsPictureTest, AButtonShowsAsManyPartsAsItHasLit) {
    for (int lit = 0; lit <= 4; ++lit) {
        SCOPED_TRACE("lit parts " + std::to_string(lit));
        sugar::RefPtr<CandySprite> button = makePiece({K::BUTTON, C::NONE, lit, 2});
        ASSERT_NE(button->getImage(), nullptr);
        sugar::Sprite* parts[4];
        // Part names count from 1 while the array counts from 0, hence the i + 1 here and in the
        // check below.
        for (int i = 0; i < 4; ++i) parts[i] = addSpritePart(button->getImage(), "part" + std::to_string(i + 1));
        button->updateImage();
        for (int i = 0; i < 4; ++i) EXPECT_EQ(parts[i]->isVisible(), i + 1 <= lit) << "part " << i + 1;
    }
}

// The turns left are the kind's extra, here 12. Two digits show that the whole number is written
// and not just one figure.
TEST(KindsPictureTest, TheTimeBombWritesItsTurnsLeftOnItsLabel) {
    sugar::RefPtr<CandySprite> timebomb = makePiece({K::TIMEBOMB, C::RED, 12, 0});
    ASSERT_NE(timebomb->getImage(), nullptr);
    sugar::RefPtr<sugar::Label> label = sugar::Label::createWithBMFont("Font/fnt_common.fnt", "");
    timebomb->getImage()->addChild(label, 0, "lbl");
    timebomb->updateImage();
    EXPECT_EQ(label->getString(), "12");
}

// Covers the six shapes that have a size. Shapes 2 and 5 are wider than they are tall (1 by 2 and
// 2 by 3 cells, rows first), and they alone get the quarter turn of -90 degrees.
TEST(KindsPictureTest, WideGroundsTurnTheirPictureAndAllAreDrawnAtHalfScale) {
    for (int shape = 1; shape <= 6; ++shape) {
        SCOPED_TRACE("shape " + std::to_string(shape));
        sugar::RefPtr<CandySprite> ground = makePiece({K::GROUND, C::NONE, shape, 0});
        ASSERT_NE(ground->getImage(), nullptr);
        const bool wide = shape == 2 || shape == 5;
        EXPECT_FLOAT_EQ(ground->getImage()->getRotation(), wide ? -90.0f : 0.0f);
        EXPECT_FLOAT_EQ(ground->getImage()->getScaleX(), 0.5f);
        EXPECT_FLOAT_EQ(ground->getImage()->getScaleY(), 0.5f);
        // Drawing the picture again does not shrink it further.
        ground->updateImage();
        // A scale multiplied into the current one at each draw would give 0.25 here, so
        // updateImage must set the scale outright.
        EXPECT_FLOAT_EQ(ground->getImage()->getScaleX(), 0.5f);
    }
}

}  // namespace
