/*
 * Turns a finished web response into the type the caller asks for, with the branch picked at
 * compile time. Textures, sprites and strings come from their own accessors, while records and
 * lists go through ResponsePayload, which parses the text as JSON. A null result means there was
 * nothing usable.
 */
#pragma once
// The definition of IWebService::Response<T>: include from .cpp files.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "backend/web/IWebService.h"
#include "backend/web/JsonParserHelper.h"
#include "engine/core/Object.h"
#include "engine/json/JsonField.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "host/log/DeveloperLog.h"

namespace backend {

namespace detail {
// A payload record: a JSON record with a Validate check (the records derived from Payload).
template <class T>
concept PayloadRecord = engine::json::Record<T> && requires(T& t) {
    { t.Validate() } -> std::convertible_to<bool>;
};

template <class T>
struct IsList : std::false_type {};
template <class T, class A>
struct IsList<std::vector<T, A>> : std::true_type {};

// The type's name without its namespaces, as log lines name it.
inline std::string ShortTypeName(const std::type_info& type) {
    std::string full = engine::FullTypeName(type);
    // A template name stays whole, since the last separator may sit inside its arguments:
    // "Box<a::B>" would be cut to "B>".
    if (full.find_first_of("<`") != std::string::npos) return full;
    // For "backend::Foo" the last colon is at index 8, so "Foo" remains.
    size_t cut = full.find_last_of(".:");
    return cut == std::string::npos ? full : full.substr(cut + 1);
}
}  // namespace detail

template <class T>
std::shared_ptr<T> IWebService::ResponsePayload() {
    std::string text;
    if (!BeginResponsePayload(text)) return nullptr;
    std::shared_ptr<T> result;
    std::string errorText = JsonParserHelper::TryParseJson<T>(text, result);
    // An error is logged but does not discard the result; whatever the parser left in it is
    // returned.
    if (!errorText.empty()) LogResponsePayloadError(errorText);
    return result;
}

template <class T>
std::shared_ptr<T> IWebService::Response() {
    if constexpr (std::is_same_v<T, engine::Texture2D>) {
        return ResponseTexture();
    } else if constexpr (std::is_same_v<T, engine::Sprite>) {
        return ResponseSprite();
    } else if constexpr (detail::PayloadRecord<T>) {
        std::shared_ptr<T> payload = ResponsePayload<T>();
        // A failed parse and a failed Validate end the same way, with the response text logged and
        // null returned.
        if (payload && payload->Validate()) return payload;
        host::DeveloperLog::LogError("Failed to parse [" + detail::ShortTypeName(typeid(T)) + "] payload:\n" +
                                     LoggableResponseText());
        return nullptr;
    } else if constexpr (detail::IsList<T>::value) {
        // Lists have no Validate step, so a parsed list is returned as it is.
        return ResponsePayload<T>();
    } else if constexpr (std::is_same_v<T, std::string>) {
        return std::make_shared<std::string>(ResponseString());
    } else {
        LogNoViableResponse(detail::ShortTypeName(typeid(T)));
        return nullptr;
    }
}

}  // namespace backend
