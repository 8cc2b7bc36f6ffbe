// match3-art: draws every picture the game can ask for into atlases and picture files, and
// writes the effect layouts and particle descriptions, under one output folder.
//   match3-art --out DIR [--overrides DIR] [--contact-sheet DIR] [--list]
// --list prints every picture, layout and particle name it makes, one a line.
// Exit 0 on success, 1 when a file could not be written, 2 on a usage error.
#include <cstdio>
#include <cstring>
#include <string>

#include "BitmapFont.h"
#include "Catalogue.h"
#include "ContactSheet.h"
#include "Effects.h"
#include "LayoutPreview.h"
#include "Output.h"

namespace {

int usage() {
    std::fprintf(stderr, "usage: match3-art --out DIR [--overrides DIR] [--contact-sheet DIR] [--list]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    art::OutputOptions options;
    std::string sheetDir;
    bool list = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--out" && hasValue) {
            options.outDir = argv[++i];
        } else if (arg == "--overrides" && hasValue) {
            options.overridesDir = argv[++i];
        } else if (arg == "--contact-sheet" && hasValue) {
            sheetDir = argv[++i];
        } else if (arg == "--list") {
            list = true;
        } else {
            return usage();
        }
    }
    const art::Catalogue catalogue = art::buildCatalogue();
    if (list) {
        for (const art::Picture& p : catalogue.pictures()) std::printf("%s\n", p.name.c_str());
        for (const std::string& name : art::effectLayoutNames()) std::printf("%s\n", name.c_str());
        return 0;
    }
    if (options.outDir.empty() && sheetDir.empty()) return usage();
    bool ok = true;
    if (!options.outDir.empty()) {
        ok = art::writePictures(catalogue, options) && ok;
        ok = art::writeEffects(options.outDir) && ok;
        ok = art::writeBitmapFont(options.outDir) && ok;
    }
    if (!sheetDir.empty()) {
        ok = art::writeContactSheets(catalogue, sheetDir) && ok;
        ok = art::writeLayoutPreview(catalogue, sheetDir) && ok;
    }
    return ok ? 0 : 1;
}
