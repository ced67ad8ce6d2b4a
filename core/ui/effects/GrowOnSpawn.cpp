/*
 * Draws a random start time and speed once, then derives the scale from the elapsed game time each
 * frame until the phase reaches 1.
 */
#include "core/ui/effects/GrowOnSpawn.h"

#include "engine/core/Engine.h"
#include "engine/math/Mathf.h"
#include "engine/services/Random.h"

namespace core {

void GrowOnSpawn::WhenStarted() {
    engine::Random& random = engine::Engine::Current().GetRandom();
    _startTime = engine::Time::GameTime() + random.Range(0.0f, MaxRandomDelay);
    // Has to be read before the next line zeroes the scale, since each frame multiplies the curve
    // by it.
    _initialScale = GetTransform()->LocalScale();
    GetTransform()->SetLocalScale(engine::Vector3::Zero());
    float duration = random.Range(MinGrowDuration, MaxGrowDuration);
    // A duration of nothing grows at once.
    _speed = duration > 0 ? 1 / duration : engine::Mathf::Infinity;
    _phase = 0;
}

void GrowOnSpawn::EachFrame() {
    float elapsed = static_cast<float>(engine::Time::GameTime() - _startTime);
    // The infinite speed is handled apart because an elapsed time of 0 times infinity is not a
    // number.
    _phase =
        elapsed >= 0 && _speed == engine::Mathf::Infinity ? 1 : engine::Mathf::Min(1.0f, elapsed * _speed);
    GetTransform()->SetLocalScale(_initialScale * GrowCurve.Evaluate(_phase));
    // Runs after the final scale is set and removes only this component, not the object.
    if (_phase >= 1) engine::Destroy(this);
}

}  // namespace core
