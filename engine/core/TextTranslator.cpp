/*
 * Holds one translator in a function-local static that starts empty; an empty translator or an
 * empty translation falls back to the English text.
 */
#include "engine/core/TextTranslator.h"

#include <utility>

namespace sugar {

namespace {

TextTranslator& installed() {
    static TextTranslator translator;
    return translator;
}

}  // namespace

void setTextTranslator(TextTranslator translator) { installed() = std::move(translator); }

std::string translateText(const std::string& english) {
    if (english.empty() || !installed()) return english;
    std::string text = installed()(english);
    return text.empty() ? english : text;
}

}  // namespace sugar
