#pragma once
#include <string>

namespace engine {
class SceneObject;
}

namespace host {

// The one lookup behind the term accessors.
struct LocalizationManager {
    // The current-language text of the term, "" when no table has it (and before the dictionary
    // is ready). Texts are shown as the tables hold them: the other arguments are accepted for the
    // callers' sake and change nothing.
    static std::string GetTranslation(const std::string& term, bool fixForRTL = false,
                                      int maxLineLengthForRTL = 0, bool ignoreRTLnumbers = false,
                                      bool applyParameters = false,
                                      engine::SceneObject* localParametersRoot = nullptr,
                                      const std::string& overrideLanguage = {});
};

}  // namespace host
