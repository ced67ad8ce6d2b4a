#pragma once
#include <string>
#include <tuple>
#include <vector>

#include "engine/json/JsonField.h"

namespace runner {

// One level of the progression. The seven spawn probabilities are relative weights of the segment
// kinds drawn while the level applies.
class DashvaleLevelData {
public:
    int Difficulty = 1;  // kept for authors; nothing reads it
    float DistanceBetweenObstaclesMultiplier = 1;
    float ObstaclesSegmentsSpawnProbability = 1;
    float CoinsSegmentsSpawnProbability = 0.3f;
    float MovingObstaclesSegmentsSpawnProbability = 0.3f;
    float SpeedLanesSegmentsSpawnProbability = 0.3f;
    float CombosSegmentsSpawnProbability = 0.3f;
    float EasyCombosSegmentsSpawnProbability = 0.3f;
    float PowerupsSegmentsSpawnProbability = 0.1f;
    bool IsVillainLevel = false;
    // Template key of the villain (a DashvaleVillainBase) of a villain level.
    std::string VillainTemplate;

    static constexpr auto JsonFields() {
        using T = DashvaleLevelData;
        return std::tuple{
            engine::json::Field("Difficulty", &T::Difficulty),
            engine::json::Field("DistanceBetweenObstaclesMultiplier", &T::DistanceBetweenObstaclesMultiplier),
            engine::json::Field("ObstaclesSegmentsSpawnProbability", &T::ObstaclesSegmentsSpawnProbability),
            engine::json::Field("CoinsSegmentsSpawnProbability", &T::CoinsSegmentsSpawnProbability),
            engine::json::Field("MovingObstaclesSegmentsSpawnProbability",
                                &T::MovingObstaclesSegmentsSpawnProbability),
            engine::json::Field("SpeedLanesSegmentsSpawnProbability", &T::SpeedLanesSegmentsSpawnProbability),
            engine::json::Field("CombosSegmentsSpawnProbability", &T::CombosSegmentsSpawnProbability),
            engine::json::Field("EasyCombosSegmentsSpawnProbability", &T::EasyCombosSegmentsSpawnProbability),
            engine::json::Field("PowerupsSegmentsSpawnProbability", &T::PowerupsSegmentsSpawnProbability),
            engine::json::Field("IsVillainLevel", &T::IsVillainLevel),
            engine::json::Field("VillainTemplate", &T::VillainTemplate)};
    }
};

// A group of levels of equal length, ending in the levels-group screen.
class DashvaleLevelsGroupData {
public:
    std::vector<DashvaleLevelData> Levels;
    int DistancePerLevel = 200;
    float SpeedIncrementPerLevel = 0.01f;

    static constexpr auto JsonFields() {
        using T = DashvaleLevelsGroupData;
        return std::tuple{engine::json::Field("Levels", &T::Levels),
                          engine::json::Field("DistancePerLevel", &T::DistancePerLevel),
                          engine::json::Field("SpeedIncrementPerLevel", &T::SpeedIncrementPerLevel)};
    }
};

}  // namespace runner
