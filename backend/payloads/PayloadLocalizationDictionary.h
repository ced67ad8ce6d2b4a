#pragma once
#include <string>
#include <tuple>

#include "backend/payloads/Payload.h"
#include "backend/payloads/PayloadConverters.h"
#include "engine/compat/DateTime.h"
#include "engine/json/JsonField.h"
#include "engine/json/OrderedMap.h"

namespace backend {

// One language's downloaded translation table.
struct PayloadLocalizationSubDictionary {
    std::string Name;  // language code
    std::string DisplayName;
    engine::compat::DateTime ModifiedOn;                       // decides merges with the built-in table
    engine::OrderedMap<std::string, std::string> KeyToString;  // key -> translation
    std::string context;

    static constexpr auto JsonFields() {
        using T = PayloadLocalizationSubDictionary;
        return std::tuple{engine::json::Field("name", &T::Name),
                          engine::json::Field("display_name", &T::DisplayName),
                          engine::json::Field("modified_on", &T::ModifiedOn),
                          engine::json::Field("key_to_string", &T::KeyToString),
                          engine::json::Field("context", &T::context)};
    }
};

// The answer of the translations endpoint: one table per language.
struct PayloadLocalizationDictionary : Payload {
    engine::OrderedMap<std::string, PayloadLocalizationSubDictionary> Translations;

    static constexpr auto JsonFields() {
        return engine::json::Fields<Payload>(
            engine::json::Field("translations", &PayloadLocalizationDictionary::Translations));
    }
};

}  // namespace backend
