#pragma once
#include <string>
#include <tuple>

#include "engine/json/JsonField.h"

namespace backend {

// One step of the chapters' experience ladder; `level` is also its index in the ladder.
struct PayloadChapterLevels {
    int experienceRequired = 0;  // total experience at which this level starts
    int level = 0;
    std::string gameId;

    static constexpr auto JsonFields() {
        return std::tuple{
            engine::json::Field("experience_required", &PayloadChapterLevels::experienceRequired),
            engine::json::Field("level", &PayloadChapterLevels::level),
            engine::json::Field("game_id", &PayloadChapterLevels::gameId)};
    }
};

}  // namespace backend
