#pragma once
#include <string>
#include <tuple>

#include "engine/json/JsonField.h"

namespace host {

// The argument of the host's SetLogin command. The token is a secret: it never reaches a log.
struct PayloadSetLogin {
    std::string UserName;
    std::string AuthToken;

    static constexpr auto JsonFields() {
        return std::tuple{engine::json::Field("userName", &PayloadSetLogin::UserName),
                          engine::json::Field("authToken", &PayloadSetLogin::AuthToken)};
    }
};

}  // namespace host
