// The level catalogue: its level count, the current level and its reuse over retries, and the
// levels it hands out through the factory.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/FileUtils.h"
#include "level/Level.h"
#include "level/LevelFactory.h"
#include "pro/LevelManager.h"
#include "LevelRulesFixtures.h"
#include "pro/Math.h"

namespace {

// What the fake levels saw, shared by all of them.
struct FakeLog {
    int created = 0;
    int deleted = 0;
    int resets = 0;
    std::vector<int> initIndexes;
    std::vector<int> entryTypes;  // rapidjson type of the entry each init got
};

// Stands in for a real level and reads no file. It counts its own creation and deletion, so a test
// finds a leak or a double delete by comparing the two numbers. The log is held by reference and
// must outlive the level, whose destructor still writes to it.
class FakeLevel final : public pro::ILevel {
public:
    FakeLevel(FakeLog& log, int unloadable) : _log(log), _unloadable(unloadable) { ++_log.created; }
    ~FakeLevel() override { ++_log.deleted; }

    bool init(int index, const rapidjson::Value& entry) override {
        _index = index;
        _log.initIndexes.push_back(index);
        _log.entryTypes.push_back(static_cast<int>(entry.GetType()));
        // The call is logged and the index kept even when loading is refused, so a failed level is
        // counted like the others.
        return index != _unloadable;
    }
    void reset() override { ++_log.resets; }
    int getIndex() const override { return _index; }

private:
    FakeLog& _log;
    int _unloadable;
    int _index = 0;
};

class FakeFactory final : public pro::ILevelFactory {
public:
    FakeFactory(FakeLog& log, int unloadable) : _log(log), _unloadable(unloadable) {}
    // The new level belongs to the caller. Nothing here keeps track of it, which is why the log
    // has to show that it was deleted.
    pro::ILevel* createLevel() override { return new FakeLevel(_log, _unloadable); }

private:
    FakeLog& _log;
    int _unloadable;
};

// Points the asset root at the rules fixtures for one test and puts it back afterwards.
class Catalogue : public ::testing::Test {
protected:
    // The asset root lives in a shared instance, so without saving and restoring it, tests that
    // run later in the same process would look for their files among these fixtures.
    void SetUp() override {
        _savedRoot = sugar::FileUtils::getInstance().getAssetRoot();
        sugar::FileUtils::getInstance().setAssetRoot(level_rules_test::rulesAssetRoot());
    }
    void TearDown() override { sugar::FileUtils::getInstance().setAssetRoot(_savedRoot); }

    // A manager over the 120-entry catalogue whose level 7 cannot be loaded.
    void initFake(pro::LevelManager& manager) {
        // A failed ASSERT in a helper only leaves the helper, not the test that called it, so the
        // test would go on with an unprepared manager.
        ASSERT_TRUE(manager.init(new FakeFactory(log, 7), "level/levels.txt"));
    }

    // As a fixture member it outlives the managers, which are locals of the test bodies, and so
    // also the levels they delete on the way out.
    FakeLog log;

private:
    std::string _savedRoot;
};

}  // namespace

TEST_F(Catalogue, LevelNumbersRunFromOneToTheLengthOfTheList) {
    pro::LevelManager manager;
    initFake(manager);
    EXPECT_EQ(manager.getLevelCount(), 120);
    EXPECT_TRUE(manager.setCurrentLevel(120));
    ASSERT_NE(manager.getCurrentLevel(), nullptr);
    EXPECT_EQ(manager.getCurrentLevel()->getIndex(), 120);
    // A refused number also drops the current level; it does not leave the old one in place. The
    // lowest int is included because turning a level number into a list position by subtracting
    // one would overflow there.
    for (int outside : {121, 0, -1, -2147483647 - 1}) {
        EXPECT_FALSE(manager.setCurrentLevel(outside)) << outside;
        EXPECT_EQ(manager.getCurrentLevel(), nullptr) << outside;
    }
    EXPECT_EQ(log.deleted, log.created);  // level 120 went when 121 was asked for

    // Position i of the list is level i + 1 and gets entry i, whatever the entry holds.
    std::unique_ptr<pro::ILevel> first(manager.getLevel(0));
    // getLevel counts positions from 0, while setCurrentLevel counts levels from 1, so position 2
    // is level 3. The caller owns what it returns, hence the unique_ptr.
    std::unique_ptr<pro::ILevel> third(manager.getLevel(2));
    ASSERT_TRUE(first && third);
    EXPECT_EQ(first->getIndex(), 1);
    EXPECT_EQ(third->getIndex(), 3);
    // The third level was made last, so the last logged type is that of entry 2. It is a string,
    // and it reaches init all the same.
    EXPECT_EQ(log.entryTypes.back(), static_cast<int>(rapidjson::kStringType));
    EXPECT_EQ(manager.getLevel(-1), nullptr);
    EXPECT_EQ(manager.getLevel(120), nullptr);
}

