/*
 * Carries one step of a running download to the host, as a whole-number percentage beside two
 * optional texts.
 */
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/json/JsonField.h"
#include "host/messages/PayloadLoadingGame.h"

namespace host {

// Type 14 "1": download progress (`Progress` is the fraction × 100, rounded down).
struct PayloadLoadingGameProgress : PayloadLoadingGame {
    std::string Message = "1";
    std::optional<std::string> DisplayMessage;  // null until set
    std::optional<std::string> GameName;        // null until set
    // Stored and written as given, so the sender does the scaling and rounding: a fraction of
    // 0.426 becomes 42, and 0.999 becomes 99, not 100.
    int32_t Progress = 0;

    static constexpr auto JsonFields() {
        return std::tuple{engine::json::Field("Message", &PayloadLoadingGameProgress::Message),
                          engine::json::Field("DisplayMessage", &PayloadLoadingGameProgress::DisplayMessage),
                          engine::json::Field("GameName", &PayloadLoadingGameProgress::GameName),
                          engine::json::Field("Progress", &PayloadLoadingGameProgress::Progress)};
    }
};

}  // namespace host
