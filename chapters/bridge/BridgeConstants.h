/*
 * Holds the compile-time numbers of the chapter's rules: a dropped rock scores one point towards
 * the 11 that win, and a killed soldier costs one of 10 health.
 */
#pragma once

namespace chapters {

// The Bridge chapter's fixed values.
struct BridgeConstants {
    static constexpr int CountdownTime = 3;
    static constexpr int HealthDeduct = 1;
    static constexpr int Health = 10;
    static constexpr int ScoreAdd = 1;
    static constexpr int ScoreWin = 11;
    static constexpr int MaxSimulatenousDemons = 8;
    static constexpr float MinDemonCirclingHeight = 3.5f;
    static constexpr float MaxDemonCirclingHeight = 4.5f;
    static constexpr float MaxFireballDistance = 50;
    static constexpr float BridgeRockLength = 4;
};

}  // namespace chapters
