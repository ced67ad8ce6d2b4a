#pragma once
// JSON forms of the engine value types that wire records hold: date-times as ISO 8601 texts and
// GUIDs in their 36-character form. Declared here, beside the records, so that every file that
// reads or writes one of them sees the same conversion; defined in PayloadConverters.cpp.
#include <nlohmann/json_fwd.hpp>

#include "engine/compat/DateTime.h"
#include "engine/crypto/Guid.h"

namespace engine::json {
struct PathStep;
class ReadContext;
struct WriteOptions;
template <class T>
struct Converter;

// Reads "2024-05-01T10:00:00Z", an offset form (kept as the UTC instant) or a zone-less form;
// null and "" keep the value, as null does for the other scalars. Writes
// "yyyy-MM-ddTHH:mm:ss[.fffffff][Z|+hh:mm]", trailing zeros of the fraction dropped.
template <>
struct Converter<engine::compat::DateTime> {
    static void Read(const nlohmann::ordered_json& j, engine::compat::DateTime& out, const PathStep* path,
                     ReadContext& ctx);
    static nlohmann::ordered_json Write(const engine::compat::DateTime& value, const WriteOptions& options);
};

// Null and "" keep the value; any other text must be a GUID.
template <>
struct Converter<engine::crypto::Guid> {
    static void Read(const nlohmann::ordered_json& j, engine::crypto::Guid& out, const PathStep* path,
                     ReadContext& ctx);
    static nlohmann::ordered_json Write(const engine::crypto::Guid& value, const WriteOptions& options);
};

}  // namespace engine::json
