/*
 * Turns a grid of template keys into pooled objects parented to the segment, and keeps refs to
 * them by row. Init clears the old content, spawns cell by cell at the column's x, then sets the z
 * of all rows in one pass and derives the length. SpawnLife adds to the same row map later, so
 * RowObjects and the next Init treat a life like any other object.
 */
#include "runner/track/TrackSegment.h"

#include "core/FloatExtensionMethods.h"
#include "core/ListExtension.h"
#include "core/SimplePool.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/services/Random.h"
#include "runner/data/DashvaleGameplayData.h"
#include "runner/data/TrackSegmentData.h"
#include "runner/track/RunnerPrefabs.h"
#include "runner/track/TrackObject.h"

namespace runner {

void TrackSegment::WhenCreated() {
    _rigidbody = GetComponent<engine::Rigidbody>();
}

engine::Vector3 TrackSegment::GetSpawnPos(int column) {
    switch (column) {
        case 0: return {1, 0, 0};
        case 2: return {-1, 0, 0};
        default: return {0, 0, 0};
    }
}

void TrackSegment::Init(std::shared_ptr<const DashvaleGameplayData> gameplayData,
                        std::shared_ptr<const TrackSegmentData> trackSegmentData, Theme theme,
                        float distanceBetweenRows) {
    _trackSegmentData = std::move(trackSegmentData);
    _gameplayData = std::move(gameplayData);
    _hasSpawnedLife = false;
    engine::Transform* self = GetTransform();
    // Objects taken meanwhile (a collected life now on another segment) are not ours to return.
    for (auto& [row, objects] : _trackObjects)
        for (auto& ref : objects)
            if (TrackObject* o = ref.Get(); o && o->GetTransform()->Parent() == self)
                core::SimplePool::Despawn(o->GetSceneObject());
    _trackObjects.clear();
    _length = 0;
    // Without data the segment stays empty with length 0; the old content has already been
    // returned.
    if (!_trackSegmentData || !_gameplayData) return;

    const TrackSegmentData& data = *_trackSegmentData;
    // Grid objects face against the segment's forward direction, unlike a life, which takes the
    // segment's own rotation.
    const engine::Quaternion facing = engine::Quaternion::LookRotation(-self->Forward(), engine::Vector3::Up());
    engine::Random& random = engine::Engine::Current().GetRandom();
    for (int r = 0; r < data.TotalRows; ++r) {
        // Creates the row's entry even if no cell spawns anything. The reference stays valid while
        // the map grows, as std::map does not move its nodes.
        auto& row = _trackObjects[r];
        const std::vector<std::string> cells = data.GetTrackObjectsFromRow(r);
        for (int c = 0; c < static_cast<int>(cells.size()); ++c) {
            engine::SceneObject* prefab = RunnerPrefabs::Get(cells[static_cast<size_t>(c)]);
            if (!prefab) continue;
            const TrackObject* placeholder = prefab->GetComponent<TrackObject>();
            if (!placeholder) {
                engine::Debug::LogError("TrackSegment: template " + prefab->Name() + " has no TrackObject");
                continue;
            }
            // The random number is drawn just for coins of a segment that asks for it. With a
            // probability of 0.7, a draw of 0.8 leaves the cell empty.
            if (placeholder->Type == TrackObject::TrackObjectType::Coin && data.SpawnCoinsRandomly &&
                random.Value() > _gameplayData->CoinsSpawnProbability)
                continue;
            engine::SceneObject* spawn = prefab;
            // Obstacles are placeholders for a themed one of the same footprint; with no match the
            // placeholder itself is spawned.
            if (placeholder->Type == TrackObject::TrackObjectType::Obstacle)
                if (engine::SceneObject* themed = GetTrackObjectTemplateThatMatchesPlaceholder(theme, *placeholder))
                    spawn = themed;
            // Everything is spawned at the segment's local z 0 here; the row offset follows once
            // all rows are filled.
            if (TrackObject* o = SpawnTrackObject(spawn, self->TransformPoint(GetSpawnPos(c)), facing))
                row.emplace_back(o);
        }
    }
    PositionTrackObjectsOnRows(distanceBetweenRows);
    // Counts one spacing per row: 10 rows 3 apart give 30, with the last row at 27, so a segment
    // placed at the end keeps the spacing across the joint.
    _length = static_cast<float>(data.TotalRows) * distanceBetweenRows;
}

void TrackSegment::PositionTrackObjectsOnRows(float distanceBetweenRows) {
    for (auto& [row, objects] : _trackObjects)
        for (auto& ref : objects) {
            TrackObject* o = ref.Get();
            if (!o) continue;
            engine::Transform* t = o->GetTransform();
            engine::Vector3 p = t->LocalPosition();
            // Row 4 at a spacing of 2.5 lands at local z 10; x and y keep their values.
            p.z = static_cast<float>(row) * distanceBetweenRows;
            t->SetLocalPosition(p);
        }
}

engine::SceneObject* TrackSegment::GetTrackObjectTemplateThatMatchesPlaceholder(Theme theme,
                                                                                const TrackObject& placeholder) const {
    if (placeholder.Type == TrackObject::TrackObjectType::Tutorial || !_gameplayData) return nullptr;
    const std::vector<std::string>* list = _gameplayData->GetTrackObjects(theme);
    if (!list) return nullptr;
    std::vector<engine::SceneObject*> candidates;
    for (const std::string& key : *list) {
        engine::SceneObject* prefab = RunnerPrefabs::Get(key);
        const TrackObject* t = prefab ? prefab->GetComponent<TrackObject>() : nullptr;
        // The box size is compared as well as the grid, because the same cells can describe
        // different shapes: {1, 1} fits both 1 x 2 and 2 x 1. A key listed twice enters the draw
        // twice.
        if (t && t->OccupationGrid == placeholder.OccupationGrid && t->TotalRows == placeholder.TotalRows &&
            t->TotalColumns == placeholder.TotalColumns)
            candidates.push_back(prefab);
    }
    if (candidates.empty()) return nullptr;
    return core::ListExtension::Random(candidates);
}

TrackObject* TrackSegment::SpawnTrackObject(engine::SceneObject* prefab, const engine::Vector3& position,
                                            const engine::Quaternion& rotation) {
    engine::SceneObject* o = core::SimplePool::Spawn(prefab, position, rotation);
    if (!o) return nullptr;
    // The parent link is what Init later checks to decide whether the object is still this
    // segment's to return.
    o->GetTransform()->SetParent(GetTransform(), true);
    return o->GetComponent<TrackObject>();
}

bool TrackSegment::SpawnLife(int currentPlayerLives, float distanceBetweenRows) {
    // Set before any check, so a failed roll or a full grid also uses up the chance until the next
    // Init.
    _hasSpawnedLife = true;
    if (!_gameplayData || !_trackSegmentData) return false;
    // Three lives map to a chance of 0 and one life to the full LivesSpawnProbability, so two
    // lives give half of it.
    const float chance = core::FloatExtensionMethods::Remap(static_cast<float>(currentPlayerLives), 3, 1, 0,
                                                            _gameplayData->LivesSpawnProbability);
    if (engine::Engine::Current().GetRandom().Value() > chance) return false;
    const auto [row, column] = _trackSegmentData->GetRandomEmptyArea();
    // Row -1 means that no empty area was found.
    if (row == -1) return false;
    engine::SceneObject* prefab = RunnerPrefabs::Get(_gameplayData->Life);
    if (!prefab) return false;
    engine::Vector3 local = GetSpawnPos(column);
    local.z = static_cast<float>(row) * distanceBetweenRows;
    engine::Transform* self = GetTransform();
    TrackObject* life = SpawnTrackObject(prefab, self->TransformPoint(local), self->Rotation());
    if (!life) return false;
    _trackObjects[row].emplace_back(life);
    return true;
}

std::vector<TrackObject*> TrackSegment::RowObjects(int row) const {
    std::vector<TrackObject*> out;
    // find rather than [], so that asking for an unknown row does not add it.
    auto it = _trackObjects.find(row);
    if (it == _trackObjects.end()) return out;
    for (const auto& ref : it->second)
        if (TrackObject* o = ref.Get()) out.push_back(o);
    return out;
}

}  // namespace runner
