#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class ParticleSystem;
}

namespace runner {

// Dust under the player's feet, emitted from a start time to an end time on game time.
class SlideDustFX : public engine::Component {
public:
    engine::Ref<engine::ParticleSystem> _particles;
    float _emitTimeStart = 0;
    float _emitTimeEnd = 0;

    // The particles' start speed: a random value within half a unit of `speed`.
    void SetSlideDustSpeed(float speed);
    // Emits from now + delay for `duration`; with `capToPreviousDelay`, a start still pending is
    // kept and only the end moves.
    void Show(float delay, float duration, bool capToPreviousDelay);
    void Hide();

    void EachFrame() override;
};

}  // namespace runner
