#include "pro/GameLanguages.h"

#include "engine/core/TextTranslator.h"

namespace pro {

void initGameLocalization() {
    Localization* texts = Localization::getInstance();
    texts->init(kGameLanguages, kGameLanguageFiles, Localization::DataFormat::Text, Localization::kDefaultKey);
    texts->readSettings();
    // Layouts and dialogs write their texts in English: they show in the player's language.
    texts->setEnglishFile(kGameLanguageFiles[0]);
    sugar::setTextTranslator([](const std::string& english) {
        return Localization::getInstance()->translateEnglish(english);
    });
}

}  // namespace pro
