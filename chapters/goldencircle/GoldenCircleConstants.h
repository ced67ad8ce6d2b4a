#pragma once

namespace chapters {

// The GoldenCircle chapter's rules: 15 kills of the player's own win, ten demon attacks lose.
struct GoldenCircleConstants {
    static constexpr int HealthDeduct = 1;
    static constexpr int Health = 10;
    static constexpr int ScoreAdd = 1;
    static constexpr int ScoreWin = 15;
    static constexpr int MaxSimulatenousDemons = 5;
    // The chapter's id and the key of its chapter object's template.
    static constexpr const char* Id = "09a13c2e-7f84-45aa-8682-6ce2e093d075";
    static constexpr const char* TemplateKey = "GoldenCircleChapter";
};

}  // namespace chapters
