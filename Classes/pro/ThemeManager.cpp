#include "pro/ThemeManager.h"

#include "engine/core/Settings.h"

namespace pro {

IThemed::~IThemed() { ThemeManager::getInstance()->unregisterThemed(this); }

ThemeManager* ThemeManager::getInstance() {
    // Never deleted: an application object made again by the host finds the same manager, and
    // themed objects destroyed during shutdown still find it to unregister.
    static ThemeManager* instance = new ThemeManager();
    return instance;
}

void ThemeManager::init(int count, const std::string& key) {
    _count = count < 0 ? 0 : count;
    _key = key.empty() ? kDefaultKey : key;
    readSettings();
}

void ThemeManager::readSettings() {
    const std::int64_t stored = sugar::Settings::getInstance().getInteger(_key, 0);
    _current = stored >= 0 && stored < _count ? static_cast<int>(stored) : 0;
}

void ThemeManager::saveSettings() {
    sugar::Settings::getInstance().setInteger(_key, _current);
    sugar::Settings::getInstance().flush();
}

bool ThemeManager::changeTheme(int i) {
    // An index beyond the themes would be stored and then read back as theme 0 at the next
    // start, while the objects told now would look for a theme that does not exist.
    if (i == _current || i < 0 || i >= _count) return false;
    _current = i;
    saveSettings();
    onThemeChanged();
    return true;
}

void ThemeManager::onThemeChanged() {
    _themed.notify([](IThemed* object) { object->onThemeChanged(); });
}

}  // namespace pro