TEST_F(Catalogue, TheSameLevelIsResetAndAnotherReplacesIt) {
    pro::LevelManager manager;
    initFake(manager);
    ASSERT_TRUE(manager.setCurrentLevel(5));
    const pro::ILevel* five = manager.getCurrentLevel();
    // The count is taken after the first load, so the test does not depend on whether loading
    // itself resets the level.
    const int resetsAfterInit = log.resets;
    ASSERT_TRUE(manager.setCurrentLevel(5));
    EXPECT_EQ(manager.getCurrentLevel(), five);
    // Still one creation: the retry used the same object and did not build an equal one.
    EXPECT_EQ(log.created, 1);
    EXPECT_EQ(log.resets, resetsAfterInit + 1);

    ASSERT_TRUE(manager.setCurrentLevel(6));
    EXPECT_EQ(log.created, 2);
    EXPECT_EQ(log.deleted, 1);
    EXPECT_EQ(manager.getCurrentLevel()->getIndex(), 6);
}

TEST_F(Catalogue, GoingToTheNextLevel) {
    pro::LevelManager manager;
    initFake(manager);
    EXPECT_FALSE(manager.gotoNextLevel());  // no current level
    ASSERT_TRUE(manager.setCurrentLevel(119));
    EXPECT_TRUE(manager.gotoNextLevel());
    const pro::ILevel* last = manager.getCurrentLevel();
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->getIndex(), 120);
    // At the end of the list the current level stays, unlike setCurrentLevel(121), which would
    // clear it.
    EXPECT_FALSE(manager.gotoNextLevel());
    EXPECT_EQ(manager.getCurrentLevel(), last);
}

TEST_F(Catalogue, ALevelThatCannotBeLoadedIsNotHandedOut) {
    pro::LevelManager manager;
    initFake(manager);  // level 7 refuses to load
    ASSERT_TRUE(manager.setCurrentLevel(6));
    // The next level exists in the list but fails to load. Level 6 is already given up by then, so
    // callers must expect to have no current level after a false result here.
    EXPECT_FALSE(manager.gotoNextLevel());
    EXPECT_EQ(manager.getCurrentLevel(), nullptr);
    // Position 6 is level 7, the one that refuses.
    EXPECT_EQ(manager.getLevel(6), nullptr);
    EXPECT_EQ(log.created, log.deleted);  // nothing leaked
}

TEST_F(Catalogue, UnusableCataloguesHaveNoLevels) {
    const char* paths[] = {"catalogues/missing.txt", "catalogues/empty.txt",          "catalogues/unparsable.txt",
                           "catalogues/no_levels.txt", "catalogues/levels_not_array.txt", "catalogues/not_object.txt",
                           "../level/levels.txt"};
    for (const char* path : paths) {
        pro::LevelManager manager;
        // Each manager first holds the good list of 120 levels, so a count of 0 afterwards proves
        // that the failed load threw the old list away.
        initFake(manager);
        EXPECT_FALSE(manager.load(path)) << path;
        EXPECT_EQ(manager.getLevelCount(), 0) << path;
        EXPECT_FALSE(manager.setCurrentLevel(1)) << path;
        EXPECT_EQ(manager.getLevel(0), nullptr) << path;
    }
    // Loading the list needs no factory, but making a level does, so the failure comes only when
    // one is chosen.
    pro::LevelManager withoutFactory;
    EXPECT_TRUE(withoutFactory.load("level/levels.txt"));
    EXPECT_FALSE(withoutFactory.setCurrentLevel(1));
}

