#include "pro/LocalizationText.h"

namespace pro {

std::map<std::string, std::string> parseLocalizationText(std::string_view text) {
    std::map<std::string, std::string> table;
    std::string_view rest = text;
    // A byte-order mark written by an editor would otherwise become part of the first key.
    if (rest.substr(0, 3) == "\xEF\xBB\xBF") rest.remove_prefix(3);
    constexpr std::string_view kBlanks = " \t";
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        if (end != std::string_view::npos && !line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.substr(0, 2) == "//") continue;  // a comment, even when it holds "="
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) continue;
        std::string_view key = line.substr(0, equals);
        std::string_view value = line.substr(equals + 1);
        const std::size_t keyEnd = key.find_last_not_of(kBlanks);
        key = keyEnd == std::string_view::npos ? std::string_view() : key.substr(0, keyEnd + 1);
        const std::size_t valueStart = value.find_first_not_of(kBlanks);
        value = valueStart == std::string_view::npos ? std::string_view() : value.substr(valueStart);
        // Trailing blanks of a value stay: a text may end in a space on purpose.
        table[std::string(key)] = std::string(value);  // a repeated key replaces the earlier value
    }
    return table;
}

}  // namespace pro
