/*
 * Draws a timed arc of jittering lines between a moving origin and an impact point, and finds what
 * the arc strikes. TryShoot picks a target and calls either Shoot or Miss; Shoot sets the end
 * time, starts a routine that keeps both end points current, and shapes the lines. After that
 * EachFrame drifts the lines until the clock passes ShowArcTime_, then hides them. ShowArcTime_ is
 * both the end of the visible arc and the gate for the next shot, while _showArc tells the
 * routines when to finish.
 */
#include "chapters/core/abilities/LightningBoltFXController.h"

#include <algorithm>
#include <cmath>

#include "core/SceneObjectExtensionMethods.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/services/Random.h"
#include "location/core/IInteractable.h"

namespace chapters {

namespace {

double BoltClock() { return engine::Engine::Current().GameTime(); }
engine::Random& BoltRandom() { return engine::Engine::Current().GetRandom(); }

}  // namespace

void LightningBoltFXController::WhenStarted() { Prepare(); }

// Runs its body once. The other entry points call it too, so a shot that arrives before
// WhenStarted still finds its arrays sized. Those sizes come from lines and Steps at that moment,
// and later changes to either are not picked up: Steps = 10 gives 11 points per line, index 0 at
// the impact and 10 at the origin.
void LightningBoltFXController::Prepare() {
    if (_prepared) return;
    _prepared = true;
    _audioSource = GetSceneObject()->GetComponent<engine::AudioSource>();
    hittableLayerMask = core::SceneObjectExtensionMethods::GetPhysicsInteractableLayers(GetSceneObject());
    totalLines = static_cast<int>(lines.size());
    const size_t points = static_cast<size_t>(std::max(Steps, 0) + 1);
    positions.assign(lines.size(), std::vector<engine::Vector3>(points));
    driftVelocities.assign(lines.size(), std::vector<engine::Vector3>(points));
    arcDriftResetTime.assign(lines.size(), 0);
    arcDriftResetDuration.assign(lines.size(), 0);
    widthOverTimeWeight.assign(lines.size(), 0);
    baseWidths.clear();
    // An empty slot still gets a width of 1, which keeps the indexes in step with lines.
    for (const auto& line : lines) baseWidths.push_back(line ? line->WidthMultiplier() : 1);
    if (!lines.empty() && lines.front()) {
        if (std::shared_ptr<engine::Material> material = lines.front()->GetSharedMaterial())
            lineTextureScroll = material->MainTextureOffset();
    }
}

bool LightningBoltFXController::CanExecute() const { return ShowArcTime_ < BoltClock(); }

// False means either that an arc is still running or that nothing was hit; only the second case
// plays the miss sparks.
bool LightningBoltFXController::TryShoot(float range, float nonTargetRange) {
    Prepare();
    if (ShowArcTime_ >= BoltClock()) return false;
    engine::Ray ray(GetTransform()->Position(), GetTransform()->Forward());
    // Aims through the middle of the view when a camera is found above this object, otherwise
    // along the object's own forward direction.
    if (auto* camera = GetComponentInParent<engine::Camera>(true)) ray = camera->ViewportPointToRay({0.5f, 0.5f, 0});
    std::unique_ptr<location::TargetFinder::AttemptedHit> hit =
        location::TargetFinder::FindTargetInCone(range, nonTargetRange, ray, hittableLayerMask, ConeAngle);
    if (!hit || !hit->IsHit()) {
        Miss();
        return false;
    }
    engine::Transform* target = hit->Transform();
    // A surface that is no target still gets an arc. Its point and normal stay in world space,
    // which Shoot recognises by the null destination space.
    if (!hit->IsTarget() || !target) {
        Shoot(nullptr, hit->Position(), hit->Normal(), nullptr);
        return true;
    }
    // Storing the point and normal in the target's local space lets FollowImpact recompute them as
    // the target moves or turns.
    Shoot(target, target->InverseTransformPoint(hit->Position()), target->InverseTransformDirection(hit->Normal()),
          target->GetSceneObject()->GetComponent<location::IInteractable>());
    return true;
}

// The destination is local to destinationSpace, or in world space when that is null. A call made
// while an arc is still running is dropped without notifying listeners.
void LightningBoltFXController::Shoot(engine::Transform* destinationSpace, engine::Vector3 destinationLocal,
                                      engine::Vector3 destinationLocalNormal, location::IInteractable* target) {
    Prepare();
    if (ShowArcTime_ >= BoltClock()) return;
    // Listeners run before the arc is set up and receive null when the struck object is not
    // interactable, so each handler has to accept null.
    if (OnTargetHit) OnTargetHit(target);
    if (engine::AudioSource* source = _audioSource.Get()) source->Play();
    engine::ParticleSystem* sparks = impactSparks.Get();
    if (sparks) sparks->SetLoop(true);
    if (engine::Collider* c = hitCollider.Get()) c->SetEnabled(true);
    _showArc = true;
    if (sparks) sparks->Play();
    // With BoltDuration 0.5, a shot at time 10 keeps the arc until 10.5 and refuses further shots
    // until the clock is past that.
    ShowArcTime_ = BoltClock() + BoltDuration;

    // A routine left from the previous arc would go on writing the shared end points and compete
    // with the new one.
    if (_crImpact) StopRoutine(_crImpact);
    if (destinationSpace) {
        _crImpact = StartRoutine(FollowImpact(destinationSpace, destinationLocal, destinationLocalNormal));
    } else {
        if (sparks) sparks->GetTransform()->SetRotation(
            engine::Quaternion::LookRotation(destinationLocalNormal, GetTransform()->Up()));
        ImpactPoint = destinationLocal;
        _crImpact = StartRoutine(HoldImpact());
    }
    hitTarget = target ? target->GetInteractable() : nullptr;
    for (int i = 0; i < totalLines; ++i) GenerateArcOnLine(i);
}

// The impact end follows the target's space (it keeps its last point once the target is gone).
engine::Routine LightningBoltFXController::FollowImpact(engine::Ref<engine::Transform> space, engine::Vector3 point,
                                                        engine::Vector3 normal) {
    while (_showArc) {
        OriginPoint = GetTransform()->Position();
        if (engine::Transform* s = space.Get()) {
            ImpactPoint = s->TransformPoint(point);
            if (engine::ParticleSystem* sparks = impactSparks.Get()) {
                sparks->GetTransform()->SetPosition(ImpactPoint);
                sparks->GetTransform()->SetRotation(
                    engine::Quaternion::LookRotation(s->TransformDirection(normal), GetTransform()->Up()));
            }
        }
        co_await engine::NextFrame{};
    }
    // Clearing the handle keeps the next Shoot from stopping a routine that has already finished.
    _crImpact = {};
}

// Used when there is no target to follow: the impact point stays fixed while the origin still
// moves with this object.
engine::Routine LightningBoltFXController::HoldImpact() {
    while (_showArc) {
        OriginPoint = GetTransform()->Position();
        if (engine::ParticleSystem* sparks = impactSparks.Get()) sparks->GetTransform()->SetPosition(ImpactPoint);
        co_await engine::NextFrame{};
    }
    _crImpact = {};
}

// Plays the sparks two units ahead of the parent, or of this object if it has no parent, and shows
// no arc.
void LightningBoltFXController::Miss() {
    Prepare();
    if (engine::ParticleSystem* sparks = impactSparks.Get()) {
        // No arc end will stop these sparks, so looping is turned off for them; Shoot turns it on
        // again.
        sparks->SetLoop(false);
        engine::Transform* parent = GetTransform()->Parent();
        const engine::Vector3 origin = parent ? parent->Position() : GetTransform()->Position();
        const engine::Vector3 forward = parent ? parent->Forward() : GetTransform()->Forward();
        sparks->GetTransform()->SetPosition(origin + forward * 2);
        sparks->GetTransform()->SetLocalRotation(engine::Quaternion::Identity());
        sparks->Play();
    }
    // An end time in the past leaves the effect ready at once: at time 10 with BoltDuration 0.5 it
    // becomes 9.5, and CanExecute is true.
    ShowArcTime_ = BoltClock() - BoltDuration;
}

// Only moves the end time. The lines, collider and sparks are switched off by EachFrame once the
// clock has advanced beyond it.
void LightningBoltFXController::Stop() { ShowArcTime_ = BoltClock(); }

engine::Vector3 LightningBoltFXController::RandomUnitVector() const {
    engine::Random& random = BoltRandom();
    const engine::Vector3 v{random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f)};
    return v.Normalized();
}

