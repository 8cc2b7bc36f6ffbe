/*
 * Walks a path such as "boards[1].map" through raw JSON text, step by step, without building a
 * document. locateJsonPath keeps the offset of the deepest value reached and passes it to one of
 * two finders, for a member or an array entry. These use skipValue to jump over the values before
 * the wanted one, and report a miss as npos, which ends the walk. placeOfOffset turns an offset
 * into a line and column.
 */
#include "level/JsonLocate.h"

#include <string>

namespace {

size_t skipSpace(std::string_view t, size_t p) {
    while (p < t.size() && (t[p] == ' ' || t[p] == '\t' || t[p] == '\n' || t[p] == '\r')) ++p;
    return p;
}

// The end of the string that starts at p (the quote), just past its closing quote.
size_t skipString(std::string_view t, size_t p) {
    for (++p; p < t.size(); ++p) {
        if (t[p] == '\\') {
            // Steps over the escaped character, so that \" does not end the string.
            ++p;
        } else if (t[p] == '"') {
            return p + 1;
        }
    }
    // A backslash as the last character moves p beyond the text, so the size is returned, not p.
    return t.size();
}

bool endsLiteral(char c) {
    return c == ',' || c == ']' || c == '}' || c == ':' || c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The end of the value that starts at p. Nesting is counted, not recursed, so deep input does
// not grow the stack.
size_t skipValue(std::string_view t, size_t p) {
    if (p >= t.size()) return p;
    if (t[p] == '"') return skipString(t, p);
    if (t[p] != '{' && t[p] != '[') {
        while (p < t.size() && !endsLiteral(t[p])) ++p;
        return p;
    }
    int depth = 0;
    while (p < t.size()) {
        const char c = t[p];
        if (c == '"') {
            // Strings are skipped whole because brackets inside them must not change the depth.
            p = skipString(t, p);
            continue;
        }
        if (c == '{' || c == '[') {
            ++depth;
        } else if ((c == '}' || c == ']') && --depth == 0) {
            return p + 1;
        }
        ++p;
    }
    return p;
}

// The value of member `key` of the object at p, or npos.
size_t findMemberValue(std::string_view t, size_t p, std::string_view key) {
    if (p >= t.size() || t[p] != '{') return std::string_view::npos;
    p = skipSpace(t, p + 1);
    while (p < t.size() && t[p] == '"') {
        const size_t keyEnd = skipString(t, p);
        // Rejects an unclosed key; a lone quote at the end of the text gives keyEnd = p + 1, which
        // would make the length below wrap around.
        if (keyEnd < p + 2 || t[keyEnd - 1] != '"') return std::string_view::npos;
        const std::string_view name = t.substr(p + 1, keyEnd - p - 2);
        p = skipSpace(t, keyEnd);
        if (p >= t.size() || t[p] != ':') return std::string_view::npos;
        p = skipSpace(t, p + 1);
        if (name == key) return p;
        p = skipSpace(t, skipValue(t, p));
        if (p >= t.size() || t[p] != ',') return std::string_view::npos;
        p = skipSpace(t, p + 1);
    }
    return std::string_view::npos;
}

// Entry `index` of the array at p, or npos.
size_t findIndexValue(std::string_view t, size_t p, long index) {
    if (p >= t.size() || t[p] != '[') return std::string_view::npos;
    p = skipSpace(t, p + 1);
    // Without this check, entry 0 of "[]" would be found at the closing bracket.
    if (p < t.size() && t[p] == ']') return std::string_view::npos;
    for (long i = 0; p < t.size(); ++i) {
        if (i == index) return p;
        p = skipSpace(t, skipValue(t, p));
        if (p >= t.size() || t[p] != ',') return std::string_view::npos;
        p = skipSpace(t, p + 1);
    }
    return std::string_view::npos;
}

}  // namespace

std::optional<size_t> locateJsonPath(std::string_view text, std::string_view path) {
    if (path.empty()) return std::nullopt;
    size_t at = skipSpace(text, 0);
    if (at >= text.size()) return std::nullopt;
    size_t i = 0;
    while (i < path.size()) {
        size_t next = std::string_view::npos;
        if (path[i] == '[') {
            const size_t close = path.find(']', i);
            if (close == std::string_view::npos) break;
            long index = 0;
            // The bound on index keeps it at 999999999 or less, which fits a 32-bit long.
            for (size_t k = i + 1; k < close && index < 100000000; ++k) {
                if (path[k] < '0' || path[k] > '9') return at;
                index = index * 10 + (path[k] - '0');
            }
            next = findIndexValue(text, at, index);
            i = close + 1;
        } else {
            // A dot precedes a member except at the start of the path. Either branch moves i
            // forward, so the loop ends.
            if (path[i] == '.') ++i;
            size_t end = i;
            while (end < path.size() && path[end] != '.' && path[end] != '[') ++end;
            next = findMemberValue(text, at, path.substr(i, end - i));
            i = end;
        }
        if (next == std::string_view::npos) break;
        at = next;
    }
    return at;
}

TextPlace placeOfOffset(std::string_view text, size_t offset) {
    TextPlace place{1, 1};
    for (size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++place.line;
            place.column = 1;
        } else {
            ++place.column;
        }
    }
    return place;
}
