#pragma once
#include <optional>
#include <string>
#include <tuple>

#include "avatar/model/AvatarTandemoData.h"
#include "engine/json/JsonField.h"

namespace host {

// The argument of the host's NavigateTo command: which game type to open and, for the avatar
// game, which of its screens and whose collaboration video.
struct PayloadNavigateTo {
    struct AvatarScreen {
        static constexpr const char* AvatarCreator = "AvatarCreator";
        static constexpr const char* AvatarRecording = "AvatarRecorder";
    };

    std::string command;  // a GamesCollection::GameType name
    std::string avatarScreen;
    std::optional<avatar::AvatarTandemoData> tandemo;

    static constexpr auto JsonFields() {
        return std::tuple{engine::json::Field("command", &PayloadNavigateTo::command),
                          engine::json::Field("avatarScreen", &PayloadNavigateTo::avatarScreen),
                          engine::json::Field("tandemo", &PayloadNavigateTo::tandemo)};
    }
};

}  // namespace host
