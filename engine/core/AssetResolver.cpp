#include "engine/core/AssetResolver.h"

#include "engine/core/FileUtils.h"

namespace sugar {

namespace {

bool endsWith(const std::string& text, const std::string& ending) {
    return text.size() >= ending.size() && text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

// "<folder>/<name without its logical ending>.json"; a ".json" name passes unchanged.
std::string resolve(const std::string& logicalName, const std::string& logicalEnding, const std::string& folder) {
    if (!FileUtils::isSafeAssetName(logicalName)) return "";
    if (endsWith(logicalName, ".json")) return logicalName;
    if (logicalName.size() <= logicalEnding.size() || !endsWith(logicalName, logicalEnding)) return "";
    return folder + "/" + logicalName.substr(0, logicalName.size() - logicalEnding.size()) + ".json";
}

}  // namespace

std::string AssetResolver::layoutFile(const std::string& logicalName) {
    return resolve(logicalName, ".csb", "layout");
}

std::string AssetResolver::atlasFile(const std::string& logicalName) {
    return resolve(logicalName, ".plist", "atlas");
}

std::string AssetResolver::particleFile(const std::string& logicalName) {
    return resolve(logicalName, ".plist", "particle");
}

std::optional<std::string> AssetResolver::readResolved(const std::string& resolvedName) {
    if (resolvedName.empty()) return std::nullopt;
    return FileUtils::getInstance().readAssetText(resolvedName);
}

std::string AssetResolver::folderOf(const std::string& resolvedName) {
    const std::size_t slash = resolvedName.rfind('/');
    return slash == std::string::npos ? std::string() : resolvedName.substr(0, slash + 1);
}

}  // namespace sugar
