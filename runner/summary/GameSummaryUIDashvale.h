#pragma once

namespace runner {

// The post-game screens of the runner.
struct GameSummaryUIDashvale {
    // The summary of one finished run.
    struct GameSummaryParameters {
        int PointsCollected = 0;
        int PointsRequiredForOneCoin = 100;
        int LevelReached = 0;
        int MetersRun = 0;
        bool WasHighScore = false;
        bool DidQuitWithBackButton = false;
    };
};

}  // namespace runner
