#pragma once
#include <optional>
#include <string>

#include "engine/json/JsonField.h"
#include "host/messages/PayloadLoadingGame.h"

namespace host {

// Type 14 "3": the download failed (`ShowGameLayer` true for an unexpected failure).
struct PayloadLoadingGameError : PayloadLoadingGame {
    std::string Message = "3";
    std::optional<std::string> DisplayError;  // null until set
    std::optional<std::string> GameName;      // null until set
    bool ShowGameLayer = false;

    static constexpr auto JsonFields() {
        return std::tuple{engine::json::Field("Message", &PayloadLoadingGameError::Message),
                          engine::json::Field("DisplayError", &PayloadLoadingGameError::DisplayError),
                          engine::json::Field("GameName", &PayloadLoadingGameError::GameName),
                          engine::json::Field("ShowGameLayer", &PayloadLoadingGameError::ShowGameLayer)};
    }
};

}  // namespace host
