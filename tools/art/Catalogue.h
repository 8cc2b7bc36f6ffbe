// The list of every picture the generator draws: a name (the frame or file name the game asks
// for), a size in pixels (twice the design size: a board cell is 150 pixels) and the function
// that draws it. Each frame folder goes into the atlas the game loads it with
// ("images/plist/img_candy/..." into "images/plist/img_candy.plist", "images/plist/tex_map/..."
// into "images/plist/img_tex_map.plist", the dialogs' "ui/..." into
// "images/plist/img_dialogs.plist", ...); other names are pictures the game loads by path:
// written as a file of that name and also kept as a frame of "images/pictures.plist", so a
// sprite made from the file name shows the sharp picture at its design size.
#pragma once

#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

namespace art {

// Pixels per design unit: everything is drawn at twice the design size.
constexpr double kScale = 2.0;
// One board cell in pixels.
constexpr int kCell = 150;

using DrawFn = std::function<void(cairo_t* cr, double width, double height)>;

struct Picture {
    std::string name;
    int width = kCell;
    int height = kCell;
    DrawFn draw;
};

class Catalogue {
public:
    void add(std::string name, int width, int height, DrawFn draw);
    void add(std::string name, DrawFn draw) { add(std::move(name), kCell, kCell, std::move(draw)); }
    const std::vector<Picture>& pictures() const { return pictures_; }
    bool has(const std::string& name) const;
    // The picture of that name, null when none (valid until the next add).
    const Picture* find(const std::string& name) const;

private:
    std::vector<Picture> pictures_;
};

inline constexpr const char* kPictureFileAtlas = "images/pictures.plist";
// The parts of every skeleton ("spine/<skeleton>/<part>") share one atlas.
inline constexpr const char* kSkeletonAtlas = "images/plist/img_spine.plist";

// The atlas logical name of a frame ("images/plist/img_candy.plist"); names of no sheet belong
// to kPictureFileAtlas.
std::string atlasOfFrame(const std::string& name);
// True for names the game may load as a picture file (under "images/", not "images/plist/").
bool isPictureFile(const std::string& name);

// Each adds one family of pictures.
void addPieceFrames(Catalogue& c);
void addBlockerFrames(Catalogue& c);
void addBoardFrames(Catalogue& c);
void addTargetAndBoosterFrames(Catalogue& c);
void addUiFrames(Catalogue& c);
void addLevelScreenFrames(Catalogue& c);
void addShopFrames(Catalogue& c);
void addEffectFrames(Catalogue& c);
void addSpineFrames(Catalogue& c);

// The whole catalogue, in a fixed order.
Catalogue buildCatalogue();

}  // namespace art
