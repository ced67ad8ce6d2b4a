/*
 * Gives untyped access to JSON on top of the record reader, so both share the same parsing and
 * conversion rules. The four typed getters go through one template that finds the member and
 * converts it with logging off.
 */
#include "engine/json/Json.h"

#include "engine/core/Log.h"
#include "engine/json/JsonRecord.h"

namespace engine::json {

std::optional<nlohmann::ordered_json> Parse(std::string_view text) {
    return detail::ParseForRead(text, ReadOptions{});
}

std::string Dump(const nlohmann::ordered_json& value, bool indented) {
    try {
        // An indent of -1 is the library's compact form. The replace handler matters because the
        // default one throws on invalid UTF-8.
        return value.dump(indented ? 2 : -1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    } catch (const std::exception& e) {
        Debug::LogError(std::string("JSON write failed: ") + e.what());
        return {};
    }
}

namespace {

// The member for a key (exact, else ignoring ASCII case), or null.
const Json* Member(const Json& object, std::string_view key) {
    if (!object.is_object()) return nullptr;
    std::string_view actual;
    return detail::FindMember(object.get_ref<const Json::object_t&>(), key, actual);
}

template <class T>
T Get(const Json& object, std::string_view key, T def) {
    const Json* value = Member(object, key);
    if (!value || value->is_null()) return def;
    T out = def;
    // The conversion works on a copy, so whatever a failed one leaves in out, the caller still
    // gets def.
    return FromJson(*value, out, ReadOptions{.logErrors = false}) ? out : def;
}

}  // namespace

std::string GetString(const Json& object, std::string_view key, std::string def) {
    return Get<std::string>(object, key, std::move(def));
}
int GetInt(const Json& object, std::string_view key, int def) {
    return Get<int>(object, key, def);
}
bool GetBool(const Json& object, std::string_view key, bool def) {
    return Get<bool>(object, key, def);
}
float GetFloat(const Json& object, std::string_view key, float def) {
    return Get<float>(object, key, def);
}

}  // namespace engine::json
