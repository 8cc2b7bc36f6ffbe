// Texts the player reads on the level screens and dialogs. Every such text goes through tr() so
// that the translation tables can take it over in one place; until they do, tr returns the
// English text unchanged. Never use tr for keys, names of nodes or asset names.
#pragma once

#include <string>

inline std::string tr(const char* text) { return text ? std::string(text) : std::string(); }
