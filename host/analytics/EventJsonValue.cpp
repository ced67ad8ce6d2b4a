/*
 * Turns a JSON value into the text an event holds and back, with empty text and null standing for
 * each other.
 */
#include "host/analytics/EventJsonValue.h"

#include "engine/json/Json.h"
#include "engine/json/JsonRecord.h"

namespace engine::json {

void Converter<host::EventJsonValue>::Read(const Json& j, host::EventJsonValue& out, const PathStep*,
                                           ReadContext&) {
    // Null is caught first because its JSON text would be the word null, not empty text.
    out.text = j.is_null() ? std::string() : Dump(j);
}

Json Converter<host::EventJsonValue>::Write(const host::EventJsonValue& value, const WriteOptions&) {
    if (value.text.empty()) return Json(nullptr);
    std::optional<Json> parsed = Parse(value.text);
    return parsed ? std::move(*parsed) : Json(nullptr);
}

}  // namespace engine::json
