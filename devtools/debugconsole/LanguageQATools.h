#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/debugconsole/DebugConsole.h"

namespace devtools {

// Debug page that steps through the loaded languages and switches to the chosen one. It reads
// the loaded languages once, when it is made, so it is made only once localization is ready.
class LanguageQATools : public engine::debugconsole::OptionContainer {
public:
    // Starts at the current language, or at the first loaded one when the current one is not
    // among them.
    LanguageQATools();

    std::vector<engine::debugconsole::OptionMember> Options() override;

    // Switches the app to the chosen language.
    void ChangeLanguage();
    // Step the chosen language, wrapping at either end; only the shown name changes.
    void Back();
    void Next();

    // Display name of the chosen language.
    const std::string& CurrentLanguage() const { return _currentLanguage; }

private:
    void ShowIndex(int index);

    std::vector<std::pair<std::string, std::string>> _languages;  // code, display name
    int _currentLanguageIndex = 0;
    std::string _currentLanguage;
};

}  // namespace devtools
