// parseLevelAsset: level files read through the game's asset reader (kept apart from the
// parser so that tools and the fuzz target need no engine).
#include "level/LevelParser.h"
#include "pro/AssetText.h"

LevelParseResult parseLevelAsset(const std::string& assetPath) {
    std::string text;
    if (!pro::readAssetText(assetPath, text)) {
        LevelParseResult result;
        result.problems.push_back({ProblemSeverity::ERROR, "", "cannot read the asset " + assetPath});
        return result;
    }
    return parseLevelText(text);
}
