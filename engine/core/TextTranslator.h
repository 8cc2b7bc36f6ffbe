// The one hook through which texts written in layout files (labels, button titles) reach the
// player's language: the game installs a translator from the English text to the current
// language's; without one a text shows as written. Main thread only.
#pragma once

#include <functional>
#include <string>

namespace sugar {

using TextTranslator = std::function<std::string(const std::string& english)>;

// An empty function removes the translator.
void setTextTranslator(TextTranslator translator);
// The text in the player's language, or as given when nothing translates it.
std::string translateText(const std::string& english);

}  // namespace sugar
