/*
 * Keeps typed values in one sorted map and turns that map into checksummed text and back. A load
 * goes through decode, which gives a whole map or nothing, so values_ never holds part of a file.
 * Setters go through store, which sets dirty_ only on a real change, and flush writes the output
 * of encode only while dirty_ is set. The public methods that touch this state lock a
 * non-recursive mutex, so code already holding it must use loadLocked or store and never call back
 * into them. keepAsideFailed_ carries a failed move from a load to the next flush, which then
 * refuses to replace that file.
 */
#include "engine/core/Settings.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/AtomicFile.h"
#include "engine/core/Crc32.h"
#include "engine/core/FileUtils.h"

namespace sugar {

// File format, one record a line, keys sorted:
//   match3-settings 1
//   <kind> <key> <value>      kind: i integer, b bool, f float, d double, s string, x blob (hex)
//   crc32 <8 lowercase hex digits of the CRC-32 of every byte before this line>
// Keys and strings are percent-escaped (every byte outside '!'..'~', and '%'), so a record
// has exactly two spaces. Anything else, a bad checksum or a repeated key is damage.

namespace {

// Compared byte for byte by decode, newline included, so changing it makes existing files count as
// damaged.
constexpr const char* kHeader = "match3-settings 1\n";
// Indexed by a 4-bit value. hexValue has to accept exactly these digits, or written files would no
// longer load.
constexpr const char* kHex = "0123456789abcdef";

// Turns "a b%" into "a%20b%25", so a space or newline in the data can't be taken for a separator.
std::string escape(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    // Unsigned on purpose: with a signed char, bytes from 0x80 up could turn negative and c >> 4
    // would index before kHex.
    for (unsigned char c : s) {
        if (c < 0x21 || c > 0x7E || c == '%') {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;  // upper case is not what we write: damage
}

// Reverses escape. A raw byte that escape would have encoded is refused, while an unneeded escape
// such as "%41" is accepted and gives 'A'.
std::optional<std::string> unescape(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c == '%') {
            // Both digits must be present: "%4" has size 2, so 0 + 2 >= 2 refuses it, while "%41"
            // passes.
            if (i + 2 >= s.size()) return std::nullopt;
            const int hi = hexValue(s[i + 1]);
            const int lo = hexValue(s[i + 2]);
            if (hi < 0 || lo < 0) return std::nullopt;
            out += static_cast<char>(hi * 16 + lo);
            i += 2;
        } else if (c < 0x21 || c > 0x7E) {
            return std::nullopt;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

// Two digits for each byte, high half first: the bytes 0x0a 0xff become "0aff". An empty blob
// gives empty text.
std::string toHex(const Blob& b) {
    std::string out;
    out.reserve(b.size() * 2);
    for (std::uint8_t c : b) {
        out += kHex[c >> 4];
        out += kHex[c & 0xF];
    }
    return out;
}

std::optional<Blob> fromHex(std::string_view s) {
    // An even length also keeps s[i + 1] below in range.
    if (s.size() % 2 != 0) return std::nullopt;
    Blob out;
    out.reserve(s.size() / 2);
    for (std::size_t i = 0; i < s.size(); i += 2) {
        const int hi = hexValue(s[i]);
        const int lo = hexValue(s[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out.push_back(static_cast<std::uint8_t>(hi * 16 + lo));
    }
    return out;
}

// Without a precision, to_chars gives the shortest text that from_chars reads back to the same
// finite value, whatever the locale. The buffer is ample: a 64-bit integer takes at most 20
// characters, a shortest double 24.
template <class T>
std::string numberText(T value) {
    char buf[64];
    auto result = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, result.ptr);
}

// Accepts a number only if it fills the whole text: "5x" stops early, "+5" has a sign from_chars
// doesn't take, and 9223372036854775808 overflows a 64-bit integer, so each gives nullopt.
template <class T>
std::optional<T> parseNumber(std::string_view s) {
    if (s.empty()) return std::nullopt;
    T value{};
    auto result = std::from_chars(s.data(), s.data() + s.size(), value);
    if (result.ec != std::errc() || result.ptr != s.data() + s.size()) return std::nullopt;
    return value;
}

// Fills the digits from the right, lowest four bits first, and keeps leading zeros: 0x1a becomes
// "0000001a". The fixed width lets decode rely on the length of the checksum line.
std::string crcText(std::uint32_t crc) {
    std::string out(8, '0');
    for (int i = 7; i >= 0; --i) {
        out[static_cast<std::size_t>(i)] = kHex[crc & 0xF];
        crc >>= 4;
    }
    return out;
}

bool fileExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

}  // namespace

std::string Settings::encode(const Map& values) {
    std::string body = kHeader;
    for (const auto& [key, value] : values) {
        std::string line;
        // The case numbers are the positions of the types in Settings::Value, so reordering that
        // variant means changing these cases too.
        switch (value.index()) {
            case 0: line = "i " + escape(key) + " " + numberText(std::get<std::int64_t>(value)); break;
            case 1: line = "b " + escape(key) + " " + (std::get<bool>(value) ? "1" : "0"); break;
            case 2: line = "f " + escape(key) + " " + numberText(std::get<float>(value)); break;
            case 3: line = "d " + escape(key) + " " + numberText(std::get<double>(value)); break;
            case 4: line = "s " + escape(key) + " " + escape(std::get<std::string>(value)); break;
            case 5: line = "x " + escape(key) + " " + toHex(std::get<Blob>(value)); break;
        }
        body += line;
        body += '\n';
    }
    // The checksum is computed before += changes body, so it covers the header and the records but
    // not its own line.
    body += "crc32 " + crcText(crc32(body)) + "\n";
    return body;
}

// Checks the frame and checksum first, then parses the records. The first fault rejects the whole
// text, so a caller never gets a partial map.
std::optional<Settings::Map> Settings::decode(const std::string& text) {
    const std::size_t headerLen = std::strlen(kHeader);
    if (text.compare(0, headerLen, kHeader) != 0) return std::nullopt;
    // The checksum line is the last line, right after the records.
    if (text.size() < headerLen + 15 || text.back() != '\n') return std::nullopt;
    // The search starts before the final newline and so finds the one that ends the previous line.
    // With no records that is the header's newline, and crcLineStart equals headerLen.
    const std::size_t crcLineStart = text.rfind('\n', text.size() - 2) + 1;
    if (crcLineStart < headerLen) return std::nullopt;
    const std::string_view crcLine(text.data() + crcLineStart, text.size() - crcLineStart);
    // 15 is "crc32 " (6), the digits (8) and the newline (1).
    if (crcLine.size() != 15 || crcLine.substr(0, 6) != "crc32 ") return std::nullopt;
    if (crcLine.substr(6, 8) != crcText(crc32(text.data(), crcLineStart))) return std::nullopt;

    Map values;
    std::size_t pos = headerLen;
    while (pos < crcLineStart) {
        // Always finds a newline, because the byte just before crcLineStart is one.
        const std::size_t end = text.find('\n', pos);
        const std::string_view line(text.data() + pos, end - pos);
        pos = end + 1;
        if (line.size() < 3 || line[1] != ' ') return std::nullopt;
        // An empty key is allowed: in "i  5" the second space is at index 2, which leaves a key of
        // length 0.
        const std::size_t keyEnd = line.find(' ', 2);
        if (keyEnd == std::string_view::npos) return std::nullopt;
        const auto key = unescape(line.substr(2, keyEnd - 2));
        // May be empty, which is how an empty string or blob is stored. The number and boolean
        // cases refuse it.
        const std::string_view raw = line.substr(keyEnd + 1);
        if (!key || raw.find(' ') != std::string_view::npos) return std::nullopt;
        Value value;
        switch (line[0]) {
            case 'i': {
                auto v = parseNumber<std::int64_t>(raw);
                if (!v) return std::nullopt;
                value = *v;
                break;
            }
            case 'b':
                if (raw != "0" && raw != "1") return std::nullopt;
                value = raw == "1";
                break;
            case 'f': {
                auto v = parseNumber<float>(raw);
                if (!v) return std::nullopt;
                value = *v;
                break;
            }
            case 'd': {
                auto v = parseNumber<double>(raw);
                if (!v) return std::nullopt;
                value = *v;
                break;
            }
            case 's': {
                auto v = unescape(raw);
                if (!v) return std::nullopt;
                value = std::move(*v);
                break;
            }
            case 'x': {
                auto v = fromHex(raw);
                if (!v) return std::nullopt;
                value = std::move(*v);
                break;
            }
            // An unknown kind rejects the file and is not skipped, since the next flush would drop
            // a skipped record.
            default: return std::nullopt;
        }
        // Keys are compared after unescaping, so "A" and "%41" count as a repeat.
        if (!values.emplace(std::move(*key), std::move(value)).second) return std::nullopt;
    }
    return values;
}

Settings& Settings::getInstance() {
    // A function-local static is initialised once, even when several threads make the first call
    // together.
    static Settings instance(defaultFilePath());
    return instance;
}

std::string Settings::defaultFilePath() { return FileUtils::defaultDataDirectory() + "settings.dat"; }

// No other thread can hold the lock yet; taking it keeps the rule that loadLocked runs with mutex_
// held.
Settings::Settings(std::string path) : path_(std::move(path)) {
    std::lock_guard<std::mutex> lock(mutex_);
    loadLocked();
}

void Settings::setFilePath(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    path_ = path;
    loadLocked();
}

std::string Settings::getFilePath() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return path_;
}

Settings::LoadResult Settings::reload() {
    std::lock_guard<std::mutex> lock(mutex_);
    return loadLocked();
}

// Needs mutex_ held. Resets everything the last load left behind first, so each return path has to
// set only what differs.
Settings::LoadResult Settings::loadLocked() {
    values_.clear();
    dirty_ = false;
    lastDamagedCopy_.clear();
    keepAsideFailed_ = false;
    if (!fileExists(path_)) return lastLoad_ = LoadResult::NoFile;
    // A failed read and a failed decode both fall through to the handling of damage.
    if (auto text = FileUtils::readFile(path_)) {
        if (auto decoded = decode(*text)) {
            values_ = std::move(*decoded);
            return lastLoad_ = LoadResult::Loaded;
        }
    }
    // Damaged or unreadable: keep it for inspection, then fall back on the generation before it.
    lastDamagedCopy_ = moveAsideWithoutOverwrite(path_, "damaged");
    // An empty name means the move failed and the file is still at path_; flush checks this flag
    // before it writes.
    keepAsideFailed_ = lastDamagedCopy_.empty();
    const std::string previous = previousGenerationPath(path_);
    if (fileExists(previous)) {
        if (auto text = FileUtils::readFile(previous)) {
            if (auto decoded = decode(*text)) {
                values_ = std::move(*decoded);
                // The next flush writes the recovered values back as the current file.
                dirty_ = true;
                std::fprintf(stderr, "settings: %s was damaged (kept as %s); loaded the previous generation\n",
                             path_.c_str(), lastDamagedCopy_.empty() ? "nothing" : lastDamagedCopy_.c_str());
                return lastLoad_ = LoadResult::Recovered;
            }
        }
    }
    std::fprintf(stderr, "settings: %s was damaged (kept as %s) and no good previous generation exists; "
                 "starting empty\n", path_.c_str(), lastDamagedCopy_.empty() ? "nothing" : lastDamagedCopy_.c_str());
    // dirty_ stays false here, so a flush writes no empty file until a setter changes something.
    return lastLoad_ = LoadResult::Damaged;
}

Settings::LoadResult Settings::getLastLoadResult() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return lastLoad_;
}

std::string Settings::getLastDamagedCopy() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return lastDamagedCopy_;
}

// A stored true reads as 1. A float, double, string or blob gives def and is not converted.
std::int64_t Settings::getInteger(const std::string& key, std::int64_t def) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    if (auto* v = std::get_if<std::int64_t>(&it->second)) return *v;
    if (auto* v = std::get_if<bool>(&it->second)) return *v ? 1 : 0;
    return def;
}

bool Settings::getBool(const std::string& key, bool def) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    if (auto* v = std::get_if<bool>(&it->second)) return *v;
    if (auto* v = std::get_if<std::int64_t>(&it->second)) return *v != 0;
    return def;
}

