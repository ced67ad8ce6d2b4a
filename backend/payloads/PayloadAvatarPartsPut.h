#pragma once
#include <string>
#include <tuple>
#include <vector>

#include "backend/payloads/Payload.h"
#include "engine/json/JsonField.h"

namespace backend {

// The answer of the avatar parts upload.
struct PayloadAvatarPartsPut : Payload {
    std::vector<std::string> Results;

    static constexpr auto JsonFields() {
        return engine::json::Fields<Payload>(engine::json::Field("results", &PayloadAvatarPartsPut::Results));
    }
};

}  // namespace backend
