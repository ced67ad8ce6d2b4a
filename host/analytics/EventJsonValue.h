#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace host {

// A key whose value is a record of a higher layer (the player's avatar record of the backend
// client), which this target cannot name. The sender writes the record and keeps its JSON text
// here; the event carries it as the JSON value itself, not as a string. Empty text is null.
struct EventJsonValue {
    std::string text;

    friend bool operator==(const EventJsonValue&, const EventJsonValue&) = default;
};

}  // namespace host

namespace engine::json {
struct PathStep;
class ReadContext;
struct WriteOptions;
template <class T>
struct Converter;

// Text that does not parse is written as null (the parse error is logged).
template <>
struct Converter<host::EventJsonValue> {
    static void Read(const nlohmann::ordered_json& j, host::EventJsonValue& out, const PathStep* path,
                     ReadContext& ctx);
    static nlohmann::ordered_json Write(const host::EventJsonValue& value, const WriteOptions& options);
};

}  // namespace engine::json
