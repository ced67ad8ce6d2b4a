#pragma once
#include <optional>
#include <string>

#include "engine/json/JsonField.h"
#include "host/messages/PayloadLoadingGame.h"

namespace host {

// Type 14 "0": a game's content download started.
struct PayloadLoadingGameStarted : PayloadLoadingGame {
    std::string Message = "0";
    std::optional<std::string> DisplayMessage;  // null until set
    std::optional<std::string> GameName;        // null until set

    static constexpr auto JsonFields() {
        return std::tuple{engine::json::Field("Message", &PayloadLoadingGameStarted::Message),
                          engine::json::Field("DisplayMessage", &PayloadLoadingGameStarted::DisplayMessage),
                          engine::json::Field("GameName", &PayloadLoadingGameStarted::GameName)};
    }
};

}  // namespace host
