/*
 * Carries the end of a successful download to the host, with Message preset so that a sender fills
 * in just the two optional texts; the type number comes from the PayloadLoadingGame base and is
 * not a field here.
 */
#pragma once
#include <optional>
#include <string>

#include "engine/json/JsonField.h"
#include "host/messages/PayloadLoadingGame.h"

namespace host {

// Type 14 "2": the download completed.
struct PayloadLoadingGameCompleted : PayloadLoadingGame {
    std::string Message = "2";
    std::optional<std::string> DisplayMessage;  // null until set
    std::optional<std::string> GameName;        // null until set

    static constexpr auto JsonFields() {
        return std::tuple{engine::json::Field("Message", &PayloadLoadingGameCompleted::Message),
                          engine::json::Field("DisplayMessage", &PayloadLoadingGameCompleted::DisplayMessage),
                          engine::json::Field("GameName", &PayloadLoadingGameCompleted::GameName)};
    }
};

}  // namespace host
