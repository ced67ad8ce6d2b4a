#pragma once
#include <string>
#include <tuple>

#include "engine/json/JsonField.h"

namespace backend {

// A monster of a game with the experience one kill earns.
struct MonsterDef {
    std::string id;
    std::string displayName;
    int experienceAwarded = 0;

    static constexpr auto JsonFields() {
        return std::tuple{engine::json::Field("id", &MonsterDef::id),
                          engine::json::Field("display_name", &MonsterDef::displayName),
                          engine::json::Field("experience_awarded", &MonsterDef::experienceAwarded)};
    }
};

}  // namespace backend
