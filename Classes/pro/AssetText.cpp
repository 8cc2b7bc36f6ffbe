/*
 * Empties `out`, then passes the read on to the engine's FileUtils.
 */
#include "pro/AssetText.h"

#include "engine/core/FileUtils.h"

namespace pro {

bool readAssetText(const std::string& path, std::string& out) {
    out.clear();
    return sugar::FileUtils::getInstance().readAssetText(path, out);
}

}  // namespace pro
