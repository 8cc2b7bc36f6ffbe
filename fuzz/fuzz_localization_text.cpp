// Fuzz target for the language-file text rules: any bytes give a table whose keys and values
// hold no line end, keys end and values start with no blank, and parsing is repeatable.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "pro/LocalizationText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto table = pro::parseLocalizationText(text);
    for (const auto& [key, value] : table) {
        if (key.find('\n') != std::string::npos || value.find('\n') != std::string::npos) std::abort();
        if (!key.empty() && (key.back() == ' ' || key.back() == '\t')) std::abort();
        if (!value.empty() && (value.front() == ' ' || value.front() == '\t')) std::abort();
        if (key.size() + value.size() > size) std::abort();
    }
    if (pro::parseLocalizationText(text) != table) std::abort();
    return 0;
}
