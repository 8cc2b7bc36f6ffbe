// Stored settings: a typed key-value store (64-bit integers, booleans, floats, doubles, strings,
// byte blobs) kept in memory and written to one file by an explicit flush. The file lives in
// the user's data directory ($XDG_DATA_HOME/match3/settings.dat, else
// ~/.local/share/match3/settings.dat) unless a location is set (tests). A flush writes a
// temporary file, syncs it and renames it over the old one, so an interrupted write leaves the
// previous state. Each flush keeps the file it replaces as <file>.prev, the previous good
// generation. A damaged or unreadable file is kept aside as <file>.damaged-<n> (never
// overwriting an earlier one) and the previous generation is loaded instead, with one line on
// stderr; only when that is missing or damaged too do the settings start empty. Thread-safe.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace sugar {

using Blob = std::vector<std::uint8_t>;

class Settings {
public:
    // Recovered: the file was damaged and the previous generation was loaded in its place.
    enum class LoadResult { NoFile, Loaded, Damaged, Recovered };
    // Test hook: where a flush stops as if the process died there.
    enum class FlushFault { None, AfterTempWrite };

    // The process-wide store, loaded from the default location on first use.
    static Settings& getInstance();
    // The previous generation kept beside a settings file.
    static std::string previousGenerationPath(const std::string& path) { return path + ".prev"; }
    // The default file: <data directory>/settings.dat.
    static std::string defaultFilePath();

    // A store bound to `path`, loaded at once.
    explicit Settings(std::string path);

    // Switches to another file and loads it (unflushed changes are dropped).
    void setFilePath(const std::string& path);
    std::string getFilePath() const;
    // Reloads from the file; a damaged file is moved aside and the store starts empty.
    LoadResult reload();
    LoadResult getLastLoadResult() const;
    // Where the last damaged file was kept; empty when none was.
    std::string getLastDamagedCopy() const;

    // Reads answer the default for a missing key or a value of another kind; integers and
    // booleans read as each other, and integers read as floats and doubles.
    std::int64_t getInteger(const std::string& key, std::int64_t defaultValue = 0) const;
    bool getBool(const std::string& key, bool defaultValue = false) const;
    float getFloat(const std::string& key, float defaultValue = 0.0f) const;
    double getDouble(const std::string& key, double defaultValue = 0.0) const;
    std::string getString(const std::string& key, const std::string& defaultValue = "") const;
    // nullopt when missing or not a blob.
    std::optional<Blob> getBlob(const std::string& key) const;

    void setInteger(const std::string& key, std::int64_t value);
    void setBool(const std::string& key, bool value);
    void setFloat(const std::string& key, float value);
    void setDouble(const std::string& key, double value);
    void setString(const std::string& key, const std::string& value);
    void setBlob(const std::string& key, const Blob& value);
    void setBlob(const std::string& key, const void* data, std::size_t size);

    bool has(const std::string& key) const;
    void erase(const std::string& key);
    void clear();
    std::size_t size() const;

    // Writes the file if anything changed since the last flush or load; true on success (or
    // when nothing needed writing).
    bool flush();
    void setFlushFaultForTesting(FlushFault fault);

    // The file format, exposed for tests and fuzzing: encode always produces text that decode
    // accepts; decode refuses (nullopt) anything damaged.
    using Value = std::variant<std::int64_t, bool, float, double, std::string, Blob>;
    using Map = std::map<std::string, Value>;
    static std::string encode(const Map& values);
    static std::optional<Map> decode(const std::string& text);

private:
    LoadResult loadLocked();

    mutable std::mutex mutex_;
    std::string path_;
    Map values_;
    bool dirty_ = false;
    LoadResult lastLoad_ = LoadResult::NoFile;
    std::string lastDamagedCopy_;
    bool keepAsideFailed_ = false;  // a damaged file is still in the way
    FlushFault fault_ = FlushFault::None;
};

}  // namespace sugar
