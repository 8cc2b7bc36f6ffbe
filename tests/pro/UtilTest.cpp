// pro::Util: label texts, local calendar days (tested under fixed time zones, one with summer
// time), the drag direction, and the node helpers on real engine nodes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "engine/core/Node.h"
#include "pro/Util.h"

namespace {

// Sets the process time zone for one test and restores the previous one afterwards.
class ScopedTimeZone {
public:
    // The old value is copied into a string, because the pointer from getenv may become invalid
    // once setenv changes the variable. tzset makes the C library take up the new zone.
    explicit ScopedTimeZone(const char* tz) {
        const char* old = std::getenv("TZ");
        _hadOld = old != nullptr;
        if (_hadOld) _old = old;
        setenv("TZ", tz, 1);
        tzset();
    }
    // A variable that was not set before is removed again rather than set to an empty text, which
    // is a different state. Without the second tzset the library could keep using the test's zone.
    ~ScopedTimeZone() {
        if (_hadOld) {
            setenv("TZ", _old.c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

private:
    bool _hadOld = false;
    std::string _old;
};

// Central European time as a POSIX rule (no zone database needed): +1 h, summer time +2 h from
// the last Sunday of March 02:00 to the last Sunday of October 03:00.
constexpr const char* kCentralEurope = "CET-1CEST,M3.5.0,M10.5.0/3";

}  // namespace

// The cases sit on both sides of each new group and at the largest int. 1005 and -1000005 check
// that lower groups keep their zeros: 1005 splits into 1 and 005 and must not become "1,5". -999
// checks that the minus sign doesn't count as a digit and bring in a comma.
TEST(UtilTextTest, CommaStringGroupsThousands) {
    struct Case {
        int n;
        const char* text;
    };
    const Case cases[] = {
        {0, "0"},
        {999, "999"},
        {-999, "-999"},
        {1000, "1,000"},
        {1005, "1,005"},
        {999999, "999,999"},
        {1000000, "1,000,000"},
        {1234567, "1,234,567"},
        {999999999, "999,999,999"},
        {1000000001, "1,000,000,001"},
        {2147483647, "2,147,483,647"},
        {-1234, "-1,234"},
        {-1000005, "-1,000,005"},
    };
    for (const Case& c : cases) EXPECT_EQ(pro::Util::getCommaString(c.n, ","), c.text) << c.n;
    EXPECT_EQ(pro::Util::getCommaString(1234567, " "), "1 234 567");
    EXPECT_EQ(pro::Util::getCommaString(1234, ""), "1234");
    EXPECT_EQ(pro::Util::getString(-42), "-42");
}

// The flag matters just while there is no hour part: 61 gives "1:01" unpadded, and 59 gives
// "00:59" padded. Once hours appear, minutes have two digits either way, so 36062 = 10 h 1 min 2 s
// is "10:01:02". A negative time counts as zero.
TEST(UtilTextTest, TimeStringPadsMinutesOnlyWhenAskedAndNeverHours) {
    EXPECT_EQ(pro::Util::getTimeString(3600, false), "1:00:00");
    EXPECT_EQ(pro::Util::getTimeString(3600, true), "1:00:00");
    EXPECT_EQ(pro::Util::getTimeString(3599, false), "59:59");
    EXPECT_EQ(pro::Util::getTimeString(59, true), "00:59");
    EXPECT_EQ(pro::Util::getTimeString(61, false), "1:01");
    EXPECT_EQ(pro::Util::getTimeString(36000 + 62, false), "10:01:02");
    EXPECT_EQ(pro::Util::getTimeString(-5, true), "00:00");
}

TEST(UtilDayTest, SameAndNextDayFollowTheLocalCalendar) {
    ScopedTimeZone zone(kCentralEurope);
    // 2024-01-15 23:30 local = 22:30 UTC.
    const std::time_t lateEvening = 1705357800;
    // 23 hours before 23:30 is 00:30 on the same date, while 45 minutes later is already the next
    // one. In UTC that later moment is 23:15 on the same day, so a comparison in UTC would fail
    // here.
    EXPECT_TRUE(pro::Util::isSameDay(lateEvening, lateEvening - 23 * 3600));
    EXPECT_FALSE(pro::Util::isSameDay(lateEvening, lateEvening + 45 * 60)) << "00:15 local is the next day";
    EXPECT_TRUE(pro::Util::isNextDay(lateEvening, lateEvening + 45 * 60));
    // 25 hours after 23:30 on the 15th is 00:30 on the 17th. That is two dates on, although little
    // more than a day has passed, so elapsed hours alone can't decide.
    EXPECT_FALSE(pro::Util::isNextDay(lateEvening, lateEvening + 25 * 3600));
    // Same day of the year in another year is another day.
    EXPECT_FALSE(pro::Util::isSameDay(lateEvening, lateEvening + 366LL * 86400)) << "2025-01-15: same day of the year";
}

// Each block has its own zone object, which restores the previous zone before the next block sets
// another.
TEST(UtilDayTest, RemainingTimeEndsAtLocalMidnight) {
    {
        ScopedTimeZone zone("UTC0");
        const std::time_t noon = 1705320000;  // 2024-01-15 12:00 UTC
        EXPECT_EQ(pro::Util::getTodayRemainTime(noon), 12 * 3600);
    }
    {
        // Both times below also tell local from UTC midnight: counting to UTC midnight would give
        // 3 and 14 hours instead of 2 and 12.
        ScopedTimeZone zone(kCentralEurope);
        // 2024-03-30 22:00 local (21:00 UTC); summer time starts at 02:00 the next night, but the
        // next midnight is still 2 hours away.
        EXPECT_EQ(pro::Util::getTodayRemainTime(1711832400), 2 * 3600);
        // 2024-03-31 12:00 local summer time (10:00 UTC): midnight is 12 hours away although the
        // day had only 23 hours.
        EXPECT_EQ(pro::Util::getTodayRemainTime(1711879200), 12 * 3600);
    }
}

// The longer of the two parts decides, and with equal lengths y does, its sign choosing up or
// down. (-5, 4.9) is still left because 5 is more than 4.9, and a zero drag has no direction.
TEST(UtilTest, DragDirectionPrefersVerticalOnTies) {
    EXPECT_EQ(pro::Util::getDirection(sugar::Vec2(3, 3)), pro::DIR_UP);
    EXPECT_EQ(pro::Util::getDirection(sugar::Vec2(-3, -3)), pro::DIR_DOWN);
    EXPECT_EQ(pro::Util::getDirection(sugar::Vec2(0, 0)), pro::DIR_NONE);
    EXPECT_EQ(pro::Util::getDirection(sugar::Vec2(5, -1)), pro::DIR_RIGHT);
    EXPECT_EQ(pro::Util::getDirection(sugar::Vec2(-5, 4.9f)), pro::DIR_LEFT);
}

// Three nodes share the name "x": a1 below a, a1x below a1, and b directly below root. A plain
// depth-first search from root would meet a1 first, so finding b shows that direct children are
// checked before going deeper.
TEST(UtilNodeTest, ChildSearchesAreDepthFirstInChildOrder) {
    auto root = sugar::Node::create();
    auto a = sugar::Node::create();
    auto a1 = sugar::Node::create();
    auto a1x = sugar::Node::create();
    auto b = sugar::Node::create();
    a->setName("a");
    a1->setName("x");
    a1x->setName("x");
    b->setName("x");
    a1->addChild(a1x);
    a->addChild(a1);
    root->addChild(a);
    root->addChild(b);

    EXPECT_EQ(pro::Util::getChildByName(root.get(), "x"), b.get()) << "a direct child wins";
    EXPECT_EQ(pro::Util::getChildByName(a.get(), "x"), a1.get());
    EXPECT_EQ(pro::Util::getChildByName(root.get(), "missing"), nullptr);
    EXPECT_EQ(pro::Util::getChildByName(nullptr, "x"), nullptr);

    // Collecting all matches works differently from the single search: it goes strictly parent
    // first, then children in order. That gives a1, a1x, b, with b last although it is a direct
    // child.
    pro::List<sugar::Node*> found;
    EXPECT_EQ(pro::Util::getAllChildrenByName(root.get(), "x", found), 3);
    ASSERT_EQ(found.count, 3);
    EXPECT_EQ(found[0], a1.get());
    EXPECT_EQ(found[1], a1x.get()) << "a match is searched further";
    EXPECT_EQ(found[2], b.get());
}

TEST(UtilNodeTest, SpaceConversionsAndSizes) {
    auto parent = sugar::Node::create();
    auto child = sugar::Node::create();
    parent->setPosition(100, 50);
    parent->setScale(2.0f);
    child->setPosition(10, 5);
    child->setContentSize(sugar::Size(40, 20));
    child->setAnchorPoint(sugar::Vec2(0.5f, 0.5f));
    parent->addChild(child);

    // The parent's scale applies to the child's offset: 100 + 10 * 2 = 120 and 50 + 5 * 2 = 60.
    // Converting that point back into the parent's space must undo both steps and return (10, 5).
    const sugar::Vec2 world = pro::Util::getWorldPosition(child.get());
    EXPECT_FLOAT_EQ(world.x, 120.0f);
    EXPECT_FLOAT_EQ(world.y, 60.0f);
    const sugar::Vec2 back = pro::Util::getLocalPosition(parent.get(), world);
    EXPECT_FLOAT_EQ(back.x, 10.0f);
    EXPECT_FLOAT_EQ(back.y, 5.0f);
    const sugar::Vec2 centre = pro::Util::convertToParentSpace(child.get());
    EXPECT_FLOAT_EQ(centre.x, 10.0f) << "the anchor point lands on the node's position";
    EXPECT_FLOAT_EQ(centre.y, 5.0f);

    child->setScale(1.5f, 0.5f);
    // The real size is the content size times the node's own scale, 40 * 1.5 = 60 and 20 * 0.5 =
    // 10; the parent's scale of 2 is left out.
    const sugar::Size real = pro::Util::getRealSize(child.get());
    EXPECT_FLOAT_EQ(real.width, 60.0f);
    EXPECT_FLOAT_EQ(real.height, 10.0f);
    // The new scale is worked out from the content size and replaces the old one: 80 / 40 = 2 and
    // 5 / 20 = 0.25.
    pro::Util::setScaleForSize(child.get(), sugar::Size(80, 5));
    EXPECT_FLOAT_EQ(child->getScaleX(), 2.0f);
    EXPECT_FLOAT_EQ(child->getScaleY(), 0.25f);

    auto other = sugar::Node::create();
    other->setPosition(-1, -2);
    // The stored positions are exchanged as they are, with no conversion between spaces: the child
    // takes (-1, -2) and the parentless node takes (10, 5).
    pro::Util::swapPosition(child.get(), other.get());
    EXPECT_FLOAT_EQ(child->getPositionX(), -1.0f);
    EXPECT_FLOAT_EQ(other->getPositionY(), 5.0f);
}

TEST(UtilNodeTest, ChangeParentKeepsTheOnlyReferencedNodeAlive) {
    auto first = sugar::Node::create();
    auto second = sugar::Node::create();
    sugar::Node* child = nullptr;
    {
        auto made = sugar::Node::create();
        child = made.get();
        first->addChild(made);
    }  // only `first` holds the child now
    // Taking the child out of its first parent drops the last reference to it. The helper must
    // hold one of its own until the second parent has the node, or the node would be destroyed
    // halfway.
    pro::Util::changeParent(child, second.get());
    EXPECT_EQ(child->getParent(), second.get());
    EXPECT_EQ(first->getChildrenCount(), 0u);
    ASSERT_EQ(second->getChildrenCount(), 1u);
    EXPECT_EQ(second->getChildren()[0], child);
}

// The action is stepped by hand, without a driver, so each half can be checked at its exact end.
// The uneven starting scale of 2 by 1 shows that the growth is a factor of 1.08 on each axis,
// giving 2.16 and 1.08, and that the way back ends at the button's own scale and not at 1.
TEST(UtilNodeTest, ButtonClickActionScalesUpBackAndThenCalls) {
    auto button = sugar::Node::create();
    button->setScale(2.0f, 1.0f);
    int calls = 0;
    auto action = pro::Util::getButtonClickAction(button.get(), [&calls] { ++calls; });
    ASSERT_TRUE(action);
    EXPECT_NEAR(action->getDuration(), 2 * pro::Util::BUTTON_CLICKANIMTIME, 1e-6);

    action->startWithTarget(button.get());
    action->step(0.0f);
    action->step(pro::Util::BUTTON_CLICKANIMTIME);
    EXPECT_NEAR(button->getScaleX(), 2.0f * 1.08f, 1e-4);
    EXPECT_NEAR(button->getScaleY(), 1.08f, 1e-4);
    EXPECT_EQ(calls, 0);
    // The second half brings the scale back and runs the callback in the same step, so the call
    // adds nothing to the duration of two halves.
    action->step(pro::Util::BUTTON_CLICKANIMTIME);
    EXPECT_TRUE(action->isDone());
    EXPECT_NEAR(button->getScaleX(), 2.0f, 1e-4);
    EXPECT_NEAR(button->getScaleY(), 1.0f, 1e-4);
    EXPECT_EQ(calls, 1);
}
