#pragma once

namespace location {

// How a spawning manager spawns: how many objects it pools, how many it spawns per cycle (from
// the minimum up to, not including, the maximum, unless both are equal), the seconds between
// cycles (both ends included), and the ranges of heights and speeds the chapter managers draw.
struct SpawnOptions {
    int MaxPooledCount = 25;
    int MinSpawnCount = 1;
    int MaxSpawnCount = 3;
    float MinSpawnInterval = 2.5f;
    float MaxSpawnInterval = 7.5f;
    float MinSpawnHeight = 0.25f;
    float MaxSpawnHeight = 1;
    float MinMoveSpeed = 0.75f;
    float MaxMoveSpeed = 1.5f;
};

}  // namespace location
