// pro::ThemeManager: the index of the current visual theme, remembered in the stored settings
// (key "cur_theme" unless another is given), and the objects told when it changes. The game
// starts it with no themes, so its index stays 0. A process-wide singleton that lives for the
// whole run, so registered objects may unregister from their destructors at any time. Main
// thread only.
#pragma once

#include <string>

#include "pro/ObserverList.h"

namespace pro {

// An object that redraws itself when the theme changes; it leaves the manager's list when it
// is destroyed.
class IThemed {
public:
    virtual void onThemeChanged() = 0;

protected:
    IThemed() = default;
    IThemed(const IThemed&) = default;
    IThemed& operator=(const IThemed&) = default;
    virtual ~IThemed();
};

class ThemeManager {
public:
    static constexpr const char* kDefaultKey = "cur_theme";

    static ThemeManager* getInstance();

    // Keeps the theme count and the key (empty -> "cur_theme"), then reads the stored index.
    void init(int count, const std::string& key);
    // Current index = the stored integer (default 0); 0 when outside 0..count-1.
    void readSettings();
    // Stores the current index under the key and flushes.
    void saveSettings();
    // Switches to theme i, stores it and tells every registered object; false (nothing done)
    // when i is the current theme or not one of the themes 0..count-1.
    bool changeTheme(int i);
    // Tells every registered object, in registration order.
    void onThemeChanged();

    void registerThemed(IThemed* object) { _themed.add(object); }
    void unregisterThemed(IThemed* object) { _themed.remove(object); }
    bool isRegistered(const IThemed* object) const { return _themed.contains(object); }

    int getThemeCount() const { return _count; }
    int getCurrentTheme() const { return _current; }
    const std::string& getSettingsKey() const { return _key; }

private:
    ThemeManager() = default;

    int _count = 0;
    int _current = 0;
    std::string _key = kDefaultKey;
    ObserverList<IThemed> _themed;
};

}  // namespace pro
