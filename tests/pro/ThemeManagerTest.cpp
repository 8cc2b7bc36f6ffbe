// pro::ThemeManager: the stored index and its key, changes that notify in order, and the
// registration rules shared with the text service.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SoundTestSupport.h"
#include "pro/ThemeManager.h"

using pro::ThemeManager;

namespace {

// Writes its name into a shared log when told.
class Themed : public pro::IThemed {
public:
    // The log is held by reference and must outlive this object; the tests pass the fixture's log,
    // which outlives their local objects.
    Themed(std::string name, std::vector<std::string>& log) : _name(std::move(name)), _log(log) {}
    void onThemeChanged() override {
        _log.push_back(_name);
        if (onTold) onTold();
    }
    // Optional hook, run after the name is logged, so the log keeps the order of the notices even
    // when the hook destroys another registered object.
    std::function<void()> onTold;

private:
    std::string _name;
    std::vector<std::string>& _log;
};

// The manager is a single instance shared by all tests, so each test calls init to set its own
// theme count and key. The settings file is fresh for each test, so no stored index carries over.
class ThemeManagerTest : public ::testing::Test {
protected:
    ThemeManager& themes = *ThemeManager::getInstance();
    sound_test::ScopedSettingsFile settings;
    std::vector<std::string> log;
};

TEST_F(ThemeManagerTest, InitReadsTheStoredIndexUnderItsKey) {
    struct Case {
        int count;
        const char* key;
        std::int64_t stored;  // under the key the manager uses
        int current;
    };
    // An index is valid from 0 to count - 1. With three themes 2 is kept, while 3, -1 and a value
    // too large for an int all fall back to 0. An empty key selects "cur_theme".
    const Case cases[] = {
        {0, "", 0, 0},            {3, "", 2, 2},  {3, "", 3, 0}, {3, "", -1, 0},
        {3, "my_theme", 1, 1},    {3, "", 1LL << 40, 0},
    };
    for (const Case& c : cases) {
        const std::string key = *c.key ? c.key : "cur_theme";
        // Emptied for each case, so a value stored under one key can't be picked up by a later
        // case that uses another.
        sugar::Settings::getInstance().clear();
        sugar::Settings::getInstance().setInteger(key, c.stored);
        themes.init(c.count, c.key);
        EXPECT_EQ(themes.getSettingsKey(), key);
        EXPECT_EQ(themes.getCurrentTheme(), c.current) << "count " << c.count << " stored " << c.stored;
    }
}

// Registering twice or registering null changes nothing, so the log holds "a" and "b" once each,
// in the order they were registered. The index is read back from the file, which shows that
// changeTheme stores it without a separate save.
TEST_F(ThemeManagerTest, ChangingTellsEveryRegisteredObjectInOrderAndStoresTheIndex) {
    themes.init(3, "");
    Themed a("a", log), b("b", log);
    themes.registerThemed(&a);
    themes.registerThemed(&b);
    themes.registerThemed(&a);  // already there
    themes.registerThemed(nullptr);

    EXPECT_TRUE(themes.changeTheme(2));
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(settings.reopened().getInteger("cur_theme", -1), 2);

    EXPECT_FALSE(themes.changeTheme(2));  // already current
    EXPECT_EQ(log.size(), 2u);
}

// With a count of 0 no index is valid, not even 0, so nothing is notified and no key is written to
// the file.
TEST_F(ThemeManagerTest, WithNoThemesTheIndexStaysZero) {
    themes.init(0, "cur_theme");
    Themed a("a", log);
    themes.registerThemed(&a);
    for (int i : {0, 1, -1, 5}) EXPECT_FALSE(themes.changeTheme(i)) << i;
    EXPECT_EQ(themes.getCurrentTheme(), 0);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(settings.reopened().has("cur_theme"));
}

// The list of registered objects shrinks while the manager is walking it. The walk must neither
// call the destroyed third object nor skip the second, which still waits for its notice.
TEST_F(ThemeManagerTest, ADestroyedObjectLeavesTheListEvenWhenItGoesDuringANotice) {
    themes.init(3, "");
    Themed first("first", log);
    auto second = std::make_unique<Themed>("second", log);
    auto third = std::make_unique<Themed>("third", log);
    themes.registerThemed(&first);
    themes.registerThemed(second.get());
    themes.registerThemed(third.get());
    // The first object, when told, destroys the third: the third must not be told.
    first.onTold = [&third] { third.reset(); };
    EXPECT_TRUE(themes.changeTheme(1));
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));

    // The address is kept before the reset, so the manager can still be asked about an object that
    // no longer exists.
    const Themed* gone = second.get();
    second.reset();
    EXPECT_FALSE(themes.isRegistered(gone));
    themes.unregisterThemed(&first);
    EXPECT_FALSE(themes.isRegistered(&first));
}

TEST_F(ThemeManagerTest, SaveAndReadSettingsRoundTrip) {
    themes.init(4, "");
    themes.changeTheme(3);
    // Changes the stored value behind the manager's back. The current theme goes from 3 to 1 only
    // because readSettings looks at the settings again.
    sugar::Settings::getInstance().setInteger("cur_theme", 1);
    themes.readSettings();
    EXPECT_EQ(themes.getCurrentTheme(), 1);
    themes.saveSettings();
    EXPECT_EQ(settings.reopened().getInteger("cur_theme", -1), 1);
}

}  // namespace
