#pragma once
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>

#include "engine/json/JsonField.h"
#include "host/analytics/EventPayload.h"

namespace host {

// An event with its name beside it, as the host message of type 6 carries it but without any
// message type: for code that hands the pair on by itself.
template <class T>
struct SendPayload {
    static_assert(std::is_base_of_v<EventPayload, T>, "analytics events derive from EventPayload");

    std::optional<std::string> eventName;
    T properties;

    SendPayload() = default;
    explicit SendPayload(const T& event) : eventName(event.eventName()), properties(event) {}

    static constexpr auto JsonFields() {
        return std::tuple{engine::json::Field("eventName", &SendPayload::eventName),
                          engine::json::Field("properties", &SendPayload::properties)};
    }
};

}  // namespace host
