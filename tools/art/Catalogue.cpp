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

// Frame-name folders and the atlas the game loads them with at start-up.
struct Sheet {
    const char* prefix;
    const char* atlas;
};
const Sheet kSheets[] = {
    {"images/plist/img_candy/", "images/plist/img_candy.plist"},
    {"images/plist/tex_map/", "images/plist/img_tex_map.plist"},
    {"images/plist/img_target/", "images/plist/img_target.plist"},
    {"images/plist/img_atlas2/", "images/plist/img_atlas2.plist"},
    {"images/plist/img_effect/", "images/plist/img_effect.plist"},
    {"images/plist/UI/", "images/plist/img_UI.plist"},
    {"images/new/", "images/img_new.plist"},
    {"ui/", "images/plist/img_dialogs.plist"},
    {"spine/", kSkeletonAtlas},
};

const Sheet* sheetOf(const std::string& name) {
    for (const Sheet& sheet : kSheets) {
        if (name.rfind(sheet.prefix, 0) == 0) return &sheet;
    }
    return nullptr;
}

}  // namespace

std::string atlasOfFrame(const std::string& name) {
    const Sheet* sheet = sheetOf(name);
    return sheet ? sheet->atlas : kPictureFileAtlas;
}

// Names outside "images/plist/" are pictures the game may also load as files ("images/new/"
// start items are frames of their atlas and files both).
bool isPictureFile(const std::string& name) { return name.rfind("images/", 0) == 0 && name.rfind("images/plist/", 0) != 0; }

Catalogue buildCatalogue() {
    Catalogue c;
    addPieceFrames(c);
    addBlockerFrames(c);
    addBoardFrames(c);
    addTargetAndBoosterFrames(c);
    addUiFrames(c);
    addLevelScreenFrames(c);
    addShopFrames(c);
    addEffectFrames(c);
    addSpineFrames(c);
    return c;
}

}  // namespace art
