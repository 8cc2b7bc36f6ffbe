// File utilities: reading assets by logical name ("level/1.txt"), existence tests, full paths,
// and the writable data directory. A name is looked up in three roots, first hit wins: the
// override folder (a designer's replacement files; setOverrideRoot, else MATCH3_ASSET_OVERRIDES),
// the generated folder (what the build's generators wrote; setGeneratedRoot, else
// MATCH3_GENERATED_ASSETS, else "assets-generated" beside the executable's folder, or an installed
// game's share/match3/assets-generated), then the
// asset root (setAssetRoot, else MATCH3_ASSETS, else the first "assets" folder found next to the
// executable or up to three levels above it). Asset names must stay inside the roots: absolute
// names and ".." parts are refused. Nothing here throws; failures are empty values or false.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sugar {

class FileUtils {
public:
    static FileUtils& getInstance();

    // An empty root means: search again (environment, then next to the executable).
    void setAssetRoot(const std::string& root);
    // The asset root without a trailing slash; empty when none was found.
    std::string getAssetRoot();

    // The other two roots; "" means: search again (environment, then beside the executable).
    // Each is used only while it names an existing folder.
    void setOverrideRoot(const std::string& root);
    std::string getOverrideRoot();
    void setGeneratedRoot(const std::string& root);
    std::string getGeneratedRoot();
    // The roots in lookup order, those that exist only.
    std::vector<std::string> getSearchRoots();

    // A name is safe when it is relative, non-empty and has no "." or ".." path component
    // (and no backslash or NUL).
    static bool isSafeAssetName(const std::string& name);
    // The path of the first root holding the name, else asset root + "/" + name; empty for an
    // unsafe name or without any root.
    std::string fullPathForAsset(const std::string& name);
    bool isAssetPresent(const std::string& name);
    std::optional<std::string> readAssetText(const std::string& name);
    bool readAssetText(const std::string& name, std::string& out);
    std::optional<std::vector<std::uint8_t>> readAssetBytes(const std::string& name);

    // The directory for files the game writes, with a trailing slash: as set, else
    // $XDG_DATA_HOME/match3/, else $HOME/.local/share/match3/. Created when missing.
    std::string getWritablePath();
    void setWritablePath(const std::string& path);
    static std::string defaultDataDirectory();

    // Plain file helpers on real paths.
    static bool isFile(const std::string& path);
    static bool isDirectory(const std::string& path);
    static std::optional<std::string> readFile(const std::string& path);
    static bool createDirectories(const std::string& path);
    // The directory holding the running executable, empty when unknown.
    static std::string executableDirectory();

private:
    FileUtils() = default;
    static std::string findAssetRoot();
    static std::string findGeneratedRoot();

    std::optional<std::string> assetRoot_;
    std::optional<std::string> overrideRoot_;
    std::optional<std::string> generatedRoot_;
    std::string writablePath_;
};

}  // namespace sugar
