// pro::Localization: the text rules line by line, lookups and their fallback, the JSON form,
// damaged and missing files, language changes with the stored index, and registrations.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "SoundTestSupport.h"
#include "pro/Localization.h"
#include "pro/LocalizationText.h"

using pro::LanguageType;
using pro::Localization;

namespace {

using Format = Localization::DataFormat;

// Each entry joins the listener's name to the text it looks up at the moment it is told, so one
// log shows both the order of the calls and whether the new language's table was already loaded by
// then.
class Listener : public pro::ILocalized {
public:
    explicit Listener(std::vector<std::string>& log, std::string name = "listener") : _log(log), _name(std::move(name)) {}
    void onLanguageChanged() override { _log.push_back(_name + ":" + Localization::getInstance()->getString("greeting")); }

private:
    // Held by reference: the log has to outlive the listener. The fixture's log does, since the
    // listeners are locals of a test body and go before the fixture.
    std::vector<std::string>& _log;
    std::string _name;
};

class LocalizationTest : public ::testing::Test {
protected:
    // The service is one shared instance, so the table a test sets up would otherwise still be
    // there for the next one.
    void TearDown() override {
        texts.init({}, {}, Format::Text, "");  // leave the service empty, as the game starts it
    }
    // Index 0 is English with a file the test may choose, and index 1 is German with lang/two.txt,
    // whatever the format. The empty last argument selects the default settings key,
    // "cur_lang_index".
    void initTwo(Format format = Format::Text, const std::string& first = "lang/one.txt") {
        const std::array<LanguageType, 2> languages = {LanguageType::English, LanguageType::German};
        const std::array<std::string, 2> files = {first, "lang/two.txt"};
        texts.init(languages, files, format, "");
    }

