/*
 * Turns a released drag into a physics throw and brings it to rest. The release starts two
 * routines side by side, one scaling the object up and one timing the flight, while the rigid body
 * does the moving. Landing can come from a collision or from the timer; both go through Land,
 * whose flag lets the first one win. Land disables the collider, which is also what the flight
 * timer watches, freezes the body and starts the ground effects.
 */
#include "location/ui/ThrowableObject.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision.h"
#include "engine/render/Camera.h"

namespace location {

namespace {
constexpr float kFallSeconds = 5;
constexpr float kFastSpeed = 10;

struct ThrowableSettings {
    float groundY = 0;
};

// The halves meet at 0.5: f = 0.25 gives 0.125 and f = 0.75 gives 0.875, so the growth starts and
// ends slowly.
float EaseInOutQuad(float f) { return f < 0.5f ? 2 * f * f : 1 - 2 * (1 - f) * (1 - f); }
}  // namespace

float ThrowableObject::GroundYPosition() {
    return engine::Engine::Current().GetRegistry().Get<ThrowableSettings>().groundY;
}
void ThrowableObject::SetGroundYPosition(float y) {
    engine::Engine::Current().GetRegistry().Get<ThrowableSettings>().groundY = y;
}

void ThrowableObject::WhenCreated() {
    // Without a main camera there is nothing to aim by, so the object removes itself and the
    // references below stay unset.
    engine::Camera* main = engine::Camera::Main();
    if (!main) {
        engine::Debug::LogError("ThrowableObject requires main camera!");
        engine::Destroy(GetSceneObject());
        return;
    }
    _camera = main->GetTransform();
    if (engine::Collider* c = _collider.Get()) c->SetEnabled(true);
    _transform = GetTransform();
    _rigidBody = GetSceneObject()->GetComponent<engine::Rigidbody>();
    if (engine::ParticleSystem* trail = _trailParticle.Get()) trail->SetEmissionEnabled(false);
}

// The flick is measured from the last drag event to the release point, so a finger that rests
// before lifting gives a zero delta and the weakest throw.
void ThrowableObject::OnThrowableReleased(engine::Vector3 dragPos) {
    StartRoutine(Grow());
    Launch(dragPos - _prevDragPosition);
    if (engine::AudioSource* audio = _audioSource.Get()) audio->Play();
}

// For mass 1, (90, -120, 0) becomes (90, 120, 0) with length 150 and gives 1.5; for mass 2 the
// result of 3 is cut to 2, and a zero delta still gives 0.5.
float ThrowableObject::LaunchImpulse(engine::Vector3 delta, float mass) {
    const engine::Vector3 d{delta.x, std::abs(delta.y), delta.z};
    return std::clamp(d.Magnitude() * 0.01f * mass, MIN_FORCE, MAX_FORCE);
}

void ThrowableObject::Launch(engine::Vector3 delta) {
    engine::Rigidbody* body = _rigidBody.Get();
    engine::Transform* camera = _camera.Get();
    engine::Transform* self = GetTransform();
    const engine::Vector3 d{delta.x, std::abs(delta.y), delta.z};
    const float impulse = LaunchImpulse(delta, body ? body->Mass() : 1);
    // The vertical part of the flick drives both height and distance: it counts once along up and
    // once along the camera's forward, while the sideways part goes along the camera's right. A
    // zero offset keeps the current rotation.
    engine::Vector3 offset = engine::Vector3::Up() * d.y;
    if (camera) offset = offset + camera->Forward() * d.y + camera->Right() * d.x;
    // Turned towards the offset taken as a world point, as the throw has always aimed.
    if (offset.SqrMagnitude() > 0 && offset != self->Position())
        self->SetRotation(engine::Quaternion::LookRotation(offset - self->Position()));
    // The body must stop being kinematic before the impulse, since a kinematic body does not
    // respond to forces.
    if (body) {
        body->SetUseGravity(true);
        body->SetIsKinematic(false);
        body->AddForce(self->Forward() * impulse, engine::ForceMode::Impulse);
    }
    StartRoutine(Fall());
}

// Takes a quarter of a second, as f gains 4 per second, and ends at three times the scale found at
// the start because f is capped at 1.
engine::Routine ThrowableObject::Grow() {
    engine::Transform* t = GetTransform();
    const engine::Vector3 s0 = t->LocalScale();
    const engine::Vector3 s1 = s0 * 3.0f;
    float f = 0;
    while (f < 1) {
        co_await engine::NextFrame{};
        f = std::min(1.0f, f + 4 * engine::Engine::Current().DeltaTime());
        t->SetLocalScale(s0 + (s1 - s0) * EaseInOutQuad(f));
    }
}

// Waits until Land has disabled the collider or 5 s have passed. On a timeout, a body still faster
// than 10 is first put at the shared ground height, keeping its x and z; a slower one lands where
// it is.
engine::Routine ThrowableObject::Fall() {
    float elapsed = 0;
    for (;;) {
        engine::Collider* c = _collider.Get();
        if (!c || !c->Enabled() || elapsed >= kFallSeconds) break;
        co_await engine::NextFrame{};
        elapsed += engine::Engine::Current().DeltaTime();
    }
    if (_isGroundCollided) co_return;
    if (engine::Rigidbody* body = _rigidBody.Get(); body && body->Velocity().Magnitude() > kFastSpeed) {
        engine::Vector3 p = GetTransform()->Position();
        GetTransform()->SetPosition({p.x, GroundYPosition(), p.z});
    }
    Land();
}

void ThrowableObject::WhenCollisionEntered(const engine::Collision& collision) {
    if (collision.collider && collision.collider->CompareTag("GroundPlane")) Land();
}

void ThrowableObject::Land() {
    if (_isGroundCollided) return;
    _isGroundCollided = true;
    if (engine::Collider* c = _collider.Get()) c->SetEnabled(false);
    if (engine::ParticleSystem* trail = _trailParticle.Get()) trail->SetEmissionEnabled(false);
    if (_emitterRipples) StartRoutine(Ripple());
    if (engine::Rigidbody* body = _rigidBody.Get()) {
        body->SetUseGravity(false);
        body->SetIsKinematic(true);
    }
}

engine::Routine ThrowableObject::Ripple() {
    co_await engine::WaitFrames{2};
    engine::Transform* t = GetTransform();
    // Only the turn about z is kept; the other two angles, which Launch may have changed, are
    // dropped before the effects play.
    t->SetLocalEulerAngles({0, 0, t->LocalEulerAngles().z});
    if (engine::ParticleSystem* glow = _emitterGlow.Get()) glow->Play();
    if (engine::ParticleSystem* grounding = _emitterGroundingParticles.Get()) grounding->Play();
    engine::ParticleSystem* ripples = _emitterRipples.Get();
    if (!ripples) co_return;
    // Set before Play, so that the system removes its own object once it stops; after the detach
    // it no longer goes away with the throwable.
    ripples->SetStopAction(engine::ParticleSystemStopAction::Destroy);
    ripples->Play();
    // Detached so that it outlives the throwable.
    ripples->GetTransform()->SetParent(nullptr, true);
}

void ThrowableObject::WhenDestroyed() {
    core::ComponentSetup::WhenDestroyed();
    // Ripples detached earlier still exist here: Stop ends them and their stop action then removes
    // them. If they are already gone, the reference is empty and nothing is left to do.
    if (engine::ParticleSystem* ripples = _emitterRipples.Get()) {
        if (engine::ParticleSystem* grounding = _emitterGroundingParticles.Get())
            engine::Destroy(grounding->GetSceneObject());
        ripples->Stop();
    }
}

}  // namespace location
