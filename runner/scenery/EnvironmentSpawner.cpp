/*
 * Lays scenery segments in a row, gives their rigidbodies the track speed and keeps the row going
 * by moving passed segments to its far end. Init builds the row and its total length, so it has to
 * precede both PlaceBehindPlayer, which uses that length, and SetMoveSpeed, which reaches just the
 * segments already listed. EachFrame then recycles at intervals while the speed is not zero.
 */
#include "runner/scenery/EnvironmentSpawner.h"

#include "engine/compat/Format.h"
#include "engine/core/Engine.h"
#include "engine/core/FindObjects.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "runner/data/DashvaleEnvironmentData.h"
#include "runner/player/DashvalePlayer.h"
#include "runner/scenery/EnvironmentSegment.h"

namespace runner {

// Speed, timer, total length and the segment list are left at their defaults.
EnvironmentSpawner::EnvironmentSpawner(const EnvironmentSpawner& other)
    : engine::Component(other),
      _environmentSegmentTemplate(other._environmentSegmentTemplate),
      _refreshDespawnInterval(other._refreshDespawnInterval) {}

void EnvironmentSpawner::PlaceBehindPlayer() {
    auto* player = engine::FindObjectOfType<DashvalePlayer>();
    if (!player) {
        engine::Debug::LogWarning("EnvironmentSpawner: no runner player in the scene; the scenery keeps its place");
        return;
    }
    engine::Transform* t = GetTransform();
    const engine::Vector3 local = t->InverseTransformPoint(player->GetTransform()->Position());
    engine::Vector3 p = t->LocalPosition();
    // A total length of 510 puts the scenery's start 102 behind the player's z; x and y stay as
    // they are.
    p.z = local.z - PlayerOffsetFraction * _totalLength;
    t->SetLocalPosition(p);
}

void EnvironmentSpawner::WhenCreated() { _transform = GetTransform(); }

void EnvironmentSpawner::Init(const DashvaleEnvironmentData& data) {
    if (!_transform) _transform = GetTransform();
    _totalLength = StartOffset;
    for (int i = 0; static_cast<float>(i) < data.TotalSegments; ++i) {
        engine::SceneObject* o = engine::InstantiateTemplate(_environmentSegmentTemplate, GetTransform());
        EnvironmentSegment* segment = o ? o->GetComponent<EnvironmentSegment>() : nullptr;
        if (!segment) {
            engine::Debug::LogError("EnvironmentSpawner: the segment template \"" + _environmentSegmentTemplate +
                                    "\" has no EnvironmentSegment; no scenery is laid");
            if (o) engine::Destroy(o);
            return;
        }
        // Must run before Length is read, because placing the first group changes it. With three
        // segments covering 90 each, they stand at 10, 100 and 190, and the total becomes 280.
        segment->Init(data);
        o->SetName(engine::compat::Format("environmentSegment-{0}", i));
        o->GetTransform()->SetLocalPosition(engine::Vector3(0, 0, _totalLength));
        // Follows the positioning because the detection window is measured from the segment's
        // current local z.
        segment->TriggerEnvironmentCollisions();
        _segmentsList.emplace_back(segment);
        _totalLength += segment->Length;
    }
}

void EnvironmentSpawner::SetMoveSpeed(float speed) {
    _moveSpeed = speed;
    // The segments' bodies move while the spawner itself stands still, so a segment's local z
    // tells how far it has come.
    const engine::Vector3 velocity = -GetTransform()->Forward() * speed;
    for (const auto& s : _segmentsList)
        if (EnvironmentSegment* segment = s.Get())
            if (engine::Rigidbody* body = segment->Body()) body->SetVelocity(velocity);
}

void EnvironmentSpawner::EachFrame() {
    if (_moveSpeed == 0) return;
    _refreshDespawnTime += engine::Engine::Current().DeltaTime();
    if (_refreshDespawnTime <= _refreshDespawnInterval) return;
    _refreshDespawnTime = 0;
    RecycleSegment();
}

void EnvironmentSpawner::RecycleSegment() {
    if (_segmentsList.empty()) return;
    for (size_t i = 0; i < _segmentsList.size(); ++i) {
        EnvironmentSegment* segment = _segmentsList[i].Get();
        // The list runs from nearest to farthest, so the first segment with a negative local z is
        // the one that passed first. Destroyed entries are skipped.
        if (!segment || segment->GetTransform()->LocalPosition().z >= 0) continue;
        EnvironmentSegment* last = _segmentsList.back().Get();
        if (!last) return;
        engine::Transform* lt = last->GetTransform();
        // A last segment at 178 with Length 90 puts the recycled one at 268, with no gap between
        // them.
        segment->GetTransform()->SetLocalPosition(lt->LocalPosition() + engine::Vector3(0, 0, last->Length));
        segment->TriggerEnvironmentCollisions();
        engine::Ref<EnvironmentSegment> moved = _segmentsList[i];
        // Moving the entry to the back keeps the list in order of distance, on which both the
        // search and the choice of the last segment depend.
        _segmentsList.erase(_segmentsList.begin() + static_cast<std::ptrdiff_t>(i));
        _segmentsList.push_back(moved);
        return;
    }
}

}  // namespace runner
