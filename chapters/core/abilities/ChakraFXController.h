/*
 * Declares the disc's settings, its three flight states and the calls that throw it. A caller
 * checks CanExecute and uses TryShoot to aim from the camera, or Shoot with a destination of its
 * own. Hits come back through OnTargetHit, and ImpactPosition holds the latest turning point.
 */
#pragma once
#include <memory>

#include "chapters/core/TransformAttachable.h"
#include "engine/core/Delegate.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"

namespace engine {
class Collider;
class Material;
class ParticleSystem;
class Renderer;
class TrailRenderer;
}  // namespace engine
namespace location {
class IInteractable;
class TargetFinder;
}  // namespace location

namespace chapters {

// The spinning disc in front of the camera: thrown along a sideways-bulging curve at the target
// in the centre of the view, it hits it and flies back to the hand along a second curve.
class ChakraFXController : public TransformAttachable {
public:
    // A throw passes through these in order and ends at InHand; enabling the component also sets
    // InHand.
    enum class ChakraState { InHand = 0, FlyingOut = 1, FlyingBack = 2 };

    engine::Ref<engine::Renderer> renderer_Glow;
    // Blend from 0 to 1; Flight sets it to 1 at the turning point, and the way back can only lower
    // it.
    float GlowStrength = 0;
    float Glow_MinCutoff = 0.295f;
    float Glow_MaxCutoff = 1.0f;
    engine::Ref<engine::Renderer> renderer_Blur;
    // Blend from 0 to 1 that follows the progress of the outward leg.
    float SpinSpeed = 0;
    float Spin_Slowest = 90.0f;
    float Spin_Fastest = 540.0f;
    engine::Ref<engine::TrailRenderer> renderer_Trail;
    engine::Ref<engine::ParticleSystem> particles_Impact;
    float FlightSpeed = 15.0f;
    // Sideways bulge as a fraction of the leg's length: -0.1 on a leg of 10 gives 1 unit at the
    // middle. The sign is combined with the throw's side factor.
    float FlightToTargetRightPush = -0.1f;
    // Roll about the disc's forward axis at the middle of a leg, in degrees, multiplied by the
    // side factor.
    float FlightToTargetMaxYaw = -70.0f;
    float GlowBuildupDuration = 0.5f;
    float ExplosionForce = 175.0f;
    float ExplosionRadius = 2.0f;
    engine::Ref<location::TargetFinder> _targetFinder;
    engine::Delegate<void(location::IInteractable*)> OnTargetHit;

    engine::Vector3 ImpactPosition() const { return _impactPosition; }
    ChakraState State() const { return curState; }
    bool CanExecute() const { return curState == ChakraState::InHand; }

    bool TryShoot(float range, float nonTargetRange);
    // The destination is local to the given space, or a world position when the space is null. The
    // last argument scales and mirrors the curve: 1 or -1 from TryShoot, 3 or -3 from Miss.
    void Shoot(engine::Transform* destinationSpace, engine::Vector3 destinationLocal, float travelSpeed,
               location::IInteractable* targetHit, float rightPush);
    void Miss();

protected:
    void WhenCreated() override;
    void WhenStarted() override;
    void WhenEnabled() override;
    void EachFrame() override;

private:
    std::shared_ptr<engine::Material> material_Glow;
    std::shared_ptr<engine::Material> material_Blur;
    engine::Ref<engine::Transform> trans_Spinned;
    ChakraState curState = ChakraState::InHand;
    // The way home is measured in this transform's space; without it the stored local position
    // serves as a world position.
    engine::Ref<engine::Transform> parent;
    engine::Vector3 origLocalPos;
    engine::Vector3 _impactPosition;
    int hittableLayerMask = 0;
    bool _started = false;

    void Start();
    engine::Routine Flight(engine::Ref<engine::Transform> space, bool hasSpace, engine::Vector3 dest, float speed,
                           engine::Ref<location::IInteractable> target, bool hasTarget, float side,
                           engine::Ref<engine::Collider> hitCollider);
};

}  // namespace chapters
