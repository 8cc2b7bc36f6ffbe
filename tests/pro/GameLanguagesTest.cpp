// The language files the game ships: English and German hold the same keys with the same
// "%" fields (a field missing in one language would print garbage or crash the formatting),
// the English wording of the fixed texts, and the stored choice picking the German file.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/core/Button.h"
#include "engine/core/Label.h"
#include "engine/core/LayoutNode.h"
#include "engine/core/TextTranslator.h"

#include <map>
#include <set>
#include <string>

#include "SoundTestSupport.h"
#include "engine/core/FileUtils.h"
#include "pro/GameLanguages.h"
#include "pro/LocalizationText.h"

namespace {

// Checks the shipped language files twice over: as plain key and text maps, and through the
// running localization. The first two tests read the files with shipped() and compare keys, "%"
// fields and wording, without touching any shared state. The later two store a language index,
// call initGameLocalization() and then ask for texts by key, by English wording and from a built
// layout. They change process-wide objects, so each resets them at its end.
std::map<std::string, std::string> shipped(const std::string& file) {
    const auto text = sugar::FileUtils::readFile(std::string(MATCH3_ASSETS) + "/" + file);
    EXPECT_TRUE(text.has_value()) << file;
    return pro::parseLocalizationText(text.value_or(""));
}

// The printf conversions of a text, in order ("%d", "%s"); "%%" is a plain percent sign.
std::string fieldsOf(const std::string& text) {
    // "Streak: %d" gives "%d", and "%5.2f" is kept whole. The fields are joined in the order they
    // appear, so a translation that swaps "%d" and "%s" no longer matches.
    std::string fields;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') continue;
        if (i + 1 < text.size() && text[i + 1] == '%') {
            // Steps over the second percent sign, which would otherwise be taken for the start of
            // a field.
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        while (j < text.size() && std::string("0123456789.-+ #").find(text[j]) != std::string::npos) ++j;
        // Takes everything from the percent sign through the conversion letter. If the text ends
        // before a letter comes, j is the text's length and substr stops at the end by itself.
        fields += text.substr(i, j - i + 1);
        i = j;
    }
    return fields;
}

TEST(GameLanguages, EveryLanguageHasTheSameKeysAndFields) {
    const auto english = shipped(pro::kGameLanguageFiles[0]);
    // shipped() only records a failure and returns what it could parse, so this stops the test
    // before a nearly empty map is used as the reference.
    ASSERT_GT(english.size(), 40u);
    for (std::size_t i = 1; i < pro::kGameLanguageFiles.size(); ++i) {
        const auto other = shipped(pro::kGameLanguageFiles[i]);
        // Keys are gathered in both directions, since a key count alone would miss one key lacking
        // and another added. The sets are sorted, so the message names the first such key in
        // order.
        std::set<std::string> onlyEnglish, onlyOther;
        for (const auto& [key, text] : english) {
            if (!other.count(key)) onlyEnglish.insert(key);
        }
        for (const auto& [key, text] : other) {
            if (!english.count(key)) onlyOther.insert(key);
        }
        // The streamed part runs only when the expectation fails, which means the set is not empty
        // and begin() can be read.
        EXPECT_TRUE(onlyEnglish.empty()) << pro::kGameLanguageFiles[i] << " lacks " << *onlyEnglish.begin();
        EXPECT_TRUE(onlyOther.empty()) << pro::kGameLanguageFiles[i] << " adds " << *onlyOther.begin();
        for (const auto& [key, text] : english) {
            // A key missing here has been reported above, and at() would throw on it.
            if (!other.count(key)) continue;
            EXPECT_EQ(fieldsOf(other.at(key)), fieldsOf(text)) << pro::kGameLanguageFiles[i] << " " << key;
            EXPECT_FALSE(other.at(key).empty()) << pro::kGameLanguageFiles[i] << " " << key;
        }
    }
}

TEST(GameLanguages, FixedTextsKeepTheirEnglishWording) {
    const auto english = shipped("lang/en.txt");
    // Compared character for character, so a change to one of these texts in the language file has
    // to be made here too.
    const std::map<std::string, std::string> fixed = {
        {"level_title", "Level %d"},
        {"challenge_title", "Challenge %d"},
        {"streak", "Streak: %d"},
        {"continue_coins", "%d Continue!"},
        {"buy_price", "%d Buy"},
        {"booster_buy_1", "Start with a plane."},
        {"booster_buy_2", "Start with a rocket."},
        {"booster_buy_3", "Start with a bomb."},
        {"booster_buy_4", "The pickax can remove a block."},
        {"booster_buy_5", "The Cross Bomb will remove the"},
        {"booster_buy_5_2", "blocks on the line you choose."},
        {"booster_buy_6", "The Bomb will remove neighbor"},
        {"booster_buy_6_2", "blocks."},
        {"booster_buy_7", "The Rainbow Bomb will remove"},
        {"booster_buy_7_2", "all the blocks of the color"},
        {"booster_buy_7_3", "you chosen from the field."},
        {"booster_explain_4", "The pickax can remove a block."},
        {"booster_explain_5", "The Cross Bomb will remove the blocks on the line you choose."},
        {"booster_explain_6", "The Bomb will remove neighbor blocks."},
        {"booster_explain_7", "The Rainbow Bomb will remove all the blocks of the color you chosen from the field."},
        {"onetime_0", "First Value Gift"},
        {"onetime_1", "First Super Gift"},
    };
    for (const auto& [key, text] : fixed) {
        // Must come before at(), which throws for a missing key.
        ASSERT_TRUE(english.count(key)) << key;
        EXPECT_EQ(english.at(key), text) << key;
    }
}

TEST(GameLanguages, TheStoredChoiceSelectsTheGermanFile) {
    sound_test::ScopedSettingsFile settings;
    sound_test::ScopedAssetRoot root(MATCH3_ASSETS);
    // The index has to be stored before initGameLocalization() runs, because the language is
    // expected to be German right after that call.
    sugar::Settings::getInstance().setInteger("cur_lang_index", 1);
    pro::initGameLocalization();
    pro::Localization* texts = pro::Localization::getInstance();
    EXPECT_EQ(texts->getCurrentLanguage(), pro::LanguageType::German);
    EXPECT_EQ(texts->getString("music"), "Musik");
    // The language changes on the live instance: the same key gives the other text at once, with
    // no second initialisation.
    EXPECT_TRUE(texts->changeLanguage(pro::LanguageType::English));
    EXPECT_EQ(texts->getString("music"), "Music");
    // The instance is shared by the whole process, so it is initialised anew instead of keeping
    // the game's texts for later tests.
    texts->init({}, {}, pro::Localization::DataFormat::Text, "");
}

}  // namespace

