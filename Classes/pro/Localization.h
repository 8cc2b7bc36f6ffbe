// pro::Localization: the game's text tables. It keeps the supported languages with one text
// file each, loads the table of the current language, answers lookups by key, remembers the
// chosen language in the stored settings (key "cur_lang_index" unless another is given) and
// tells registered objects when the language changes. A process-wide singleton that lives for
// the whole run. Language files are trusted assets, but a damaged one never crashes: broken
// lines are skipped by the text rules and broken JSON answers empty texts. Main thread only.
#pragma once

#include <map>
#include <span>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "pro/ObserverList.h"

namespace pro {

// Language codes. None is what a lookup outside the table answers.
enum class LanguageType : int { None = 0, English, German, French, Spanish, Italian, Portuguese, Dutch, Russian };

// An object that shows texts of the tables and refreshes them when the language changes; it
// leaves the service's list when it is destroyed.
class ILocalized {
public:
    virtual void onLanguageChanged() = 0;

protected:
    ILocalized() = default;
    ILocalized(const ILocalized&) = default;
    ILocalized& operator=(const ILocalized&) = default;
    virtual ~ILocalized();
};

class Localization {
public:
    // Text: "key = value" lines (rules in LocalizationText.h); Json: one object of strings.
    enum class DataFormat : int { Text = 0, Json = 1 };
    static constexpr const char* kDefaultKey = "cur_lang_index";

    static Localization* getInstance();

    // Replaces the table with languages[i] and files[i] (the shorter list sets the count),
    // sets the format and the key (empty -> "cur_lang_index"), current index 0, loadData(0).
    void init(std::span<const LanguageType> languages, std::span<const std::string> files, DataFormat format,
              const std::string& key);
    // Current index = the stored integer (default 0; out of range -> 0), and the table of
    // that language is loaded when it is not the one in memory.
    void readSettings();
    // Stores the current index under the key and flushes.
    void saveSettings();
    // Loads the file of entry `index`; an index outside the table does nothing. A missing
    // file gives an empty table.
    void loadData(int index);

    // Code of the current entry, None when the table is empty.
    LanguageType getCurrentLanguage() const;
    // Code of entry i, None outside the table.
    LanguageType getSupportedLanguage(int i) const;
    int getLanguageCount() const { return static_cast<int>(_languages.size()); }
    int getCurrentIndex() const { return _current; }

    // Switch to the first entry with this code / to this entry: load its table, make it
    // current, store it, tell the registered objects. False (nothing done) when there is no
    // such entry or it is already current.
    bool changeLanguage(LanguageType code);
    bool changeLanguage(int index);

    // The text for `key`. Text format: an absent key is added with an empty value and the
    // empty text is answered. Json format: the string member of the root object, else "".
    std::string getString(const std::string& key);
    // The current language's text for a text written in English (a layout's label, a dialog's
    // text): the English table's key of that text, looked up in the current table. The English
    // text itself when English is current, the text is not in the English table, or the current
    // table lacks its key. `englishFile` is the English table, read once on first use.
    std::string translateEnglish(const std::string& english);
    void setEnglishFile(const std::string& file);

    void registerLocalized(ILocalized* object) { _localized.add(object); }
    void unregisterLocalized(ILocalized* object) { _localized.remove(object); }
    bool isRegistered(const ILocalized* object) const { return _localized.contains(object); }
    // Tells every registered object, in registration order.
    void onLanguageChanged();

private:
    Localization() = default;
    void switchTo(int index);

    std::vector<LanguageType> _languages;
    std::vector<std::string> _files;
    int _current = 0;
    int _loaded = -1;  // entry whose file is in memory, -1 for none
    DataFormat _format = DataFormat::Text;
    std::string _key = kDefaultKey;
    std::map<std::string, std::string> _table;
    std::string _englishFile;
    bool _englishRead = false;
    std::map<std::string, std::string> _keyOfEnglish;  // English text -> its key
    rapidjson::Document _document;
    ObserverList<ILocalized> _localized;
};

}  // namespace pro
