/*
 * Gives the Kingdom chapter its own id and template key while its rule numbers alias
 * GoldenCircle's, so changing those there changes both chapters.
 */
#pragma once
#include "chapters/core/HealthDeduct.h"
#include "chapters/goldencircle/GoldenCircleConstants.h"

namespace chapters {

// The Kingdom chapter plays by the GoldenCircle numbers.
struct KingdomConstants {
    // The qualifier is needed: a bare HealthDeduct would name the member being declared.
    static constexpr int HealthDeduct = chapters::HealthDeduct;
    static constexpr int Health = GoldenCircleConstants::Health;
    static constexpr int ScoreAdd = GoldenCircleConstants::ScoreAdd;
    static constexpr int ScoreWin = GoldenCircleConstants::ScoreWin;
    static constexpr int MaxSimulatenousDemons = GoldenCircleConstants::MaxSimulatenousDemons;
    static constexpr const char* Id = "e249fc6c-d1c4-4c76-bc7c-b9a56d1021bd";
    static constexpr const char* TemplateKey = "KingdomChapter";
};

}  // namespace chapters
