#include "pro/Localization.h"

#include <algorithm>

#include "engine/core/FileUtils.h"
#include "engine/core/Settings.h"
#include "pro/LocalizationText.h"

namespace pro {

ILocalized::~ILocalized() { Localization::getInstance()->unregisterLocalized(this); }

Localization* Localization::getInstance() {
    // Never deleted: an application object made again by the host finds the same service, and
    // objects destroyed during shutdown still find it to unregister.
    static Localization* instance = new Localization();
    return instance;
}

void Localization::init(std::span<const LanguageType> languages, std::span<const std::string> files,
                        DataFormat format, const std::string& key) {
    const std::size_t count = std::min(languages.size(), files.size());
    _languages.assign(languages.begin(), languages.begin() + count);
    _files.assign(files.begin(), files.begin() + count);
    _format = format;
    _key = key.empty() ? kDefaultKey : key;
    _current = 0;
    _loaded = -1;
    _table.clear();
    _document.SetNull();
    loadData(0);
}

void Localization::readSettings() {
    const std::int64_t stored = sugar::Settings::getInstance().getInteger(_key, 0);
    _current = stored >= 0 && stored < getLanguageCount() ? static_cast<int>(stored) : 0;
    // The table in memory must be the one of the language the service reports; otherwise a
    // player who chose German would read English texts until the next change.
    if (_current != _loaded) loadData(_current);
}

void Localization::saveSettings() {
    sugar::Settings::getInstance().setInteger(_key, _current);
    sugar::Settings::getInstance().flush();
}

void Localization::loadData(int index) {
    if (index < 0 || index >= getLanguageCount()) return;
    const std::string text = sugar::FileUtils::getInstance().readAssetText(_files[index]).value_or("");
    if (_format == DataFormat::Text) {
        _table = parseLocalizationText(text);
    } else if (_format == DataFormat::Json) {
        // Iterative parsing: a deeply nested damaged file cannot exhaust the stack.
        _document.Parse<rapidjson::kParseIterativeFlag>(text.c_str(), text.size());
        if (_document.HasParseError()) _document.SetNull();
    }
    _loaded = index;
}

void Localization::setEnglishFile(const std::string& file) {
    _englishFile = file;
    _englishRead = false;
    _keyOfEnglish.clear();
}

std::string Localization::translateEnglish(const std::string& english) {
    if (english.empty() || _englishFile.empty()) return english;
    if (!_englishRead) {
        _englishRead = true;
        const std::string text = sugar::FileUtils::getInstance().readAssetText(_englishFile).value_or("");
        // The first key of a text wins, so two keys with one English text translate alike.
        for (const auto& [key, value] : parseLocalizationText(text)) _keyOfEnglish.emplace(value, key);
    }
    const auto it = _keyOfEnglish.find(english);
    if (it == _keyOfEnglish.end()) return english;
    const std::string translated = getString(it->second);
    return translated.empty() ? english : translated;
}

LanguageType Localization::getCurrentLanguage() const { return getSupportedLanguage(_current); }

LanguageType Localization::getSupportedLanguage(int i) const {
    return i >= 0 && i < getLanguageCount() ? _languages[i] : LanguageType::None;
}

bool Localization::changeLanguage(LanguageType code) {
    const auto it = std::find(_languages.begin(), _languages.end(), code);
    if (it == _languages.end()) return false;
    return changeLanguage(static_cast<int>(it - _languages.begin()));
}

bool Localization::changeLanguage(int index) {
    if (index < 0 || index >= getLanguageCount() || index == _current) return false;
    switchTo(index);
    return true;
}

void Localization::switchTo(int index) {
    loadData(index);
    _current = index;
    saveSettings();
    onLanguageChanged();
}

std::string Localization::getString(const std::string& key) {
    if (_format == DataFormat::Text) return _table[key];
    if (_format != DataFormat::Json || !_document.IsObject()) return "";
    const rapidjson::Value name(rapidjson::StringRef(key.data(), static_cast<rapidjson::SizeType>(key.size())));
    const auto member = _document.FindMember(name);
    if (member == _document.MemberEnd() || !member->value.IsString()) return "";
    return std::string(member->value.GetString(), member->value.GetStringLength());
}

void Localization::onLanguageChanged() {
    _localized.notify([](ILocalized* object) { object->onLanguageChanged(); });
}

}  // namespace pro