TEST_F(Catalogue, DestroyingTheManagerReleasesItsLevelAndItsInstance) {
    // Other tests may have used the shared manager, and deleting it removes their leftovers. This
    // relies on the destructor clearing the stored instance, so that the next call makes a new
    // one.
    delete pro::LevelManager::getInstance();  // start from a manager made on first use
    pro::LevelManager* instance = pro::LevelManager::getInstance();
    EXPECT_EQ(pro::LevelManager::getInstance(), instance);
    EXPECT_EQ(instance->getLevelCount(), 0);
    EXPECT_EQ(instance->getCurrentLevel(), nullptr);
    initFake(*instance);
    ASSERT_TRUE(instance->setCurrentLevel(3));
    delete instance;
    EXPECT_EQ(log.deleted, log.created);
    pro::LevelManager* fresh = pro::LevelManager::getInstance();
    // The count is checked and not the address, because the allocator may hand out the same
    // address again.
    EXPECT_EQ(fresh->getLevelCount(), 0);
    delete fresh;
}

TEST_F(Catalogue, RealLevelsKeepTheirReliefOverRetriesUntilAnotherLevelIsChosen) {
    pro::LevelManager manager;
    ASSERT_TRUE(manager.init(new LevelFactory(), "level/levels.txt"));
    ASSERT_TRUE(manager.setCurrentLevel(5));
    auto* five = dynamic_cast<Level*>(manager.getCurrentLevel());
    ASSERT_NE(five, nullptr);
    EXPECT_EQ(five->moveCount, 25);
    EXPECT_EQ(five->targets[0].remaining, 5);
    const int fileWeights[] = {100, 200, 300, 400};
    ASSERT_EQ(five->colorCount, 4);
    EXPECT_TRUE(std::equal(fileWeights, fileWeights + 4, five->colorWeights));

    // A fixed seed makes any random draws in the easing repeat from run to run.
    pro::Math::seed(2);
    five->adjustDifficulty(12);
    five->onNewTurn();
    // The weights are copied because the level changes them in place, and the retry below works on
    // the same object.
    const std::vector<int> adjusted(five->colorWeights, five->colorWeights + 4);
    ASSERT_TRUE(manager.setCurrentLevel(5));
    EXPECT_EQ(manager.getCurrentLevel(), five);
    EXPECT_EQ(five->remaining, 25);  // a new attempt ...
    EXPECT_EQ(std::vector<int>(five->colorWeights, five->colorWeights + 4), adjusted);  // ... as eased as before

    ASSERT_TRUE(manager.setCurrentLevel(6));
    auto* six = dynamic_cast<Level*>(manager.getCurrentLevel());
    ASSERT_NE(six, nullptr);
    EXPECT_EQ(six->getIndex(), 6);
    EXPECT_FALSE(six->isChallenge);
    // Level 6 starts with unchanged weights, so the easing stays with the level object it was
    // applied to.
    EXPECT_TRUE(std::equal(fileWeights, fileWeights + 4, six->colorWeights));

    // No level file for 7: the catalogue lists it, but it cannot be played.
    EXPECT_FALSE(manager.setCurrentLevel(7));
}

TEST_F(Catalogue, ChallengeLevelsReadTheirOwnFolder) {
    Level level;
    ASSERT_TRUE(level.initChallenge(9));
    EXPECT_TRUE(level.isChallenge);
    EXPECT_EQ(level.getIndex(), 9);
    EXPECT_EQ(level.getChallengeIndex(), 1);
    EXPECT_EQ(level.remaining, 12);
    // Loading again into a level that already holds one must report the failure too, not pass on
    // the strength of the earlier success.
    EXPECT_FALSE(level.initChallenge(10));  // no such file
    Level missing;
    EXPECT_FALSE(missing.init(7, rapidjson::Value()));
    EXPECT_EQ(missing.getIndex(), 7);
    EXPECT_TRUE(missing.isSuccess());  // an empty level: nothing to play, nothing crashes
}
