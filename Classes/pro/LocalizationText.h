// The text format of the language files, on its own so that the parser can be fuzzed without
// the rest of the service. Line by line: lines end at "\n" (a "\r" just before it is
// dropped); a line starting with "//" is a comment; any other line is split at its first "="
// (a line without one is ignored) into a key, with trailing blanks removed, and a value, with
// leading blanks removed (its trailing blanks stay); a key that comes again replaces the
// earlier value. A byte-order mark at the very start is dropped.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace pro {

std::map<std::string, std::string> parseLocalizationText(std::string_view text);

}  // namespace pro
