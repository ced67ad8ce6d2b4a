/*
 * Fills a stretch of scenery by stepping along local z with random gaps, and later opens limited
 * windows in which its tagged pieces can be detected. Init comes first: it finds the rigidbody,
 * places the groups and settles Length, by which segments are laid end to end. Placement also
 * collects the tagged pieces' colliders, the list that each detection window switches on and off.
 */
#include "runner/scenery/EnvironmentSegment.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/services/Random.h"

namespace runner {

namespace {
engine::Random& Rng() { return engine::Engine::Current().GetRandom(); }
float Draw(const FloatRange& r) { return Rng().Range(r.Min, r.Max); }
// Needs a non-empty list, since an empty one has no valid index; PlaceGroup tests the group's
// lists before each call.
const std::string& Pick(const std::vector<std::string>& keys) {
    return keys[static_cast<size_t>(Rng().Range(0, static_cast<int>(keys.size())))];
}
}  // namespace

// The routine handle is left out, so a trigger on the copy does not stop the original's detection
// window.
EnvironmentSegment::EnvironmentSegment(const EnvironmentSegment& other)
    : engine::Component(other),
      Length(other.Length),
      _rigidbody(other._rigidbody),
      _detectionColliders(other._detectionColliders) {}

void EnvironmentSegment::Init(const DashvaleEnvironmentData& data) {
    _rigidbody = GetSceneObject()->GetComponent<engine::Rigidbody>();
    Length = data.SegmentLength;
    bool first = true;
    for (const auto& group : data.AssetsGroups) {
        const float covered = PlaceGroup(group, false);
        // The first group sets the real length. With SegmentLength 100 and a constant gap of 10 it
        // places pieces at 0 to 80 and returns 90; its mirrored pass and the later groups then
        // fill 90, not 100.
        if (first) Length = covered;
        first = false;
        if (group.Mirror) PlaceGroup(group, true);
    }
}

float EnvironmentSegment::PlaceGroup(const DashvaleEnvironmentData::ThemeAssetsGroup& group, bool mirrored) {
    if (!group.HasTemplates()) return 0;
    const FloatRange& gaps = group.DistanceBetweenTemplates;
    // A gap that can be 0 would never reach the end of the segment.
    if (std::min(gaps.Min, gaps.Max) <= 0) {
        engine::Debug::LogError("EnvironmentSegment: a scenery group whose smallest gap is 0 or less places nothing");
        return 0;
    }
    const float maxGap = std::max(gaps.Min, gaps.Max);
    engine::Transform* self = GetTransform();
    float s = 0;
    // Testing with the largest gap keeps s below Length whatever gap is drawn.
    while (Length > s + maxGap) {
        engine::SceneObject* piece = engine::InstantiateTemplate(Pick(group.Templates), self);
        // Drawn in a fixed order whether or not the piece exists, so a missing template only
        // leaves a gap.
        const float x = Draw(group.TemplatePositionX);
        const float y = Draw(group.TemplatePositionY);
        const float g = Draw(gaps);
        if (piece) {
            engine::Transform* t = piece->GetTransform();
            if (piece->CompareTag(DetectionTag))
                if (auto* collider = piece->GetComponent<engine::Collider>()) _detectionColliders.emplace_back(collider);
            t->SetLocalPosition(engine::Vector3(x, y, s));
            if (group.HasChildTemplates() && Rng().Value() < group.ChildTemplateProbability) {
                engine::SceneObject* child = engine::InstantiateTemplate(Pick(group.ChildTemplates), t);
                const float ox = Draw(group.ChildTemplateOffsetX);
                const float oy = Draw(group.ChildTemplateOffsetY);
                const float oz = Draw(group.ChildTemplateOffsetZ);
                if (child) child->GetTransform()->SetLocalPosition(engine::Vector3(ox, oy, oz));
            }
            // Comes after the child template is attached, so that it is flipped with the piece's
            // other children. A piece at x = 4 ends at x = -4.
            if (mirrored) {
                for (int i = 0; i < t->ChildCount(); ++i) {
                    engine::Transform* c = t->GetChild(i);
                    engine::Vector3 scale = c->LocalScale();
                    scale.x = -scale.x;
                    c->SetLocalScale(scale);
                }
                engine::Vector3 p = t->LocalPosition();
                p.x = -p.x;
                t->SetLocalPosition(p);
            }
        }
        s += g;
    }
    return s;
}

void EnvironmentSegment::SetDetectionCollidersEnabled(bool enabled) {
    for (const auto& c : _detectionColliders)
        if (engine::Collider* collider = c.Get()) collider->SetEnabled(enabled);
}

void EnvironmentSegment::TriggerEnvironmentCollisions() {
    // An earlier routine still running would switch the colliders off at its own older target and
    // cut the new window short.
    if (_collidersCR) StopRoutine(_collidersCR);
    _collidersCR = StartRoutine(CollidersRoutine());
}

engine::Routine EnvironmentSegment::CollidersRoutine() {
    SetDetectionCollidersEnabled(true);
    // Local z falls as the segment travels, so the segment must be in place before the trigger:
    // started at z = 110, the window closes once z is 60 or less.
    const float target = GetTransform()->LocalPosition().z - DetectionDistance;
    while (GetTransform()->LocalPosition().z > target) co_await engine::NextFrame{};
    SetDetectionCollidersEnabled(false);
}

}  // namespace runner
