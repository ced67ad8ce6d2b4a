/*
 * Declares a timed arc effect whose look is set by public curves and scalars and whose progress
 * lives in private per-line arrays. Callers use TryShoot to aim and fire in one step, or Shoot
 * when the destination is already known, and learn what was struck through OnTargetHit. The arrays
 * run parallel to lines, one entry per line, and are sized once by Prepare, which the entry points
 * call themselves.
 */
#pragma once
#include <vector>

#include "chapters/core/TransformAttachable.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "location/core/Interactable.h"
#include "location/core/TargetFinder.h"

namespace location {
class IInteractable;
}

namespace chapters {

// The crackling arc of the lightning bolt (and of a demon's teleport flash): jittering line strips
// from the effect to the impact, re-shaped at random, with sparks at the impact that follow a
// moving target. A miss only bursts the sparks in front of the camera.
class LightningBoltFXController : public TransformAttachable {
public:
    static constexpr float ConeAngle = 15;

    engine::Ref<engine::Collider> hitCollider;
    float BoltDuration = 0.5f;
    engine::AnimationCurve minWidthOverTime;
    engine::AnimationCurve maxWidthOverTime;
    engine::AnimationCurve weightCurve;
    engine::AnimationCurve arcingDistance;
    float arcingDistanceScalar = 1.0f;
    engine::AnimationCurve minArcingDrift;
    engine::AnimationCurve maxArcingDrift;
    float arcingDriftScalar = 1.0f;
    // Bounds in seconds of the random time a line keeps its shape before it is generated anew.
    float minArcDriftReset = 0.2f;
    float maxArcDriftReset = 0.6f;
    engine::AnimationCurve verticalPull;
    engine::AnimationCurve verticalPullOverTime;
    float verticalPullScalar = 1.0f;
    float textureScrollSpeed = -2.0f;
    // Number of segments, so a line has Steps + 1 points. The point arrays are sized from it once,
    // so it has to be settled before the effect is first used.
    int Steps = 10;
    std::vector<engine::Ref<engine::LineRenderer>> lines;
    // The starting offset is taken from the first line's shared material, and x is then
    // overwritten while an arc is drifting.
    engine::Vector2 lineTextureScroll;
    engine::Ref<engine::ParticleSystem> impactSparks;
    float ExplosionForce = 175.0f;
    float ExplosionRadius = 2.0f;
    engine::Ref<location::TargetFinder> _targetFinder;
    // Raised for each accepted shot, with null when the thing struck is not interactable; a miss
    // does not raise it.
    engine::Delegate<void(location::IInteractable*)> OnTargetHit;

    engine::Vector3 OriginPoint;
    engine::Vector3 ImpactPoint;

    bool ShowArc() const { return _showArc; }
    double ShowArcTime() const { return ShowArcTime_; }
    // The index is not checked, and the arrays are empty until Prepare has run.
    const std::vector<engine::Vector3>& Positions(int line) const { return positions[static_cast<size_t>(line)]; }

    // Returns true for a hit on plain surroundings as well as on a target.
    bool TryShoot(float range, float nonTargetRange);
    void Shoot(engine::Transform* destinationSpace, engine::Vector3 destinationLocal, engine::Vector3 destinationLocalNormal,
               location::IInteractable* hitTarget);
    void Miss();
    // The arc ends now.
    void Stop();
    bool CanExecute() const;

protected:
    void WhenStarted() override;
    void EachFrame() override;

private:
    void Prepare();
    void GenerateArcOnLine(int i);
    void UpdateDrift(float dt);
    void SetLinesShown(bool shown);
    engine::Routine FollowImpact(engine::Ref<engine::Transform> space, engine::Vector3 point, engine::Vector3 normal);
    engine::Routine HoldImpact();
    engine::Vector3 RandomUnitVector() const;

    std::vector<std::vector<engine::Vector3>> positions;
    std::vector<std::vector<engine::Vector3>> driftVelocities;
    std::vector<double> arcDriftResetTime;
    std::vector<float> arcDriftResetDuration;
    std::vector<float> baseWidths;
    std::vector<float> widthOverTimeWeight;
    int totalLines = 0;
    engine::Ref<engine::AudioSource> _audioSource;
    int hittableLayerMask = 0;
    engine::Ref<location::Interactable> hitTarget;
    bool _showArc = false;
    // Game time at which the arc ends. Starting far in the past makes the first shot available at
    // once.
    double ShowArcTime_ = -1e9;
    bool _prepared = false;
    engine::RoutineHandle _crImpact;
};

}  // namespace chapters