// Narrowing may round: the integer 16777217 reads as 16777216. Booleans are not read as numbers
// here.
float Settings::getFloat(const std::string& key, float def) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    if (auto* v = std::get_if<float>(&it->second)) return *v;
    if (auto* v = std::get_if<double>(&it->second)) return static_cast<float>(*v);
    if (auto* v = std::get_if<std::int64_t>(&it->second)) return static_cast<float>(*v);
    return def;
}

double Settings::getDouble(const std::string& key, double def) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    if (auto* v = std::get_if<double>(&it->second)) return *v;
    if (auto* v = std::get_if<float>(&it->second)) return static_cast<double>(*v);
    if (auto* v = std::get_if<std::int64_t>(&it->second)) return static_cast<double>(*v);
    return def;
}

std::string Settings::getString(const std::string& key, const std::string& def) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    if (auto* v = std::get_if<std::string>(&it->second)) return *v;
    return def;
}

// The optional tells a stored empty blob from a missing key, which getString can't do for an empty
// string when def is empty.
std::optional<Blob> Settings::getBlob(const std::string& key) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    if (auto* v = std::get_if<Blob>(&it->second)) return *v;
    return std::nullopt;
}

namespace {

// Call with the mutex held. T must be one of the variant's own types. Storing another kind under a
// key replaces the old value and its kind: true over the integer 1 counts as a change.
template <class T>
void store(Settings::Map& values, bool& dirty, const std::string& key, T value) {
    auto it = values.find(key);
    if (it != values.end()) {
        if (auto* old = std::get_if<T>(&it->second); old && *old == value) {
            // Same kind and value: nothing to write. (Float NaN compares unequal and is stored.)
            return;
        }
        it->second = std::move(value);
    } else {
        values.emplace(key, std::move(value));
    }
    dirty = true;
}

}  // namespace

