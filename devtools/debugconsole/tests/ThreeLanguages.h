#pragma once
// A localization dictionary for the tests: English, French and German tables, each with "YES"
// and "NO", French's "Oui" and German's "Ja"; English current. No built-in tables and no
// platform service, so its switches ask the backend for nothing.
#include <string>
#include <tuple>

#include "engine/compat/DateTime.h"
#include "engine/core/SceneObject.h"
#include "host/localization/dictionary/LocDictionary.h"

namespace devtools::test {

inline host::LocDictionary* MakeThreeLanguages() {
    auto* dictionary = engine::SceneObject::Create("Localization")->AddComponent<host::LocDictionary>();
    dictionary->Setup();
    for (const auto& [code, name, yes] :
         {std::tuple{"en", "English", "Yes"}, {"fr", "Français", "Oui"}, {"de", "Deutsch", "Ja"}})
        dictionary->AddTranslations(code, name, {{"YES", yes}, {"NO", std::string(code) + "-no"}},
                                    engine::compat::DateTime{});
    host::LocDictionary::SetCurrentLanguage("en");
    return dictionary;
}

}  // namespace devtools::test
