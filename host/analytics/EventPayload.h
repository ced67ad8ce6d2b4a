#pragma once
#include <optional>
#include <string>
#include <tuple>

namespace host {

// Base of every analytics event record. The event's fixed name is a virtual property that each
// record overrides; it travels beside the record ("eventName" of the type-6 host message) and is
// never written inside the record's own JSON.
struct EventPayload {
    virtual ~EventPayload() = default;
    // None in the base; every event record answers its wire name.
    virtual std::optional<std::string> eventName() const { return std::nullopt; }
    static constexpr auto JsonFields() { return std::tuple{}; }
};

}  // namespace host