void Settings::setInteger(const std::string& key, std::int64_t value) {
    std::lock_guard<std::mutex> lock(mutex_);
    store(values_, dirty_, key, value);
}

void Settings::setBool(const std::string& key, bool value) {
    std::lock_guard<std::mutex> lock(mutex_);
    store(values_, dirty_, key, value);
}

void Settings::setFloat(const std::string& key, float value) {
    std::lock_guard<std::mutex> lock(mutex_);
    store(values_, dirty_, key, value);
}

void Settings::setDouble(const std::string& key, double value) {
    std::lock_guard<std::mutex> lock(mutex_);
    store(values_, dirty_, key, value);
}

void Settings::setString(const std::string& key, const std::string& value) {
    std::lock_guard<std::mutex> lock(mutex_);
    store(values_, dirty_, key, value);
}

void Settings::setBlob(const std::string& key, const Blob& value) {
    std::lock_guard<std::mutex> lock(mutex_);
    store(values_, dirty_, key, value);
}

// Takes no lock itself, because the overload it calls does and the mutex can't be locked twice. A
// null pointer or a zero size stores an empty blob.
void Settings::setBlob(const std::string& key, const void* data, std::size_t size) {
    const auto* p = static_cast<const std::uint8_t*>(data);
    setBlob(key, (p && size) ? Blob(p, p + size) : Blob());
}

