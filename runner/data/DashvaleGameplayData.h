#pragma once
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/json/JsonField.h"
#include "runner/data/DashvaleEnvironmentData.h"
#include "runner/data/DashvaleLevelData.h"
#include "runner/data/TrackSegmentData.h"
#include "runner/powerups/DashvaleDataSpendable.h"

namespace engine {
class AudioClip;
}

namespace runner {

// One theme's obstacle templates, which replace the segments' placeholder obstacles.
struct ThemeTrackObjects {
    DashvaleEnvironmentData::Theme Theme = DashvaleEnvironmentData::Theme::AmazingAuntie;
    std::vector<std::string> Templates;  // template keys of TrackObjects

    static constexpr auto JsonFields() {
        using T = ThemeTrackObjects;
        return std::tuple{engine::json::Field("Theme", &T::Theme), engine::json::Field("Templates", &T::Templates)};
    }
};

// The runner's tuning: segment lists, progression, power-ups, lives, the player's distances and
// speeds. The record names segment data, power-up data and clips by content key; `Resolve` sets
// the loaded assets in the lists the game reads.
class DashvaleGameplayData {
public:
    using SegmentList = std::vector<std::shared_ptr<TrackSegmentData>>;

    // Loaded assets (set by Resolve, or directly by code that builds the data).
    std::shared_ptr<TrackSegmentData> EmptyTrackSegment;
    std::shared_ptr<TrackSegmentData> TutorialTrackSegment;
    SegmentList ObstaclesTrackSegments;
    SegmentList CoinsTrackSegments;
    SegmentList MovingObstaclesTrackSegments;
    SegmentList SpeedLanesTrackSegments;
    SegmentList CombosTrackSegments;
    SegmentList EasyCombosTrackSegments;
    SegmentList PowerupsTrackSegments;
    std::vector<std::shared_ptr<DashvaleDataSpendable>> PowerupsData;
    std::shared_ptr<engine::AudioClip> CelebrationMusic;

    std::vector<ThemeTrackObjects> TrackObjects;
    std::vector<DashvaleLevelsGroupData> LevelsGroups;
    std::vector<std::string> Powerups;  // kept for authors; nothing reads it
    float MinIntervalBetweenPowerups = 10;  // kept for authors; nothing reads it
    std::string Life;  // template key of the extra-life pick-up
    float MinIntervalBetweenLives = 10;
    float PowerupsSpawnProbability = 0.1f;  // kept for authors; nothing reads it
    float LivesSpawnProbability = 0.25f;
    int MaxLives = 3;
    float CoinsSpawnProbability = 0.5f;
    float PlayerUpwardsJumpDistance = 5;
    float PlayerDownwardsJumpDistance = 4;
    float PlayerSlideDistance = 8;
    float PlayerStartRunSpeed = 8;
    float PlayerStartBoostSpeed = 16;
    float PlayerSpeedLaneSpeed = 25;
    float PlayerSpeedLaneDuration = 2;
    float DistanceBetweenObstacles = 8;
    int TotalLanes = 3;
    float LaneWidth = 1;

    // How Resolve finds an asset by key; a lookup that gives none leaves the entry out (logged).
    struct Lookups {
        std::function<std::shared_ptr<TrackSegmentData>(const std::string&)> segment;
        std::function<std::shared_ptr<DashvaleDataSpendable>(const std::string&)> powerup;
        std::function<std::shared_ptr<engine::AudioClip>(const std::string&)> clip;
    };
    // Fills the asset lists from the keys, in the keys' order. False when a key did not resolve.
    bool Resolve(const Lookups& lookups);

    // The first entry of PowerupsData of the type, or null.
    DashvaleDataSpendable* GetPowerupData(DashvaleDataSpendable::Type type) const;
    // The theme's obstacle templates, or null when the theme has none.
    const std::vector<std::string>* GetTrackObjects(DashvaleEnvironmentData::Theme theme) const;

    static constexpr auto JsonFields() {
        using T = DashvaleGameplayData;
        using engine::json::Field;
        return std::tuple_cat(
            std::tuple{Field("EmptyTrackSegment", &T::_emptyKey), Field("TutorialTrackSegment", &T::_tutorialKey),
                       Field("ObstaclesTrackSegments", &T::_obstaclesKeys),
                       Field("CoinsTrackSegments", &T::_coinsKeys),
                       Field("MovingObstaclesTrackSegments", &T::_movingKeys),
                       Field("SpeedLanesTrackSegments", &T::_speedLanesKeys),
                       Field("CombosTrackSegments", &T::_combosKeys),
                       Field("EasyCombosTrackSegments", &T::_easyCombosKeys),
                       Field("PowerupsTrackSegments", &T::_powerupsKeys)},
            std::tuple{Field("TrackObjects", &T::TrackObjects), Field("LevelsGroups", &T::LevelsGroups),
                       Field("Powerups", &T::Powerups), Field("PowerupsData", &T::_powerupsDataKeys),
                       Field("MinIntervalBetweenPowerups", &T::MinIntervalBetweenPowerups), Field("Life", &T::Life),
                       Field("MinIntervalBetweenLives", &T::MinIntervalBetweenLives),
                       Field("PowerupsSpawnProbability", &T::PowerupsSpawnProbability),
                       Field("LivesSpawnProbability", &T::LivesSpawnProbability), Field("MaxLives", &T::MaxLives),
                       Field("CoinsSpawnProbability", &T::CoinsSpawnProbability)},
            std::tuple{Field("PlayerUpwardsJumpDistance", &T::PlayerUpwardsJumpDistance),
                       Field("PlayerDownwardsJumpDistance", &T::PlayerDownwardsJumpDistance),
                       Field("PlayerSlideDistance", &T::PlayerSlideDistance),
                       Field("PlayerStartRunSpeed", &T::PlayerStartRunSpeed),
                       Field("PlayerStartBoostSpeed", &T::PlayerStartBoostSpeed),
                       Field("PlayerSpeedLaneSpeed", &T::PlayerSpeedLaneSpeed),
                       Field("PlayerSpeedLaneDuration", &T::PlayerSpeedLaneDuration),
                       Field("DistanceBetweenObstacles", &T::DistanceBetweenObstacles),
                       Field("TotalLanes", &T::TotalLanes), Field("LaneWidth", &T::LaneWidth),
                       Field("CelebrationMusic", &T::_celebrationKey)});
    }

private:
    // The content keys the record names the assets by.
    std::string _emptyKey, _tutorialKey, _celebrationKey;
    std::vector<std::string> _obstaclesKeys, _coinsKeys, _movingKeys, _speedLanesKeys, _combosKeys,
        _easyCombosKeys, _powerupsKeys, _powerupsDataKeys;
};

}  // namespace runner
