#include "Catalogue.h"

#include <cstdio>
#include <cstdlib>

namespace art {

void Catalogue::add(std::string name, int width, int height, DrawFn draw) {
    // Two pictures of one name would make the output depend on which wins; that is a mistake
    // in the generator's tables, so it stops the build at once.
    if (has(name)) {
        std::fprintf(stderr, "match3-art: picture \"%s\" is drawn twice\n", name.c_str());
        std::exit(2);
    }
    pictures_.push_back({std::move(name), width, height, std::move(draw)});
}

bool Catalogue::has(const std::string& name) const { return find(name) != nullptr; }

const Picture* Catalogue::find(const std::string& name) const {
    for (const Picture& p : pictures_) {
        if (p.name == name) return &p;
    }
    return nullptr;
}

namespace {

std::string sheetOf(const std::string& name) {
    const std::string prefix = "images/plist/";
    if (name.compare(0, prefix.size(), prefix) != 0) return "";
    const std::size_t slash = name.find('/', prefix.size());
    if (slash == std::string::npos) return "";
    return name.substr(0, slash) + ".plist";
}

}  // namespace

std::string atlasOfFrame(const std::string& name) {
    if (name.rfind("spine/", 0) == 0) return kSkeletonAtlas;
    const std::string sheet = sheetOf(name);
    return sheet.empty() ? kPictureFileAtlas : sheet;
}

bool isPictureFile(const std::string& name) { return sheetOf(name).empty() && name.rfind("spine/", 0) != 0; }

Catalogue buildCatalogue() {
    Catalogue c;
    addPieceFrames(c);
    addBlockerFrames(c);
    addBoardFrames(c);
    addTargetAndBoosterFrames(c);
    addUiFrames(c);
    addEffectFrames(c);
    addSpineFrames(c);
    return c;
}

}  // namespace art
