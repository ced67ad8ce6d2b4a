#pragma once
#include <tuple>

#include "host/messages/NativeConstants.h"

namespace host {

// Base of the outgoing host message records. The type number is never written inside the
// payload: only the envelope's "SwiftMessageType" carries it.
struct PayloadMessage {
    virtual ~PayloadMessage() = default;
    virtual int swiftMessageType() const { return 0; }
    static constexpr auto JsonFields() { return std::tuple{}; }
};

}  // namespace host
