/*
 * Converts date-times and GUIDs between JSON strings and engine value types. Both readers take the
 * same path: null returns early, another non-string kind fails with the path, empty text returns
 * early, and the rest is parsed. The target is assigned last, so a failed read leaves it as it
 * was.
 */
#include "backend/payloads/PayloadConverters.h"

#include <string>

#include "engine/json/JsonRecord.h"

namespace engine::json {

namespace {
// Round-trip form; the quoted separators keep the text culture-free.
constexpr std::string_view kIsoFormat = "yyyy'-'MM'-'dd'T'HH':'mm':'ss.FFFFFFFK";
}  // namespace

void Converter<engine::compat::DateTime>::Read(const Json& j, engine::compat::DateTime& out,
                                               const PathStep* path, ReadContext& ctx) {
    if (j.is_null()) return;
    if (!j.is_string()) {
        ctx.Fail(path, "Unexpected token parsing date. Expected String, got " +
                           std::string(detail::KindName(j)) + ".");
        return;
    }
    const auto& text = j.get_ref<const std::string&>();
    if (text.empty()) return;
    // Parsing goes into a local, so whatever a failed parse leaves there never reaches out.
    engine::compat::DateTime value;
    if (!engine::compat::TryParseIso8601(text, value)) {
        ctx.Fail(path, "Could not convert string to DateTime: " + text + ".");
        return;
    }
    out = value;
}

Json Converter<engine::compat::DateTime>::Write(const engine::compat::DateTime& value, const WriteOptions&) {
    // The F digits drop trailing zeros: half a second past 10:00:00 gives "10:00:00.5", and a
    // whole second has no fraction or dot.
    return Json(engine::compat::ToString(value, kIsoFormat));
}

void Converter<engine::crypto::Guid>::Read(const Json& j, engine::crypto::Guid& out, const PathStep* path,
                                           ReadContext& ctx) {
    if (j.is_null()) return;
    if (!j.is_string()) {
        ctx.Fail(path, "Unexpected token parsing GUID. Expected String, got " +
                           std::string(detail::KindName(j)) + ".");
        return;
    }
    const auto& text = j.get_ref<const std::string&>();
    if (text.empty()) return;
    // Parse reports bad text through an empty optional, which must be tested before the value is
    // taken.
    std::optional<engine::crypto::Guid> value = engine::crypto::Guid::Parse(text);
    if (!value) {
        ctx.Fail(path, "Error converting value \"" + text + "\" to type 'System.Guid'.");
        return;
    }
    out = *value;
}

Json Converter<engine::crypto::Guid>::Write(const engine::crypto::Guid& value, const WriteOptions&) {
    return Json(value.ToString());
}

}  // namespace engine::json
