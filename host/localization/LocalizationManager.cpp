/*
 * Forwards a term to the current-language lookup of LocTranslations and ignores the formatting,
 * parameter and language arguments.
 */
#include "host/localization/LocalizationManager.h"

#include "host/localization/LocTranslations.h"

namespace host {

std::string LocalizationManager::GetTranslation(const std::string& term, bool /*fixForRTL*/,
                                                int /*maxLineLengthForRTL*/, bool /*ignoreRTLnumbers*/,
                                                bool /*applyParameters*/,
                                                engine::SceneObject* /*localParametersRoot*/,
                                                const std::string& /*overrideLanguage*/) {
    // The empty placeholder is what makes an unknown term come out as "" instead of as its own
    // name.
    return LocTranslations::GetTranslation(term, "");
}

}  // namespace host
