#pragma once
#include <array>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "runner/data/DashvaleEnvironmentData.h"

namespace engine {
class Transform;
}

namespace runner {

class DashvaleLevelData;
class TrackSegment;
class TrackSegmentData;
class TrackSpawnerSource;

// The chain of track segments along the spawner's local z, pushed toward the player at the track
// speed: keeps a fixed number alive, draws each new segment's kind by the level's weights, forces
// a coin segment where the level-up marker passes, fills villain levels with the empty segment,
// replaces segments behind the player and offers lives near it. Segments come from the pool.
class TrackSegmentsSpawner : public engine::Component {
public:
    using Theme = DashvaleEnvironmentData::Theme;
    using Queue = std::deque<std::shared_ptr<TrackSegmentData>>;
    static constexpr int KindCount = 7;  // obstacles, coins, moving obstacles, speed lanes, combos, easy combos, power-ups

    // Scene values.
    // The run that owns the spawner: a component that is a TrackSpawnerSource.
    engine::Ref<engine::Component> _gameController;
    float _outOfBoundsPosZ = -50;
    float _refreshDespawnInterval = 0.1f;
    float _refreshLivesSpawnInterval = 0.1f;
    std::string _trackSegmentTemplate;  // template key of the segment
    int _totalSegments = 10;
    float _maxDistanceToPlayerToSpawnLives = 10;
    std::string _trackMarkerLevelUpTemplate, _trackMarkerHighScoreTemplate;
    engine::Ref<engine::Transform> _levelUpMarkerTransf, _highScoreMarkerTransf;

    void WhenCreated() override;
    void EachFrame() override;

    void Init(Theme theme, const DashvaleLevelData* firstLevelData, bool showTutorialTrack, bool hideHighScoreMarker);
    void ClearExistingSegments();
    void SpawnInitialSegments(const DashvaleLevelData* levelData, bool showTutorialTrack);
    void SetMoveSpeed(float speed);
    void SetMarkerLevelUpPositionData(const engine::Transform* player, float distance);
    void SetMarkerHighScorePositionData(const engine::Transform* player, float distance);
    void DisableHighScoreAndLevelUpMarkers();
    void DisableHighscoreMarkerWithDelay();
    float TrackLength() const;

    // A kind's integer weight: the single-precision product p * 100 truncated toward zero (0.57
    // gives 57); a negative product weighs 0.
    static int Weight(float probability);

    // Internals the run and tests read.
    void SetConfigValues(const DashvaleLevelData& levelData);
    void SpawnRandomSegments(int count);
    std::shared_ptr<TrackSegmentData> GetRandomTrackSegmentData();
    void RandomizeAllTrackSegments();
    void DespawnOutOfBoundsSegments();
    void SpawnLives();
    std::vector<TrackSegment*> Segments() const;
    const Queue& KindQueue(int kind) const { return _queues[static_cast<size_t>(kind)]; }
    float DistanceBetweenRows() const { return _distanceBetweenRows; }
    bool IsVillainTrack() const { return _isVillainTrack; }
    float MoveSpeed() const { return _moveSpeed; }

private:
    TrackSpawnerSource* Source() const;
    const std::vector<std::shared_ptr<TrackSegmentData>>* SourceList(int kind) const;
    void RandomizeTrackSegments(Queue& queue, const std::vector<std::shared_ptr<TrackSegmentData>>* source);
    void SpawnSegment(const std::shared_ptr<TrackSegmentData>& data);
    void SetSegmentVelocity(TrackSegment& segment) const;
    engine::Transform* CreateMarker(const std::string& key);
    engine::Routine HideHighScoreMarkerLater();

    bool _hideHighScoreMarker = false;
    float _moveSpeed = 0;
    float _refreshDespawnTime = 0, _refreshLivesSpawnTime = 0;
    std::vector<engine::Ref<TrackSegment>> _segmentsList;
    Theme _theme = Theme::AmazingAuntie;
    std::array<Queue, KindCount> _queues;
    float _distanceBetweenRows = 0;
    std::array<float, KindCount> _probabilities{};
    bool _isVillainTrack = false;
    double _lastLifeSpawnTime = 0;
    // Each guard's error is logged once: the draw's per level, the missing data's per run.
    bool _drawErrorLogged = false;
    bool _noDataLogged = false;
};

}  // namespace runner
