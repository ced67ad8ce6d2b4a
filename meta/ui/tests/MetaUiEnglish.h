/*
 * Loads the English string table from disk and gives it to the translations as both of their
 * lookups. A key without a string in the table falls back to its placeholder, and so does every
 * key when the file is missing or malformed.
 */
#pragma once
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/services/FileUtil.h"
#include "host/localization/LocTranslations.h"

namespace meta::test {

// Installs the built-in English table as the running engine's translations, so panels read the
// words players see.
inline void UseEnglishTable() {
    const char* root = std::getenv("GAMELAYER_SOURCE_DIR");
    std::filesystem::path file = std::filesystem::path(root ? root : ".") / "content/localization/en.json";
    // Exceptions are off, so bad text gives a discarded value that is_object() rejects.
    nlohmann::json english = nlohmann::json::parse(engine::File::ReadAllText(file).value_or(""), nullptr, false);
    auto table = std::make_shared<std::map<std::string, std::string>>();
    if (english.is_object() && english.contains("key_to_string"))
        for (auto& [key, value] : english["key_to_string"].items())
            if (value.is_string()) (*table)[key] = value.get<std::string>();
    // Captured by value, the shared_ptr keeps the table alive after this function returns.
    auto lookup = [table](const std::string& key, const std::string& placeholder) {
        auto it = table->find(key);
        return it == table->end() ? placeholder : it->second;
    };
    host::LocTranslations::SetSources(lookup, lookup);
}

}  // namespace meta::test
