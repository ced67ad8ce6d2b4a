#pragma once
#include <optional>
#include <string>
#include <tuple>

#include "backend/payloads/Payload.h"
#include "backend/payloads/PayloadUser.h"
#include "engine/json/JsonField.h"

namespace backend {

// The answer of the log-in endpoint. Carries the auth token: never log it.
struct PayloadLogin : Payload {
    std::optional<PayloadUser> user;
    std::string token;

    static constexpr auto JsonFields() {
        return engine::json::Fields<Payload>(engine::json::Field("user", &PayloadLogin::user),
                                             engine::json::Field("token", &PayloadLogin::token));
    }
};

}  // namespace backend