bool Settings::has(const std::string& key) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return values_.count(key) != 0;
}

void Settings::erase(const std::string& key) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Erasing a missing key leaves dirty_ alone, so it causes no write.
    if (values_.erase(key)) dirty_ = true;
}

void Settings::clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    // Has to be tested before the values are cleared.
    if (!values_.empty()) dirty_ = true;
    values_.clear();
}

std::size_t Settings::size() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return values_.size();
}

// The order matters: the old file gets its second name before the new one is written, so path_
// keeps naming the old file until the replacement.
bool Settings::flush() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!dirty_) return true;
    // A damaged file that could not be moved aside is never replaced.
    if (keepAsideFailed_ && fileExists(path_)) return false;
    // "/a/b/settings.dat" gives "/a/b". A bare file name or one directly under the root has no
    // directory to create.
    const auto slash = path_.find_last_of('/');
    if (slash != std::string::npos && slash > 0) FileUtils::createDirectories(path_.substr(0, slash));
    // The file about to be replaced becomes the previous generation: a hard link under a
    // temporary name renamed over <file>.prev, so that one of both generations is always whole.
    // A file left damaged (not moved aside) is never kept as a good generation.
    if (!keepAsideFailed_ && fileExists(path_)) {
        const std::string previous = previousGenerationPath(path_);
        // A leftover of this name from an interrupted flush is removed first, because link() fails
        // if the name exists.
        const std::string linkName = previous + ".new";
        ::unlink(linkName.c_str());
        // If the link can't be made, the older .prev stays and the write still goes ahead. A hard
        // link shares its bytes with path_, so the old generation survives only because the write
        // below replaces the name and doesn't edit the file in place.
        if (::link(path_.c_str(), linkName.c_str()) == 0 && ::rename(linkName.c_str(), previous.c_str()) != 0)
            ::unlink(linkName.c_str());
    }
    const AtomicWriteStop stop =
        fault_ == FlushFault::AfterTempWrite ? AtomicWriteStop::AfterTempWrite : AtomicWriteStop::Never;
    // On failure dirty_ stays set, so the next flush tries again.
    if (!writeFileAtomically(path_, encode(values_), stop)) return false;
    dirty_ = false;
    // Set at this point only if the damaged file has since gone. The new file is good, so later
    // flushes may keep it as the previous generation.
    keepAsideFailed_ = false;
    return true;
}

// The fault stays in force for later flushes until it is set back to None.
void Settings::setFlushFaultForTesting(FlushFault fault) {
    std::lock_guard<std::mutex> lock(mutex_);
    fault_ = fault;
}

}  // namespace sugar
