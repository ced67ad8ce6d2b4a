#pragma once

namespace chapters {

// The GoldenCircle chapter's rules: 15 kills of the player's own win, ten demon attacks lose.
struct GoldenCircleConstants {
    static constexpr int HealthDeduct = 1;
    static constexpr int Health = 10;
    static constexpr int ScoreAdd = 1;
    static constexpr int ScoreWin = 15;
    static constexpr int MaxSimulatenousDemons = 5;
};

}  // namespace chapters
