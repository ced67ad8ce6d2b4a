#pragma once
// The JSON form of the language tables, for the dictionary's own .cpp files (pulls in the JSON
// reader). The date is kept as raw JSON and the texts as optionals, so that an unreadable date and a
// null text can be told apart from a bad table: the first counts as the minimum date, the second is
// left out, and only a table that does not read at all is refused.
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <tuple>

#include "engine/json/JsonField.h"
#include "engine/json/JsonRecord.h"
#include "engine/json/OrderedMap.h"
#include "host/localization/dictionary/SubDictionary.h"

namespace host {

struct LocTableJson {
    std::string name;
    std::string display_name;
    nlohmann::ordered_json modified_on;
    engine::OrderedMap<std::string, std::optional<std::string>> key_to_string;

    static constexpr auto JsonFields() {
        return std::tuple{engine::json::Field("name", &LocTableJson::name),
                          engine::json::Field("display_name", &LocTableJson::display_name),
                          engine::json::Field("modified_on", &LocTableJson::modified_on),
                          engine::json::Field("key_to_string", &LocTableJson::key_to_string)};
    }

    // The date as an instant (offsets applied); the minimum when missing or unreadable.
    engine::compat::DateTime ModifiedOn() const;
    // The texts without the null ones.
    ISubDictionary::Map Texts() const;
    std::shared_ptr<SubDictionary> ToSubDictionary() const;
};

// The backend's answer: one table per language.
struct LocTablesJson {
    engine::OrderedMap<std::string, LocTableJson> translations;

    static constexpr auto JsonFields() {
        return std::tuple{engine::json::Field("translations", &LocTablesJson::translations)};
    }
};

}  // namespace host
