#include "pro/GameLanguages.h"

namespace pro {

void initGameLocalization() {
    Localization* texts = Localization::getInstance();
    texts->init(kGameLanguages, kGameLanguageFiles, Localization::DataFormat::Text, Localization::kDefaultKey);
    texts->readSettings();
}

}  // namespace pro
