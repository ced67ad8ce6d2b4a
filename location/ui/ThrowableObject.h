#pragma once
#include "core/ComponentSetup.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"

namespace engine {
class Transform;
}

namespace location {

// The copy of a spendable that follows the finger off the use-spendables panel: released, it
// grows, is thrown by an impulse from the last finger movement and freezes where it lands on the
// ground plane (or after 5 s in the air). The session removes every one at the end of its step.
class ThrowableObject : public core::ComponentSetup {
public:
    static constexpr float MIN_FORCE = 0.5f;
    static constexpr float MAX_FORCE = 2.0f;
    // The height a fast throwable is put at when it never met the ground; shared by all.
    static float GroundYPosition();
    static void SetGroundYPosition(float y);

    engine::Ref<engine::Collider> _collider;
    engine::Ref<engine::ParticleSystem> _emitterGlow;
    engine::Ref<engine::ParticleSystem> _emitterRipples;
    engine::Ref<engine::ParticleSystem> _emitterGroundingParticles;
    engine::Ref<engine::ParticleSystem> _trailParticle;
    engine::Ref<engine::AudioSource> _audioSource;

    void OnThrowableDragBegin(engine::Vector3 dragPos) { _prevDragPosition = dragPos; }
    void OnThrowableDrag(engine::Vector3 dragPos) { _prevDragPosition = dragPos; }
    void OnThrowableReleased(engine::Vector3 dragPos);
    bool IsGroundCollided() const { return _isGroundCollided; }
    engine::Vector3 PrevDragPosition() const { return _prevDragPosition; }
    void SetPrevDragPosition(engine::Vector3 position) { _prevDragPosition = position; }

    // The launch of a release `delta` pixels from the last drag event.
    void Launch(engine::Vector3 delta);
    // clamp(|(dx, |dy|, dz)| × 0.01 × mass, MIN_FORCE, MAX_FORCE): a downward flick counts as upward.
    static float LaunchImpulse(engine::Vector3 delta, float mass);

protected:
    void WhenCreated() override;
    void WhenCollisionEntered(const engine::Collision& collision) override;
    void WhenDestroyed() override;

private:
    engine::Routine Grow();
    engine::Routine Fall();
    engine::Routine Ripple();
    void Land();

    engine::Ref<engine::Transform> _camera;
    engine::Ref<engine::Rigidbody> _rigidBody;
    engine::Ref<engine::Transform> _transform;
    bool _isGroundCollided = false;
    engine::Vector3 _prevDragPosition;
};

}  // namespace location
