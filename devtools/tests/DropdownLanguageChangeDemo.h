#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Dropdown;
}
namespace host {
class LocDictionary;
}

namespace devtools {

// Demo: a dropdown of the loaded languages ("[code] name") that switches the current language
// when one is picked. It is rebuilt on every refresh of the translations; until the first one it
// stays as the scene set it.
class DropdownLanguageChangeDemo : public engine::Component {
public:
    static constexpr const char* SceneName = "DropdownLanguageChangeDemo";
    // The test scene that holds one, for gamelayer-host's open-scene.
    static void RegisterScene();

    void RegisterForStringsRefresh();
    void OnStringsRefreshed(host::LocDictionary* dictionary, const std::string& newLanguage);
    // Starts the rebuild unless one is running.
    void RebuildDropdown();
    void OnLanguageChosen(int index);

    const std::vector<std::string>& LanguageNames() const { return languageNames; }
    const std::vector<std::string>& LanguageDisplayNames() const { return languageDisplayNames; }

    void WhenStarted() override;
    void WhenDestroyed() override;

private:
    engine::Routine RebuildDropdownRoutine();
    static std::string OptionText(const std::string& code, const std::string& displayName);

    engine::Ref<engine::Dropdown> dropdown;
    std::vector<std::string> languageNames;
    std::vector<std::string> languageDisplayNames;
    bool registeredForRefresh = false;
    bool started = false;
    engine::RoutineHandle RebuildDropdownCR;
};

}  // namespace devtools
