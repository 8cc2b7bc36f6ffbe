/*
 * Fills the sprite frame cache at start from the generated atlases and then from a fixed list,
 * counting what loads.
 */
#include "desktop/Atlases.h"

#include "engine/core/SpriteFrameCache.h"

const char* const kPreloadedAtlases[9] = {
    "images/plist/img_atlas2.plist", "images/plist/img_candy.plist", "images/plist/img_target.plist",
    "images/plist/img_effect.plist", "images/plist/img_mapnav.plist", "images/plist/img_tex_map.plist",
    "images/plist/img_UI.plist",     "images/plist/map.plist",        "images/img_new.plist",
};

int preloadAtlases() {
    sugar::SpriteFrameCache& cache = sugar::SpriteFrameCache::getInstance();
    int loaded = cache.addAllSpriteFrames();
    for (const char* atlas : kPreloadedAtlases) {
        // An atlas that is already cached is skipped, so it is not counted twice; one that fails
        // to load is simply not counted.
        if (!cache.isAtlasLoaded(atlas) && cache.addSpriteFramesWithFile(atlas)) ++loaded;
    }
    return loaded;
}
