/*
 * Turns the argument list of the game into AppOptions in one pass from left to right, stopping
 * with a one-line message at the first bad argument.
 */
#include "desktop/AppOptions.h"

#include <charconv>

namespace {

// A window side outside this range is a typing mistake, not a phone shape.
constexpr int kMinSide = 64;
// The error text of --size repeats both limits, so change them together.
constexpr int kMaxSide = 8192;

// Accepts a whole decimal number and nothing else: "12x" stops before the end, and a value too
// large for long long sets `ec`. A minus sign passes, so callers check the range.
bool parseInt(const std::string& text, long long& value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end && !text.empty();
}

}  // namespace

bool parseWindowSize(const std::string& text, int& width, int& height) {
    // Splits at the first x: "450x800" gives 450 and 800, while "450x800x2" fails because "800x2"
    // is not a number.
    const std::size_t x = text.find_first_of("xX");
    if (x == std::string::npos) return false;
    long long w = 0, h = 0;
    if (!parseInt(text.substr(0, x), w) || !parseInt(text.substr(x + 1), h)) return false;
    // Compared as long long, before the casts to int. The outputs are written only once both sides
    // have passed.
    if (w < kMinSide || w > kMaxSide || h < kMinSide || h > kMaxSide) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

const char* appUsage() {
    return "usage: match3 [--level N|FILE] [--size WxH] [--stats] [--seed N] [--data-dir DIR] [--host KIND]\n"
           "       match3 --script FILE [--headless] [--seed N] [--data-dir DIR] [--size WxH] [--host KIND]\n"
           "       KIND: desktop (default), none, record\n";
}

bool parseAppOptions(const std::vector<std::string>& args, AppOptions& out, std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the value of the current option and moves `i` past it, so the
        // loop does not read it as an option. An empty value counts as missing.
        const auto value = [&](std::string& v) {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                error = a + " needs a value";
                return false;
            }
            v = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            // Only sets a flag; parsing goes on, so a bad argument after --help still fails.
            out.help = true;
        } else if (a == "--stats") {
            out.stats = true;
        } else if (a == "--headless") {
            out.headless = true;
        } else if (a == "--level") {
            if (!value(out.level)) return false;
        } else if (a == "--script") {
            if (!value(out.script)) return false;
        } else if (a == "--data-dir") {
            if (!value(out.dataDir)) return false;
        } else if (a == "--host") {
            if (!value(out.host)) return false;
            if (out.host != "desktop" && out.host != "none" && out.host != "record") {
                error = "--host: expected desktop, none or record, got \"" + out.host + "\"";
                return false;
            }
        } else if (a == "--size") {
            if (!value(v)) return false;
            if (!parseWindowSize(v, out.width, out.height)) {
                error = "--size: expected WxH with sides 64..8192, got \"" + v + "\"";
                return false;
            }
        } else if (a == "--seed") {
            if (!value(v)) return false;
            long long seed = 0;
            // The upper limit is the largest 32-bit unsigned value; without it the cast would wrap
            // 4294967296 to 0.
            if (!parseInt(v, seed) || seed < 0 || seed > 4294967295LL) {
                error = "--seed: expected a number 0..4294967295, got \"" + v + "\"";
                return false;
            }
            out.seed = static_cast<unsigned>(seed);
        } else {
            error = "unknown option \"" + a + "\"";
            return false;
        }
    }
    // Checked after the loop, so --headless may stand before or after --script.
    if (out.headless && out.script.empty()) {
        error = "--headless runs a script: give --script FILE";
        return false;
    }
    return true;
}
