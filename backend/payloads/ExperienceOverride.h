#pragma once
#include <optional>
#include <string>
#include <tuple>

#include "engine/json/JsonField.h"

namespace backend {

// The body of the level override: a level (from 0) and how much of it is gathered, in percent.
struct ExperienceOverride {
    int Level = 0;
    float Progress = 0;
    std::optional<std::string> CollectibldId;  // the chapter

    static constexpr auto JsonFields() {
        return std::tuple{engine::json::Field("level", &ExperienceOverride::Level),
                          engine::json::Field("progress", &ExperienceOverride::Progress),
                          engine::json::Field("collectible_id", &ExperienceOverride::CollectibldId)};
    }
};

}  // namespace backend
