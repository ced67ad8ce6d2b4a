#pragma once
#include "location/core/SpawnData.h"

namespace location {

// A spawned demon's placement, with its lane and speed.
struct DemonSpawnData : SpawnData {
    int laneIndex = 0;
    float moveSpeed = 0;
};

}  // namespace location
