#pragma once
#include <functional>
#include <string>

#include "engine/core/Delegate.h"

namespace host {

class LocDictionary;

// Where the lookup side of localization (key references, localized texts, text labels, term
// accessors) finds translations. The dictionary lives above the backend client, since it downloads
// newer tables; it installs its lookups here when it is set up, and raises the refresh event here,
// so texts in lower targets follow language changes. Kept per engine: each fresh engine starts
// with no source, and every lookup then gives its placeholder.
struct LocTranslations {
    // (key, placeholder) -> text.
    using Source = std::function<std::string(const std::string& key, const std::string& placeholder)>;
    using RefreshedEvent = engine::Delegate<void(LocDictionary* dictionary, const std::string& language)>;

    // The current language's text, else English, the summary's new texts, the placeholder.
    static std::string GetTranslation(const std::string& key, const std::string& placeholder);
    // The English text, else the placeholder.
    static std::string GetDefaultTranslation(const std::string& key, const std::string& placeholder);
    // Raised after every language change and every merged download.
    static RefreshedEvent& OnStringsRefreshed();

    // Installed by the dictionary; an empty source restores the placeholder answer.
    static void SetSources(Source translation, Source defaultTranslation);
};

}  // namespace host
