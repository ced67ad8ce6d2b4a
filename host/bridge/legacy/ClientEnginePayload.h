#pragma once
#include <string>
#include <tuple>

#include "engine/json/JsonField.h"

namespace host {

// The argument of the legacy Spawn command.
struct ClientEnginePayload {
    std::string id;
    std::string command;  // a game type name
    bool isNetworkExperience = false;

    static constexpr auto JsonFields() {
        return std::tuple{
            engine::json::Field("id", &ClientEnginePayload::id),
            engine::json::Field("command", &ClientEnginePayload::command),
            engine::json::Field("isNetworkExperience", &ClientEnginePayload::isNetworkExperience)};
    }
};

}  // namespace host