// Gives one line a fresh random shape, drift and lifetime. Shoot calls it for each line, and
// UpdateDrift calls it again when a line's lifetime runs out.
void LightningBoltFXController::GenerateArcOnLine(int i) {
    const size_t li = static_cast<size_t>(i);
    engine::LineRenderer* line = lines[li].Get();
    if (line) line->SetEnabled(true);
    std::vector<engine::Vector3>& points = positions[li];
    points[0] = ImpactPoint;
    points[static_cast<size_t>(Steps)] = OriginPoint;
    // Both ends at one point: the line keeps its previous shape.
    if (ImpactPoint == OriginPoint) return;
    // The early return above rules out a zero-length direction here.
    const engine::Vector3 d = (OriginPoint - ImpactPoint).Normalized();
    for (int k = 1; k <= Steps; ++k) {
        // The curve is read backwards along the line: with Steps = 10, k = 1 reads it at 0.9 and k
        // = 10 at 0. A weight of 1 lies on the impact and 0 on the origin.
        const float w = weightCurve.Evaluate(1 - static_cast<float>(k) / static_cast<float>(Steps));
        const engine::Vector3 base = engine::Vector3::Lerp(OriginPoint, ImpactPoint, w);
        const float a = arcingDistance.Evaluate(w) * arcingDistanceScalar;
        // Projecting removes the part that runs along the arc, which shortens the vector. The next
        // line normalizes it again, so the sideways offset has the length a.
        const engine::Vector3 across = engine::Vector3::ProjectOnPlane(RandomUnitVector() * a, d);
        points[static_cast<size_t>(k)] = base + across.Normalized() * a;
        const float lo = minArcingDrift.Evaluate(w);
        const float hi = maxArcingDrift.Evaluate(w);
        // The two drift curves are edited separately and may cross, so their values are put in
        // order before the random pick.
        driftVelocities[li][static_cast<size_t>(k)] = RandomUnitVector() * BoltRandom().Range(std::min(lo, hi), std::max(lo, hi));
    }
    if (line) line->SetPositions(points);
    const float duration = BoltRandom().Range(minArcDriftReset, maxArcDriftReset);
    arcDriftResetDuration[li] = duration;
    arcDriftResetTime[li] = BoltClock() + duration;
    widthOverTimeWeight[li] = BoltRandom().Range(0.0f, 1.0f);
}

