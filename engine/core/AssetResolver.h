// The file resolver: the game keeps logical asset names ("dialog/GameScene.csb",
// "images/plist/img_candy.plist") and this maps them to files of our own formats under the
// asset root: layout "X.csb" -> "layout/X.json", atlas "X.plist" -> "atlas/X.json" (its picture
// named inside), particle "X.plist" -> "particle/X.json", sound "music/X.mp3" (or ".ogg") ->
// "sound/X.ogg". A name already ending in ".json" names our file directly; unsafe names
// (absolute, "..") resolve to "".
#pragma once

#include <optional>
#include <string>

namespace sugar {

class AssetResolver {
public:
    // The file of our own format for a logical name, relative to the asset root; "" when the
    // name is unsafe (absolute, "..") or has an ending the kind does not know.
    static std::string layoutFile(const std::string& logicalName);
    static std::string atlasFile(const std::string& logicalName);
    static std::string particleFile(const std::string& logicalName);
    // "music/X.mp3" or "music/X.ogg" -> "sound/X.ogg"; "sound/X.ogg" passes unchanged. Any
    // other folder or ending, or an unsafe name, gives "".
    static std::string soundFile(const std::string& logicalName);

    // Reads the resolved file as text through FileUtils; nullopt when it cannot be resolved or
    // read.
    static std::optional<std::string> readResolved(const std::string& resolvedName);

    // The folder part of a resolved name ("atlas/images/plist/" for
    // "atlas/images/plist/img_candy.json"), "" when it has none.
    static std::string folderOf(const std::string& resolvedName);
};

}  // namespace sugar
