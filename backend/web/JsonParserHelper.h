#pragma once
// Light: engine::json::Read of each record read this way is compiled once (ENGINE_JSON_TEXT).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/JsonText.h"

namespace backend {

// The backend's JSON parse, with the reader's rules: unknown keys ignored, a key that differs
// only in letter case still matches, members missing from the JSON keep their defaults.
struct JsonParserHelper {
    // Returns the error text ("Error parsing object: " + the JSON path of the last bad value;
    // empty when the parse succeeded, and possibly empty for malformed text) and gives the value
    // through `result` (null when the parse failed, even though reading went on past the error).
    template <class T>
    static std::string TryParseJson(std::string_view json, std::shared_ptr<T>& result) {
        std::vector<engine::json::ReadError> errors;
        engine::json::ReadOptions options;
        options.logErrors = false;  // the handler marks each error handled; callers log the text
        options.errors = &errors;
        auto value = std::make_shared<T>();
        bool ok = engine::json::Read(json, *value, options);
        std::string errorText;
        // Malformed text stops the reader before any value is read: it leaves the text empty.
        for (const auto& error : errors)
            if (error.reason.rfind("[json.exception.parse_error", 0) != 0) errorText = error.Message();
        result = ok ? std::move(value) : nullptr;
        return errorText;
    }
};

}  // namespace backend
