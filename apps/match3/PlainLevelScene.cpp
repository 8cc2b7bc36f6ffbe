#include "desktop/PlainLevelScene.h"

#include "pro/Localization.h"

#include "engine/core/LayerColor.h"
#include "engine/core/SpriteFrameCache.h"
#include "level/Level.h"

namespace {

constexpr int kGroundDepth = -100;  // below the board
constexpr int kStatusDepth = 100;   // above it
const sugar::Color4B kGround{38, 30, 62, 255};
constexpr float kStatusY = 1220.0f;       // design units
constexpr float kStatusFontSize = 40.0f;  // design units

}  // namespace

const char* const kPreloadedAtlases[9] = {
    "images/plist/img_atlas2.plist", "images/plist/img_candy.plist", "images/plist/img_target.plist",
    "images/plist/img_effect.plist", "images/plist/img_mapnav.plist", "images/plist/img_tex_map.plist",
    "images/plist/img_UI.plist",     "images/plist/map.plist",        "images/img_new.plist",
};

int preloadAtlases() {
    // Every atlas the build generated, then the ones the game names that are still missing (a
    // test's own tiny atlas, or a folder of a designer's).
    sugar::SpriteFrameCache& cache = sugar::SpriteFrameCache::getInstance();
    int loaded = cache.addAllSpriteFrames();
    for (const char* atlas : kPreloadedAtlases) {
        if (!cache.isAtlasLoaded(atlas) && cache.addSpriteFramesWithFile(atlas)) ++loaded;
    }
    return loaded;
}

PlainLevelScene::PlainLevelScene(Level* level) : SimScene(level), shown(level) {
    auto ground = sugar::LayerColor::create(kGround, 720.0f, 1280.0f);
    ground->setName("ground");
    addChild(ground, kGroundDepth);
    status = sugar::Label::createWithTTF("", "Quicksand-Bold.ttf", kStatusFontSize, sugar::Size(700.0f, 60.0f),
                                         sugar::TextHAlignment::Center, sugar::TextVAlignment::Center);
    status->setName("status");
    status->setPosition(360.0f, kStatusY);
    status->enableOutline(sugar::Color4B(20, 10, 40, 255), 2);
    addChild(status, kStatusDepth);
    update(0.0f);
}

void PlainLevelScene::onEnter() {
    SimScene::onEnter();
    scheduleUpdate();
}

namespace {

// A text of the current language, or the English one when the table has none.
std::string localized(const char* key, const char* english) {
    const std::string value = pro::Localization::getInstance()->getString(key);
    return value.empty() ? english : value;
}

// The text with its first "%d" replaced by the number (a language file's text is never used as
// a printf format).
std::string withNumber(std::string text, int number) {
    const std::size_t at = text.find("%d");
    if (at != std::string::npos) text.replace(at, 2, std::to_string(number));
    return text;
}

}  // namespace

void PlainLevelScene::update(float) {
    if (!shown || !status) return;
    std::string text = withNumber(localized("level_title", "Level %d"), shown->index);
    text += "    ";
    text += localized("moves", "Moves");
    text += ' ';
    text += std::to_string(shown->remaining);
    text += "    ";
    text += localized("score", "Score");
    text += ' ';
    text += std::to_string(shown->score);
    if (text != status->getString()) status->setString(text);
}
