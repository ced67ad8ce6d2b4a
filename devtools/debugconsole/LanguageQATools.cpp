/*
 * Lets a tester step through the loaded languages and apply one. The constructor copies the
 * language list and finds the starting entry, Back and Next move only the choice, and
 * ChangeLanguage passes the chosen code to the dictionary. The index and the shown name move
 * together through ShowIndex.
 */
#include "devtools/debugconsole/LanguageQATools.h"

#include "devtools/debugconsole/OptionMembers.h"
#include "engine/core/Log.h"
#include "host/localization/dictionary/LocDictionary.h"

namespace devtools {

using engine::debugconsole::OptionMember;

LanguageQATools::LanguageQATools() : OptionContainer("LanguageQATools") {
    _languages = host::LocDictionary::LoadedLanguages();
    if (_languages.empty()) {
        engine::Debug::LogWarning("LanguageQATools: no language is loaded; there is nothing to switch to.");
        return;
    }
    const std::string current = host::LocDictionary::CurrentLanguage();
    // Index 0 is also the fallback when nothing matches, so the comparison after the loop is
    // needed to tell a match on the first entry from no match. With "en" and "fr" loaded and "de"
    // current, the page starts at "en" and warns.
    int index = 0;
    for (size_t i = 0; i < _languages.size(); ++i)
        if (_languages[i].first == current) index = static_cast<int>(i);
    if (_languages[index].first != current)
        engine::Debug::LogWarning("LanguageQATools: the current language \"" + current +
                                  "\" is not loaded; starting at \"" + _languages[0].first + "\".");
    _currentLanguageIndex = index;
    _currentLanguage = _languages[index].second;
}

std::vector<OptionMember> LanguageQATools::Options() {
    return {OperationMember("ChangeLanguage", "Language", "Change Language", [this] { ChangeLanguage(); }, 0),
            OperationMember("Back", "Language", "<", [this] { Back(); }, 1),
            OperationMember("Next", "Language", ">", [this] { Next(); }, 2),
            ReadOnlyMember("CurrentLanguage", "Language", "Change To:", [this] { return _currentLanguage; }, 3)};
}

// The index must be valid for a non-empty list. The name is stored before the change is raised, so
// a listener reads the new one.
void LanguageQATools::ShowIndex(int index) {
    _currentLanguageIndex = index;
    _currentLanguage = _languages[index].second;
    RaisePropertyChanged("CurrentLanguage");
}

void LanguageQATools::Back() {
    if (_languages.empty()) return;
    // With 3 languages, going back from index 0 gives 2.
    ShowIndex(_currentLanguageIndex == 0 ? static_cast<int>(_languages.size()) - 1 : _currentLanguageIndex - 1);
}

void LanguageQATools::Next() {
    if (_languages.empty()) return;
    // With 3 languages, index 2 gives 3 % 3, which is 0.
    ShowIndex((_currentLanguageIndex + 1) % static_cast<int>(_languages.size()));
}

void LanguageQATools::ChangeLanguage() {
    if (_languages.empty()) {
        engine::Debug::LogWarning("LanguageQATools: no language is loaded; the language stays.");
        return;
    }
    // The references stay valid during the switch because the list is not altered after
    // construction.
    const auto& [code, displayName] = _languages[_currentLanguageIndex];
    host::LocDictionary::SetCurrentLanguage(code, true, true, "");
    engine::Debug::Log("Changed language to " + displayName);
}

}  // namespace devtools
