#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace backend {

// A member that keeps any JSON value as received ("key_event_types" entries, a user's phone
// number), held as its compact text so that record headers need no JSON library. Empty text is
// null.
struct RawJson {
    std::string text;

    bool IsNull() const { return text.empty() || text == "null"; }
    friend bool operator==(const RawJson&, const RawJson&) = default;
};

}  // namespace backend

namespace engine::json {
struct PathStep;
class ReadContext;
struct WriteOptions;
template <class T>
struct Converter;

template <>
struct Converter<backend::RawJson> {
    static void Read(const nlohmann::ordered_json& j, backend::RawJson& out, const PathStep* path,
                     ReadContext& ctx);
    static nlohmann::ordered_json Write(const backend::RawJson& value, const WriteOptions& options);
};

}  // namespace engine::json
