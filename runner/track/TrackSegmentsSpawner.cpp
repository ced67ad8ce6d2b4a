/*
 * Keeps a row of pooled track segments moving against the spawner's forward direction and replaces
 * those that have passed out of bounds. Init fills the shuffled queues, clears the old track and
 * lays the first segments; from then on EachFrame runs two timers, one for replacing segments and
 * one for placing lives. Level data reaches the code through a TrackSpawnerSource and is turned by
 * SetConfigValues into row spacing and weights, which must be set before segments are drawn.
 * _segmentsList is in track order, and its back is where the next segment is attached.
 */
#include "runner/track/TrackSegmentsSpawner.h"

#include <algorithm>

#include "core/ListExtension.h"
#include "core/SimplePool.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "runner/data/DashvaleGameplayData.h"
#include "runner/data/DashvaleLevelData.h"
#include "runner/data/TrackSegmentData.h"
#include "runner/track/RunnerPrefabs.h"
#include "runner/track/TrackSegment.h"
#include "runner/track/TrackSpawnerSource.h"
#include "runner/track/WeightedPick.h"

namespace runner {

// Null when the controller is gone or does not implement the interface. The callers here check for
// that and go on without its data.
TrackSpawnerSource* TrackSegmentsSpawner::Source() const {
    engine::Component* c = _gameController.Get();
    return c ? dynamic_cast<TrackSpawnerSource*>(c) : nullptr;
}

engine::Transform* TrackSegmentsSpawner::CreateMarker(const std::string& key) {
    if (key.empty()) return nullptr;
    // Markers are children of the spawner, not of a segment, so returning a segment to its pool
    // leaves them alone.
    engine::SceneObject* marker = engine::Engine::Current().GetTemplates().Instantiate(key, GetTransform());
    return marker ? marker->GetTransform() : nullptr;
}

void TrackSegmentsSpawner::WhenCreated() {
    if (!_levelUpMarkerTransf) _levelUpMarkerTransf = CreateMarker(_trackMarkerLevelUpTemplate);
    if (!_highScoreMarkerTransf) _highScoreMarkerTransf = CreateMarker(_trackMarkerHighScoreTemplate);
}

// The kind number is also the index into _queues and _probabilities, so the order of these cases
// must match the order of the weights in SetConfigValues.
const std::vector<std::shared_ptr<TrackSegmentData>>* TrackSegmentsSpawner::SourceList(int kind) const {
    TrackSpawnerSource* source = Source();
    std::shared_ptr<const DashvaleGameplayData> g = source ? source->GetGameplayDataShared() : nullptr;
    if (!g) return nullptr;
    // The data outlives the call: the run holds it.
    switch (kind) {
        case 0: return &g->ObstaclesTrackSegments;
        case 1: return &g->CoinsTrackSegments;
        case 2: return &g->MovingObstaclesTrackSegments;
        case 3: return &g->SpeedLanesTrackSegments;
        case 4: return &g->CombosTrackSegments;
        case 5: return &g->EasyCombosTrackSegments;
        case 6: return &g->PowerupsTrackSegments;
        default: return nullptr;
    }
}

void TrackSegmentsSpawner::Init(Theme theme, const DashvaleLevelData* firstLevelData, bool showTutorialTrack,
                                bool hideHighScoreMarker) {
    _theme = theme;
    _noDataLogged = false;
    // Fills just the queues that are empty; one partly used by an earlier run carries on where it
    // stopped.
    RandomizeAllTrackSegments();
    // Must come before spawning, or the first new segment would be attached behind the old track.
    ClearExistingSegments();
    SpawnInitialSegments(firstLevelData, showTutorialTrack);
    _hideHighScoreMarker = hideHighScoreMarker;
}

void TrackSegmentsSpawner::RandomizeTrackSegments(Queue& queue,
                                                  const std::vector<std::shared_ptr<TrackSegmentData>>* source) {
    // Refilling waits until the queue has run out, so each entry of the list is dealt once before
    // one comes round again.
    if (!queue.empty() || !source) return;
    engine::Random& random = engine::Engine::Current().GetRandom();
    std::vector<std::pair<float, std::shared_ptr<TrackSegmentData>>> keyed;
    for (const auto& entry : *source) keyed.emplace_back(random.Value(), entry);
    // Sorting by random keys is the shuffle: keys 0.7, 0.1, 0.4 for A, B, C give B, C, A. The
    // comparison looks at the key alone, so the pointers play no part in the order.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [key, entry] : keyed) queue.push_back(std::move(entry));
}

void TrackSegmentsSpawner::RandomizeAllTrackSegments() {
    for (int kind = 0; kind < KindCount; ++kind) RandomizeTrackSegments(_queues[static_cast<size_t>(kind)], SourceList(kind));
}

void TrackSegmentsSpawner::ClearExistingSegments() {
    for (auto& ref : _segmentsList)
        if (TrackSegment* s = ref.Get()) core::SimplePool::Despawn(s->GetSceneObject());
    _segmentsList.clear();
}

void TrackSegmentsSpawner::SpawnInitialSegments(const DashvaleLevelData* levelData, bool showTutorialTrack) {
    TrackSpawnerSource* source = Source();
    if (!levelData && source) levelData = source->GetLevelDataForTrackSpawner();
    if (levelData) SetConfigValues(*levelData);
    std::shared_ptr<const DashvaleGameplayData> g = source ? source->GetGameplayDataShared() : nullptr;
    if (showTutorialTrack && g && g->TutorialTrackSegment) {
        SpawnSegment(g->TutorialTrackSegment);
        // The tutorial segment counts towards the total: with _totalSegments at 6, five random
        // ones follow it.
        SpawnRandomSegments(_totalSegments - 1);
    } else {
        SpawnRandomSegments(_totalSegments);
    }
}

void TrackSegmentsSpawner::SetConfigValues(const DashvaleLevelData& level) {
    TrackSpawnerSource* source = Source();
    std::shared_ptr<const DashvaleGameplayData> g = source ? source->GetGameplayDataShared() : nullptr;
    // A base distance of 4 and a multiplier of 1.5 give rows 6 apart. Without gameplay data the
    // spacing is 0. Segments already built keep their length.
    _distanceBetweenRows = (g ? g->DistanceBetweenObstacles : 0) * level.DistanceBetweenObstaclesMultiplier;
    _probabilities = {level.ObstaclesSegmentsSpawnProbability,     level.CoinsSegmentsSpawnProbability,
                      level.MovingObstaclesSegmentsSpawnProbability, level.SpeedLanesSegmentsSpawnProbability,
                      level.CombosSegmentsSpawnProbability,        level.EasyCombosSegmentsSpawnProbability,
                      level.PowerupsSegmentsSpawnProbability};
    _isVillainTrack = level.IsVillainLevel;
    // New weights may fail in a new way, so the draw error may be logged again.
    _drawErrorLogged = false;
}

void TrackSegmentsSpawner::SpawnRandomSegments(int count) {
    TrackSpawnerSource* source = Source();
    std::shared_ptr<const DashvaleGameplayData> g = source ? source->GetGameplayDataShared() : nullptr;
    for (int i = 0; i < count; ++i) {
        std::shared_ptr<TrackSegmentData> data;
        if (_isVillainTrack) {
            data = g ? g->EmptyTrackSegment : nullptr;
        } else {
            data = GetRandomTrackSegmentData();
            // A segment that would hold the level-up marker is swapped for a random coin segment.
            // The drawn data has already left its queue by then and is not put back.
            engine::Transform* marker = _levelUpMarkerTransf.Get();
            TrackSegment* last = _segmentsList.empty() ? nullptr : _segmentsList.back().Get();
            if (data && last && marker && marker->GetSceneObject()->ActiveSelf() && g &&
                !g->CoinsTrackSegments.empty()) {
                const float lastZ = last->GetTransform()->Position().z;
                const float markerZ = marker->Position().z;
                // The span runs from the start of the last segment to the end of the new one. With
                // the last at z 20 and length 30, and 10 new rows 3 apart, it ends at 80, so a
                // marker at 65 brings coins.
                if (lastZ < markerZ &&
                    markerZ < lastZ + last->Length() + _distanceBetweenRows * static_cast<float>(data->TotalRows))
                    data = core::ListExtension::Random(g->CoinsTrackSegments);
            }
        }
        SpawnSegment(data);
    }
}

// Whole hundredths, rounded down: 0.125 becomes 12 and 0.004 becomes 0, so such a kind is not
// drawn. Negative values also give 0.
int TrackSegmentsSpawner::Weight(float probability) {
    const float product = probability * 100.0f;
    return product > 0 ? static_cast<int>(product) : 0;
}

std::shared_ptr<TrackSegmentData> TrackSegmentsSpawner::GetRandomTrackSegmentData() {
    TrackSpawnerSource* source = Source();
    std::shared_ptr<const DashvaleGameplayData> g = source ? source->GetGameplayDataShared() : nullptr;
    // Logs once until SetConfigValues clears the flag. The result may be null without gameplay
    // data, which SpawnSegment handles.
    auto fallback = [&](const char* why) {
        if (!_drawErrorLogged)
            engine::Debug::LogError(std::string("TrackSegmentsSpawner: ") + why + "; using the empty segment");
        _drawErrorLogged = true;
        return g ? g->EmptyTrackSegment : nullptr;
    };
    std::vector<std::pair<int, int>> weighted;
    bool anySource = false;
    for (int kind = 0; kind < KindCount; ++kind) {
        const int weight = Weight(_probabilities[static_cast<size_t>(kind)]);
        weighted.emplace_back(kind, weight);
        const auto* list = SourceList(kind);
        // At least one kind must have both a weight and entries; without this check the loop below
        // could redraw forever.
        if (weight > 0 && list && !list->empty()) anySource = true;
    }
    if (TotalWeight(weighted) <= 0) return fallback("the level's segment weights are all 0");
    if (!anySource) return fallback("every weighted kind of segment has an empty list");
    engine::Random& random = engine::Engine::Current().GetRandom();
    while (true) {
        // Dereferencing the pick relies on the total weight being above 0, as checked above.
        const int kind = *PickRandomListWeighted(weighted, random);
        Queue& queue = _queues[static_cast<size_t>(kind)];
        if (queue.empty()) {
            // Refills and then draws the kind afresh. A weighted kind whose list is empty stays
            // empty, so its share of the draws goes to the others.
            RandomizeAllTrackSegments();
            continue;
        }
        std::shared_ptr<TrackSegmentData> data = queue.front();
        queue.pop_front();
        return data;
    }
}

void TrackSegmentsSpawner::SpawnSegment(const std::shared_ptr<TrackSegmentData>& data) {
    if (!data) {
        if (!_noDataLogged) engine::Debug::LogError("TrackSegmentsSpawner: no segment data; nothing spawned");
        _noDataLogged = true;
        return;
    }
    engine::SceneObject* prefab = RunnerPrefabs::Get(_trackSegmentTemplate);
    if (!prefab) return;
    engine::Transform* self = GetTransform();
    engine::SceneObject* o = core::SimplePool::Spawn(prefab, self->Position(), self->Rotation());
    if (!o) return;
    TrackSegment* segment = o->GetComponent<TrackSegment>();
    if (!segment) {
        engine::Debug::LogError("TrackSegmentsSpawner: the segment template has no TrackSegment");
        // Hands the object back to the pool, since nothing would track it otherwise.
        core::SimplePool::Despawn(o);
        return;
    }
    o->GetTransform()->SetParent(self, true);
    TrackSegment* last = _segmentsList.empty() ? nullptr : _segmentsList.back().Get();
    // The first segment starts at the spawner's origin, and a later one where the last ends: local
    // z 40 and length 30 put the new one at 70.
    engine::Vector3 local(0, 0, 0);
    if (last) {
        local = last->GetTransform()->LocalPosition();
        local.z += last->Length();
    }
    o->GetTransform()->SetLocalPosition(local);
    TrackSpawnerSource* source = Source();
    segment->Init(source ? source->GetGameplayDataShared() : nullptr, data, _theme, _distanceBetweenRows);
    o->SetName(data->Name());
    // A segment that joins a moving track needs the current speed at once, as SetMoveSpeed reaches
    // just those already listed.
    SetSegmentVelocity(*segment);
    _segmentsList.emplace_back(segment);
}

void TrackSegmentsSpawner::SetSegmentVelocity(TrackSegment& segment) const {
    if (engine::Rigidbody* body = segment.Body()) body->SetVelocity(-GetTransform()->Forward() * _moveSpeed);
}

void TrackSegmentsSpawner::SetMoveSpeed(float speed) {
    // Stored as well as applied, so segments spawned later pick it up.
    _moveSpeed = speed;
    for (auto& ref : _segmentsList)
        if (TrackSegment* s = ref.Get()) SetSegmentVelocity(*s);
}

float TrackSegmentsSpawner::TrackLength() const {
    float total = 0;
    for (const auto& ref : _segmentsList)
        if (const TrackSegment* s = ref.Get()) total += s->Length();
    return total;
}

std::vector<TrackSegment*> TrackSegmentsSpawner::Segments() const {
    std::vector<TrackSegment*> out;
    for (const auto& ref : _segmentsList)
        if (TrackSegment* s = ref.Get()) out.push_back(s);
    return out;
}

void TrackSegmentsSpawner::EachFrame() {
    // A standing track stops both timers too, so nothing is replaced and no life appears.
    if (_moveSpeed == 0) return;
    const float delta = engine::Engine::Current().DeltaTime();
    _refreshDespawnTime += delta;
    if (_refreshDespawnTime > _refreshDespawnInterval) {
        _refreshDespawnTime = 0;
        DespawnOutOfBoundsSegments();
    }
    _refreshLivesSpawnTime += delta;
    // On a villain track the timer keeps growing without a reset, so lives may be tried as soon as
    // a normal level is back.
    if (_refreshLivesSpawnTime > _refreshLivesSpawnInterval && !_isVillainTrack) {
        _refreshLivesSpawnTime = 0;
        SpawnLives();
    }
}

void TrackSegmentsSpawner::DespawnOutOfBoundsSegments() {
    // Tests the far end, not the start: with a bound of -10, a segment of length 30 goes once its
    // local z is below -40.
    for (auto& ref : _segmentsList)
        if (TrackSegment* s = ref.Get(); s && s->GetTransform()->LocalPosition().z + s->Length() < _outOfBoundsPosZ)
            core::SimplePool::Despawn(s->GetSceneObject());
    const size_t before = _segmentsList.size();
    std::erase_if(_segmentsList, [](const engine::Ref<TrackSegment>& ref) {
        const TrackSegment* s = ref.Get();
        // Inactive marks the segments just despawned; refs to destroyed ones go as well and count
        // towards the replacements.
        return !s || !s->GetSceneObject()->ActiveSelf();
    });
    const int removed = static_cast<int>(before - _segmentsList.size());
    if (removed <= 0) return;
    // Read the level again before spawning, so the replacements follow the current level. Without
    // one the previous values stay.
    if (TrackSpawnerSource* source = Source())
        if (const DashvaleLevelData* level = source->GetLevelDataForTrackSpawner()) SetConfigValues(*level);
    SpawnRandomSegments(removed);
}

void TrackSegmentsSpawner::SpawnLives() {
    TrackSpawnerSource* source = Source();
    std::shared_ptr<const DashvaleGameplayData> g = source ? source->GetGameplayDataShared() : nullptr;
    if (!g) return;
    const double now = engine::Engine::Current().GameTime();
    for (auto& ref : _segmentsList) {
        TrackSegment* s = ref.Get();
        if (!s || s->HasSpawnedLife() || source->GetDistanceToPlayer(s->GetTransform()) >= _maxDistanceToPlayerToSpawnLives)
            continue;
        // The interval is tested first because SpawnLife uses up the segment's chance even when it
        // fails. After a success the difference is 0, so an interval of 0 or more blocks the
        // remaining segments in this pass.
        if (now - _lastLifeSpawnTime > g->MinIntervalBetweenLives &&
            s->SpawnLife(source->GetLives(), _distanceBetweenRows))
            _lastLifeSpawnTime = now;
    }
}

void TrackSegmentsSpawner::SetMarkerLevelUpPositionData(const engine::Transform* player, float distance) {
    engine::Transform* marker = _levelUpMarkerTransf.Get();
    if (!marker || !player) return;
    // Measured from the player along the track: player z 50, forward +z and distance 100 put the
    // marker at z 150. Its height is kept.
    marker->SetPosition(engine::Vector3(0, marker->Position().y, player->Position().z) +
                        GetTransform()->Forward() * distance);
    engine::Vector3 local = marker->LocalPosition();
    // Centres the marker on the track whatever sideways offset the world position gave it.
    local.x = 0;
    marker->SetLocalPosition(local);
    if (!marker->GetSceneObject()->ActiveSelf()) marker->GetSceneObject()->SetActive(true);
}

void TrackSegmentsSpawner::SetMarkerHighScorePositionData(const engine::Transform* player, float distance) {
    engine::Transform* marker = _highScoreMarkerTransf.Get();
    if (!marker || !player) return;
    const engine::Vector3 toPlayer = player->Position() - marker->Position();
    // A zero vector has no direction to look along, so the old rotation stays.
    if (toPlayer.SqrMagnitude() > 0) marker->SetRotation(engine::Quaternion::LookRotation(toPlayer));
    const engine::Vector3 p = player->Position();
    marker->SetPosition(engine::Vector3(p.x, marker->Position().y, p.z) + GetTransform()->Forward() * distance);
    // The flag just prevents switching on; a hidden marker is still moved, and a visible one is
    // not switched off here.
    if (!marker->GetSceneObject()->ActiveSelf() && !_hideHighScoreMarker) marker->GetSceneObject()->SetActive(true);
}

void TrackSegmentsSpawner::DisableHighScoreAndLevelUpMarkers() {
    if (engine::Transform* m = _levelUpMarkerTransf.Get()) m->GetSceneObject()->SetActive(false);
    if (engine::Transform* m = _highScoreMarkerTransf.Get()) m->GetSceneObject()->SetActive(false);
}

void TrackSegmentsSpawner::DisableHighscoreMarkerWithDelay() { StartRoutine(HideHighScoreMarkerLater()); }

engine::Routine TrackSegmentsSpawner::HideHighScoreMarkerLater() {
    co_await engine::WaitForSeconds{2};
    // Looked up after the wait, because the marker may have been destroyed in those two seconds.
    if (engine::Transform* m = _highScoreMarkerTransf.Get()) m->GetSceneObject()->SetActive(false);
}

}  // namespace runner
