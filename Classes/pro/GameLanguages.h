// The languages the game ships: English (the first, used until the player picks another) and
// German, each a text file under "lang/" in the asset folder. initGameLocalization sets up
// pro::Localization with them and the stored choice.
#pragma once

#include <array>
#include <string>

#include "pro/Localization.h"

namespace pro {

inline constexpr std::array<LanguageType, 2> kGameLanguages = {LanguageType::English, LanguageType::German};
inline const std::array<std::string, 2> kGameLanguageFiles = {"lang/en.txt", "lang/de.txt"};

// init with the two languages (text format, key "cur_lang_index"), then readSettings.
void initGameLocalization();

}  // namespace pro
