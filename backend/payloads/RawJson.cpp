#include "backend/payloads/RawJson.h"

#include "engine/json/Json.h"
#include "engine/json/JsonRecord.h"

namespace engine::json {

void Converter<backend::RawJson>::Read(const Json& j, backend::RawJson& out, const PathStep*, ReadContext&) {
    out.text = j.is_null() ? std::string() : Dump(j);
}

Json Converter<backend::RawJson>::Write(const backend::RawJson& value, const WriteOptions&) {
    if (value.text.empty()) return Json(nullptr);
    // Our own compact text, so it parses; anything else set by hand becomes null.
    Json j = Json::parse(value.text, nullptr, false);
    return j.is_discarded() ? Json(nullptr) : j;
}

}  // namespace engine::json
