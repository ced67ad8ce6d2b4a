#pragma once
// Shared helpers of the dictionary's tests: text files made in memory, table texts, and a fixture on
// the loopback backend with a dictionary that is not set up yet.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "backend/legacy/DatabaseManager.h"
#include "backend/tests/WebTestSupport.h"
#include "engine/content/TextAsset.h"
#include "engine/core/SceneObject.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/services/DataPaths.h"
#include "host/localization/dictionary/LocDictionary.h"

namespace host::test {

inline std::shared_ptr<engine::content::TextAsset> File(const std::string& name, const std::string& text) {
    return std::make_shared<engine::content::TextAsset>(name, std::vector<uint8_t>(text.begin(), text.end()));
}

// A table's JSON text; `texts` is the body of "key_to_string".
inline std::string TableJson(const std::string& name, const std::string& date, const std::string& texts) {
    return R"({"name":")" + name + R"(","display_name":")" + LocDictionary::LanguageNameToDisplayName(name) +
           R"(","modified_on":")" + date + R"(","key_to_string":{)" + texts + "}}";
}

// The source tree: CTest names it; run by hand, the engine's content folder (found upward from
// the working directory) tells it.
inline std::string SourceDir() {
    if (const char* dir = std::getenv("GAMELAYER_SOURCE_DIR")) return dir;
    engine::Engine* e = engine::Engine::CurrentOrNull();
    return e ? std::filesystem::path(e->Paths().StreamingAssetsPath())
                   .parent_path()
                   .parent_path()
                   .generic_string()
             : "";
}

// Engine log lines of one level.
inline std::vector<std::string> EngineLines(engine::Engine& e, engine::LogType type) {
    std::vector<std::string> out;
    for (const auto& [t, text] : e.Log().Recent())
        if (t == type) out.push_back(text);
    return out;
}

class LocDictionaryTest : public backend::test::WebTest {
protected:
    LocDictionaryTest() {
        dictionary = engine::SceneObject::Create("Localization")->AddComponent<LocDictionary>();
        LocDictionary::OnStringsRefreshed() +=
            [this](LocDictionary*, const std::string& language) { refreshed.push_back(language); };
    }

    // The legacy data manager, with the backend's URL unless told otherwise.
    backend::DatabaseManager* AddDatabaseManager(bool withBaseUrl = true) {
        auto* database =
            engine::SceneObject::Create("DatabaseManager")->AddComponent<backend::DatabaseManager>();
        if (withBaseUrl) database->SetBaseURL(backend.BaseUrl());
        return database;
    }

    // The text of a registered table, or "<none>".
    std::string TableText(const std::string& language, const std::string& key) const {
        const std::shared_ptr<ISubDictionary>* table = dictionary->Translations().Find(language);
        std::string text = "<none>";
        if (table) (*table)->TryGetString(key, text);
        return text;
    }

    std::vector<std::string> LoggedErrorsOf() { return engine::test::LoggedErrors(e); }

    LocDictionary* dictionary = nullptr;
    std::vector<std::string> refreshed;  // the language of each OnStringsRefreshed
};

}  // namespace host::test
