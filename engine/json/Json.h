#pragma once
// Untyped JSON for the host bridge and other callers that walk a JSON value themselves.
// Declarations only need the forward header; callers that touch the value include
// <nlohmann/json.hpp> (or engine/json/JsonRecord.h) in their .cpp file.
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine::json {

// Parses JSON text (comments allowed, as the system's reader allows them). Malformed text logs an
// error and gives none; never throws.
std::optional<nlohmann::ordered_json> Parse(std::string_view text);

// Compact, or indented by two spaces. Invalid UTF-8 in texts is replaced by U+FFFD; never throws.
std::string Dump(const nlohmann::ordered_json& value, bool indented = false);

// A member of a JSON object, converted by the record reader's rules (so "12" reads as 12, and a
// key differing only in ASCII letter case matches when no exact key exists). def when the value is
// not an object, the key is missing, the value is null or does not convert. Nothing is logged.
std::string GetString(const nlohmann::ordered_json& object, std::string_view key, std::string def = {});
int GetInt(const nlohmann::ordered_json& object, std::string_view key, int def = 0);
bool GetBool(const nlohmann::ordered_json& object, std::string_view key, bool def = false);
float GetFloat(const nlohmann::ordered_json& object, std::string_view key, float def = 0.0f);

}  // namespace engine::json
