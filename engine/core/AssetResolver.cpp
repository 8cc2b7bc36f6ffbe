/*
 * Maps logical asset names to the files that hold them, by string work alone; only readResolved
 * touches the disk. Layouts, atlases and particles share one rule that swaps the ending and puts a
 * folder in front, while sounds have their own. An empty result stands for failure throughout, and
 * readResolved accepts it, so the calls can be chained without a check between them.
 */
#include "engine/core/AssetResolver.h"

#include "engine/core/FileUtils.h"

namespace sugar {

namespace {

bool endsWith(const std::string& text, const std::string& ending) {
    // The size test comes first because the subtraction is unsigned and would wrap for a text
    // shorter than the ending.
    return text.size() >= ending.size() && text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

// "<folder>/<name without its logical ending>.json"; a ".json" name passes unchanged.
std::string resolve(const std::string& logicalName, const std::string& logicalEnding, const std::string& folder) {
    if (!FileUtils::isSafeAssetName(logicalName)) return "";
    if (endsWith(logicalName, ".json")) return logicalName;
    // A name that is nothing but the ending is refused, as no stem would be left. Otherwise
    // "dialog/GameScene.csb" becomes "layout/dialog/GameScene.json".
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

// Atlases use the same logical ending, so the caller's choice of method alone decides the folder.
std::string AssetResolver::particleFile(const std::string& logicalName) {
    return resolve(logicalName, ".plist", "particle");
}

std::string AssetResolver::soundFile(const std::string& logicalName) {
    if (!FileUtils::isSafeAssetName(logicalName)) return "";
    const std::string music = "music/";
    const std::string ours = "sound/";
    if (logicalName.compare(0, ours.size(), ours) == 0) {
        // The 4 is the length of ".ogg", so "sound/.ogg" with its empty stem is refused.
        return logicalName.size() > ours.size() + 4 && endsWith(logicalName, ".ogg") ? logicalName : "";
    }
    if (logicalName.compare(0, music.size(), music) != 0) return "";
    // The game names its sounds as the compressed files of the phone build; we ship Ogg Vorbis.
    for (const char* ending : {".mp3", ".ogg"}) {
        const std::string end = ending;
        if (logicalName.size() > music.size() + end.size() && endsWith(logicalName, end)) {
            // For "music/bomb.mp3" this is 14 - 6 - 4 = 4, the length of "bomb", giving
            // "sound/bomb.ogg".
            const std::size_t stem = logicalName.size() - music.size() - end.size();
            return ours + logicalName.substr(music.size(), stem) + ".ogg";
        }
    }
    return "";
}

std::optional<std::string> AssetResolver::readResolved(const std::string& resolvedName) {
    if (resolvedName.empty()) return std::nullopt;
    return FileUtils::getInstance().readAssetText(resolvedName);
}

std::string AssetResolver::folderOf(const std::string& resolvedName) {
    const std::size_t slash = resolvedName.rfind('/');
    // The slash is kept, so a file name can be appended directly.
    return slash == std::string::npos ? std::string() : resolvedName.substr(0, slash + 1);
}

}  // namespace sugar