namespace {

// Texts written in English in the layouts and the dialogs show in the player's language.
TEST(GameLanguages, EnglishTextsOfTheScreensShowInTheChosenLanguage) {
    sound_test::ScopedSettingsFile settings;
    sound_test::ScopedAssetRoot root(MATCH3_ASSETS);
    sugar::Settings::getInstance().setInteger("cur_lang_index", 1);
    pro::initGameLocalization();
    // Here the English text itself is what is looked up, not a key such as "music". A text without
    // a translation comes back unchanged.
    EXPECT_EQ(sugar::translateText("Play"), "Spielen");
    EXPECT_EQ(sugar::translateText("Paused"), "Pause");
    EXPECT_EQ(sugar::translateText("no such text"), "no such text");
    EXPECT_EQ(sugar::translateText(""), "");
    // A layout's labels take the translation when it is built: the level start dialog's
    // "Take along" and its play button's "Play".
    sugar::RefPtr<sugar::LayoutNode> dialog = sugar::LayoutNode::create("dialog/OpenLevelDlg.csb");
    ASSERT_TRUE(dialog) << sugar::LayoutNode::getLastError();
    std::vector<std::string> texts;
    // A std::function, because the lambda calls itself for each child and needs a name with a
    // known type to do so.
    std::function<void(const sugar::Node*)> collect = [&](const sugar::Node* n) {
        if (auto* label = dynamic_cast<const sugar::Label*>(n)) texts.push_back(label->getString());
        // A button's title is read from the button directly.
        if (auto* button = dynamic_cast<const sugar::Button*>(n)) texts.push_back(button->getTitleText());
        for (const sugar::Node* child : n->getChildren()) collect(child);
    };
    collect(dialog.get());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Mitnehmen"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Spielen"), texts.end());
    // The English text must be gone as well, which shows that it was replaced and not merely
    // joined by the German one.
    EXPECT_EQ(std::find(texts.begin(), texts.end(), "Take along"), texts.end());
    EXPECT_TRUE(pro::Localization::getInstance()->changeLanguage(pro::LanguageType::English));
    EXPECT_EQ(sugar::translateText("Play"), "Play");
    pro::Localization::getInstance()->init({}, {}, pro::Localization::DataFormat::Text, "");
    // The translator is a global hook set apart from the Localization instance, so it needs a
    // reset of its own.
    sugar::setTextTranslator(nullptr);
}

}  // namespace