    Localization& texts = *Localization::getInstance();
    sound_test::ScopedSettingsFile settings;
    sound_test::ScopedAssetRoot root{MATCH3_FIXTURES};
    std::vector<std::string> log;
};

TEST(LocalizationText, BrokenLinesFollowTheTextRules) {
    std::string text;
    // The result is dereferenced on the next line, so a missing fixture has to end the test here
    // instead of reading an empty result.
    ASSERT_TRUE(sugar::FileUtils::readFile(std::string(MATCH3_FIXTURES) + "/lang/broken.txt").has_value());
    text = *sugar::FileUtils::readFile(std::string(MATCH3_FIXTURES) + "/lang/broken.txt");
    const std::map<std::string, std::string> expected = {
        {"first", "at the start"},              // a byte-order mark is not part of the key
        {"title", "Hello World  "},             // trailing blanks of a value stay
        {"\tpadded", "value after tabs"},       // only blanks after the key go
        {"repeated", "new"},                    // the later line wins
        {"", "empty key"},
        {"empty", ""},
        {"split", "a = b"},                     // split at the first "="
        {"cr\r", "inside"},                     // a "\r" inside a line is text
        {"last", "no newline at the end\r"},    // only a "\r" before "\n" ends a line
    };
    // The whole maps are compared, so a stray entry fails as well as a missing one: a comment or a
    // line without "=" that slipped into the table would show up here.
    EXPECT_EQ(pro::parseLocalizationText(text), expected);
}

TEST(LocalizationText, EdgeTextsGiveBoundedTables) {
    struct Case {
        std::string text;
        std::map<std::string, std::string> table;
    };
    // The text with a zero byte is built with an explicit length of 4, because a plain literal
    // would end at the "\0" and the case would test only "k=". Note that "=" gives one entry with
    // an empty key and value, while an empty text gives none.
    const std::vector<Case> cases = {
        {"", {}},
        {"\n\n\r\n", {}},
        {"//a=b", {}},
        {"a=b", {{"a", "b"}}},
        {"a=b\r\n", {{"a", "b"}}},
        {"=", {{"", ""}}},
        {std::string("k=\0v", 4), {{"k", std::string("\0v", 2)}}},
        {"\xEF\xBB", {}},  // half a byte-order mark is just a line without "="
    };
    for (const Case& c : cases) EXPECT_EQ(pro::parseLocalizationText(c.text), c.table) << c.text;
}

TEST_F(LocalizationTest, AnEmptyTableHasNoLanguageAndNeverChanges) {
    texts.init({}, {}, Format::Text, "");
    EXPECT_EQ(texts.getLanguageCount(), 0);
    EXPECT_EQ(texts.getCurrentLanguage(), LanguageType::None);
    // With no languages even index 0 is out of range, so loading it must be harmless. The current
    // index still reads 0 at the end, which is why callers have to look at the language or the
    // count to recognise an empty service.
    texts.loadData(0);
    EXPECT_FALSE(texts.changeLanguage(0));
    EXPECT_FALSE(texts.changeLanguage(LanguageType::English));
    EXPECT_EQ(texts.getString("greeting"), "");
    texts.readSettings();
    EXPECT_EQ(texts.getCurrentIndex(), 0);
}

TEST_F(LocalizationTest, LookupsAnswerTheTableAndAnAbsentKeyIsEmpty) {
    initTwo();
    EXPECT_EQ(texts.getCurrentLanguage(), LanguageType::English);
    EXPECT_EQ(texts.getString("greeting"), "Hello");
    EXPECT_EQ(texts.getString("level_title"), "Level %d");
    EXPECT_EQ(texts.getString("no such key"), "");
    EXPECT_EQ(texts.getSupportedLanguage(1), LanguageType::German);
    // The two indices tested lie just outside the valid range 0 to 1, one on each side; both
    // answer None.
    EXPECT_EQ(texts.getSupportedLanguage(2), LanguageType::None);
    EXPECT_EQ(texts.getSupportedLanguage(-1), LanguageType::None);
}

TEST_F(LocalizationTest, ChangingLanguageLoadsStoresAndTellsInOrder) {
    initTwo();
    Listener first(log, "first"), second(log, "second");
    texts.registerLocalized(&first);
    texts.registerLocalized(&second);
    // A repeated registration and a null one leave no trace: the log below holds one entry per
    // listener, and "first" keeps its original place ahead of "second".
    texts.registerLocalized(&first);
    texts.registerLocalized(nullptr);

    EXPECT_TRUE(texts.changeLanguage(LanguageType::German));
    EXPECT_EQ(texts.getString("greeting"), "Hallo");
    EXPECT_EQ(log, (std::vector<std::string>{"first:Hallo", "second:Hallo"}));
    // The fallback of -1 is no valid index, so an absent key cannot pass for a stored one. This
    // matters most for the index 0 checked at the end of the test.
    EXPECT_EQ(settings.reopened().getInteger("cur_lang_index", -1), 1);

    EXPECT_FALSE(texts.changeLanguage(LanguageType::German));  // already current
    EXPECT_FALSE(texts.changeLanguage(1));
    EXPECT_FALSE(texts.changeLanguage(2));
    EXPECT_FALSE(texts.changeLanguage(-1));
    EXPECT_FALSE(texts.changeLanguage(LanguageType::French));  // not in the table
    // Still the two entries from the switch to German: none of the five refused changes told a
    // listener.
    EXPECT_EQ(log.size(), 2u);

    EXPECT_TRUE(texts.changeLanguage(0));
    EXPECT_EQ(texts.getString("greeting"), "Hello");
    EXPECT_EQ(settings.reopened().getInteger("cur_lang_index", -1), 0);
}

TEST_F(LocalizationTest, TheStoredLanguageIsTheOneWhoseTextsAreShown) {
    // The index is stored before the service is set up, as if left by an earlier run; readSettings
    // must then load German's texts along with taking over the index.
    sugar::Settings::getInstance().setInteger("cur_lang_index", 1);
    initTwo();
    texts.readSettings();
    EXPECT_EQ(texts.getCurrentLanguage(), LanguageType::German);
    EXPECT_EQ(texts.getString("greeting"), "Hallo");

    // The first pass starts from German, so answering "Hello" takes a reload of English and not
    // just a reset index. The last value, 2 to the power of 40, does not fit a 32-bit int.
    for (std::int64_t outside : {std::int64_t{2}, std::int64_t{-1}, std::int64_t{1} << 40}) {
        sugar::Settings::getInstance().setInteger("cur_lang_index", outside);
        texts.readSettings();
        EXPECT_EQ(texts.getCurrentIndex(), 0) << outside;
        EXPECT_EQ(texts.getString("greeting"), "Hello") << outside;
    }
}

TEST_F(LocalizationTest, TheKeyIsKeptAndEmptyMeansTheDefault) {
    const std::array<LanguageType, 2> languages = {LanguageType::English, LanguageType::German};
    const std::array<std::string, 2> files = {"lang/one.txt", "lang/two.txt"};
    texts.init(languages, files, Format::Text, "my_lang");
    texts.changeLanguage(1);
    EXPECT_EQ(settings.reopened().getInteger("my_lang", -1), 1);
    // A custom key replaces the default one; the index is not written under both.
    EXPECT_FALSE(settings.reopened().has("cur_lang_index"));
    texts.saveSettings();
    EXPECT_EQ(settings.reopened().getInteger("my_lang", -1), 1);
}

TEST_F(LocalizationTest, AMissingFileGivesEmptyTextsAndTheOtherLanguagesStillWork) {
    // The unreadable file belongs to index 0, the language loaded first, so this also shows that
    // init carries on without it.
    initTwo(Format::Text, "lang/missing.txt");
    EXPECT_EQ(texts.getString("greeting"), "");
    EXPECT_TRUE(texts.changeLanguage(1));
    EXPECT_EQ(texts.getString("greeting"), "Hallo");
}

TEST_F(LocalizationTest, JsonTablesAnswerOnlyStringMembersOfTheRootObject) {
    struct Case {
        const char* file;
        const char* key;
        std::string text;
    };
    const Case cases[] = {
        {"lang/texts.json", "greeting", "Hello"},
        {"lang/texts.json", "escaped", "two\nlines"},
        {"lang/texts.json", "number", ""},       // not a string
        {"lang/texts.json", "nested", ""},       // not a string
        {"lang/texts.json", "absent", ""},
        {"lang/broken.json", "greeting", ""},    // cut short: no document
        {"lang/array.json", "greeting", ""},     // the root is not an object
        {"lang/missing.json", "greeting", ""},
    };
    for (const Case& c : cases) {
        // The same service is set up again for each case, so a table left from the case before
        // would be caught: "greeting" was "Hello" in lang/texts.json and must be empty once
        // lang/broken.json takes its place.
        initTwo(Format::Json, c.file);
        EXPECT_EQ(texts.getString(c.key), c.text) << c.file << " " << c.key;
    }
}

TEST_F(LocalizationTest, ADeeplyNestedJsonFileIsRefusedWithoutExhaustingTheStack) {
    const std::filesystem::path dir = std::filesystem::path(settings.path()).parent_path();
    std::filesystem::create_directories(dir / "lang");
    // The stream is a temporary that is destroyed at the end of this statement, which flushes and
    // closes the file before the service reads it. A parser that recursed once per bracket would
    // go 200000 calls deep.
    std::ofstream(dir / "lang" / "deep.json") << std::string(200000, '[');
    sound_test::ScopedAssetRoot deepRoot(dir.string());
    initTwo(Format::Json, "lang/deep.json");
    EXPECT_EQ(texts.getString("greeting"), "");
}

TEST_F(LocalizationTest, AnUnknownFormatAnswersNoText) {
    initTwo(static_cast<Format>(7));
    EXPECT_EQ(texts.getString("greeting"), "");
    EXPECT_TRUE(texts.changeLanguage(1));  // switching still works; there is just no table
}

// French stands at index 2, where there is no file, so it is left out of the table and cannot be
// chosen.
TEST_F(LocalizationTest, ListsOfDifferentLengthsUseTheShorter) {
    const std::array<LanguageType, 3> languages = {LanguageType::English, LanguageType::German, LanguageType::French};
    const std::array<std::string, 2> files = {"lang/one.txt", "lang/two.txt"};
    texts.init(languages, files, Format::Text, "");
    EXPECT_EQ(texts.getLanguageCount(), 2);
    EXPECT_FALSE(texts.changeLanguage(LanguageType::French));
}

TEST_F(LocalizationTest, ADestroyedListenerIsNoLongerTold) {
    initTwo();
    Listener stays(log, "stays");
    auto goes = std::make_unique<Listener>(log, "goes");
    texts.registerLocalized(goes.get());
    texts.registerLocalized(&stays);
    // After the reset this is only an address to look up; nothing may be read through it. Listener
    // does not unregister itself in any code of its own, and a stale entry would be called first
    // on the next change, since "goes" was registered before "stays".
    const Listener* gone = goes.get();
    goes.reset();
    EXPECT_FALSE(texts.isRegistered(gone));
    texts.changeLanguage(1);
    EXPECT_EQ(log, (std::vector<std::string>{"stays:Hallo"}));
    texts.unregisterLocalized(&stays);
    // Called directly, this tells the registered listeners without any change of language. The log
    // stays at one entry because "stays" has just been unregistered.
    texts.onLanguageChanged();
    EXPECT_EQ(log.size(), 1u);
}

}  // namespace
