#pragma once
#include "chapters/core/HealthDeduct.h"
#include "chapters/goldencircle/GoldenCircleConstants.h"

namespace chapters {

// The Kingdom chapter plays by the GoldenCircle numbers.
struct KingdomConstants {
    static constexpr int HealthDeduct = chapters::HealthDeduct;
    static constexpr int Health = GoldenCircleConstants::Health;
    static constexpr int ScoreAdd = GoldenCircleConstants::ScoreAdd;
    static constexpr int ScoreWin = GoldenCircleConstants::ScoreWin;
    static constexpr int MaxSimulatenousDemons = GoldenCircleConstants::MaxSimulatenousDemons;
};

}  // namespace chapters
