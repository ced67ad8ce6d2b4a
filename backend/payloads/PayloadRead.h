#pragma once
// Reading wire records from answer text, with the nesting bound of the system's reader. Pulls in
// the JSON library: include from .cpp files only.
#include <optional>
#include <string_view>

#include "engine/json/JsonRecord.h"

namespace backend {

// Containers nested deeper than this fail the read, as the system's reader does; it also keeps
// the recursive record reader and the JSON value copies off the end of the stack.
inline constexpr int kMaxJsonDepth = 64;

// Parses text as engine::json::Read does (comments allowed), but fails, logged as a parse error,
// when arrays and objects nest more than kMaxJsonDepth deep. Never throws.
std::optional<engine::json::Json> ParsePayloadJson(std::string_view text,
                                                   const engine::json::ReadOptions& options = {});

// engine::json::Read with the nesting bound: false when the text does not parse or any member
// fails to convert (logged with its JSON path); members read before and after an error are kept.
template <class T>
bool ReadPayload(std::string_view text, T& out, const engine::json::ReadOptions& options = {}) {
    std::optional<engine::json::Json> j = ParsePayloadJson(text, options);
    if (!j) return false;
    return engine::json::FromJson(*j, out, options);
}

}  // namespace backend
