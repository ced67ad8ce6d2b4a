#pragma once
#include <tuple>

namespace backend {

// Base of the backend's answer records and of the few records that are also sent. The
// transports call Validate on every record they parse; a record that fails it is no answer.
struct Payload {
    Payload() = default;
    Payload(const Payload&) = default;
    Payload(Payload&&) = default;
    Payload& operator=(const Payload&) = default;
    Payload& operator=(Payload&&) = default;
    virtual ~Payload() = default;

    virtual bool Validate() const { return true; }

    static constexpr auto JsonFields() { return std::tuple{}; }
};

}  // namespace backend
