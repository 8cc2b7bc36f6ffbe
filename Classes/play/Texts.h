// Texts the player reads on the level screens and dialogs. Every such text is written in English
// and goes through tr(), which shows it in the player's language where the language files have
// it (the same translation the layouts' texts get). Never use tr for keys, node or asset names.
#pragma once

#include <string>

#include "engine/core/TextTranslator.h"

inline std::string tr(const char* text) { return text ? sugar::translateText(text) : std::string(); }
