/*
 * Parses the level catalogue and builds levels from its entries on demand. init stores the factory
 * and calls load; setCurrentLevel and gotoNextLevel go through getLevel, which needs both the
 * factory and a loaded catalogue. Level numbers start at 1, array positions at 0.
 */
#include "pro/LevelManager.h"

#include <string>

#include "pro/AssetText.h"

namespace pro {

LevelManager* LevelManager::_instance = nullptr;

LevelManager* LevelManager::getInstance() {
    if (_instance == nullptr) _instance = new LevelManager();
    return _instance;
}

LevelManager::LevelManager() { _document.SetObject(); }

LevelManager::~LevelManager() {
    if (_instance == this) _instance = nullptr;
}

bool LevelManager::init(ILevelFactory* factory, const char* path) {
    _factory.reset(factory);
    return load(path);
}

bool LevelManager::load(const char* path) {
    _levelCount = 0;
    _document.SetObject();
    std::string text;
    if (path == nullptr || !readAssetText(path, text) || text.empty()) return false;
    rapidjson::Document parsed;
    parsed.Parse(text.c_str(), text.size());
    if (parsed.HasParseError() || !parsed.IsObject()) return false;
    const auto levels = parsed.FindMember("levels");
    if (levels == parsed.MemberEnd() || !levels->value.IsArray()) return false;
    // Swapped in only after the checks above, so a refused file leaves the empty object and a
    // count of 0.
    _document.Swap(parsed);
    _levelCount = static_cast<int>(_document["levels"].Size());
    return true;
}

ILevel* LevelManager::getLevel(int i) const {
    if (i < 0 || i >= _levelCount || !_factory) return nullptr;
    // Held by a unique_ptr so that a level whose init fails is deleted on return.
    std::unique_ptr<ILevel> level(_factory->createLevel());
    if (!level) return nullptr;
    const rapidjson::Value& entry = _document["levels"][static_cast<rapidjson::SizeType>(i)];
    // A level whose own file is missing or refused cannot be played: treat it as absent.
    if (!level->init(i + 1, entry)) return nullptr;
    return level.release();
}

bool LevelManager::setCurrentLevel(int n) {
    if (_currentLevel && _currentLevel->getIndex() == n) {
        _currentLevel->reset();
        return true;
    }
    // The old level goes before the new one is built, so a failed load leaves none current.
    _currentLevel.reset();
    // n - 1 only for numbers that can be levels, so INT_MIN cannot overflow.
    if (n < 1) return false;
    _currentLevel.reset(getLevel(n - 1));
    return _currentLevel != nullptr;
}

bool LevelManager::gotoNextLevel() {
    if (!_currentLevel) return false;
    const int index = _currentLevel->getIndex();
    // With 20 levels, index 20 stops here, while 19 goes on to setCurrentLevel(20), array position
    // 19.
    if (index >= _levelCount) return false;
    return setCurrentLevel(index + 1);
}

}  // namespace pro