void LightningBoltFXController::SetLinesShown(bool shown) {
    // Empty or destroyed line references are skipped.
    for (const auto& line : lines)
        if (engine::LineRenderer* l = line.Get()) l->SetEnabled(shown);
}

void LightningBoltFXController::EachFrame() {
    Prepare();
    const double now = BoltClock();
    if (_showArc) {
        if (now > ShowArcTime_) {
            // Clearing the flag also lets FollowImpact or HoldImpact leave its loop.
            _showArc = false;
            if (engine::Collider* c = hitCollider.Get()) c->SetEnabled(false);
            SetLinesShown(false);
            if (engine::ParticleSystem* sparks = impactSparks.Get()) sparks->Stop(true);
        } else {
            UpdateDrift(engine::Engine::Current().DeltaTime());
        }
    } else if (ShowArcTime_ > now) {
        _showArc = true;
        SetLinesShown(true);
        if (engine::ParticleSystem* sparks = impactSparks.Get()) {
            sparks->GetTransform()->SetPosition(ImpactPoint);
            sparks->Play();
        }
    }
}

void LightningBoltFXController::UpdateDrift(float dt) {
    const double now = BoltClock();
    for (int i = 0; i < totalLines; ++i) {
        const size_t li = static_cast<size_t>(i);
        // An expired line is re-shaped instead of drifted in this frame. Each line draws its own
        // lifetime, so they do not all jump together.
        if (now >= arcDriftResetTime[li]) {
            GenerateArcOnLine(i);
            continue;
        }
        const float duration = arcDriftResetDuration[li];
        // Age of the current shape, from 0 when new to 1 at its reset: a lifetime of 0.4 with 0.1
        // left gives 0.75. A zero lifetime counts as fully aged, which avoids dividing by zero.
        const float t = duration > 0 ? 1 - static_cast<float>(arcDriftResetTime[li] - now) / duration : 1;
        std::vector<engine::Vector3>& points = positions[li];
        // The first and last points are left out, so the ends stay where the last re-shape put
        // them and only the middle wanders.
        for (int k = 1; k < Steps; ++k) {
            engine::Vector3& p = points[static_cast<size_t>(k)];
            p += driftVelocities[li][static_cast<size_t>(k)] * arcingDriftScalar * dt;
            p.y += verticalPull.Evaluate(weightCurve.Evaluate(static_cast<float>(k) / static_cast<float>(Steps))) *
                   verticalPullOverTime.Evaluate(t) * verticalPullScalar * dt;
        }
        engine::LineRenderer* line = lines[li].Get();
        if (!line) continue;
        // Share of the whole bolt that is left, falling from 1 to 0: 0.1 s of a 0.5 s bolt gives
        // 0.2.
        const float remaining = BoltDuration > 0 ? static_cast<float>(ShowArcTime_ - now) / BoltDuration : 0;
        // Each line blends a width that follows its shape's age with one that follows the bolt's
        // remaining time, using its own random weight. Starting from baseWidths rather than the
        // current multiplier keeps the scaling from piling up frame after frame.
        line->SetWidthMultiplier(baseWidths[li] * engine::Mathf::Lerp(minWidthOverTime.Evaluate(t),
                                                                      maxWidthOverTime.Evaluate(remaining),
                                                                      widthOverTimeWeight[li]));
        line->SetPositions(points);
        // Computed from the absolute clock instead of being added up, so every line gets the same
        // offset within a frame: time 3 at speed -2 gives -6. Only x is replaced; y keeps the
        // value read in Prepare.
        lineTextureScroll.x = static_cast<float>(now) * textureScrollSpeed;
        if (std::shared_ptr<engine::Material> material = line->GetMaterial()) material->SetMainTextureOffset(lineTextureScroll);
    }
}

}  // namespace chapters
