/*
 * Runs a particle emission between two moments on the game clock, which Show sets and the frame
 * update compares with the current time. Show enables the component, and the update disables it
 * once the end has passed.
 */
#include "runner/fx/SlideDustFX.h"

#include "engine/core/Engine.h"
#include "engine/render/ParticleSystem.h"
#include "engine/services/Random.h"

namespace runner {

namespace {
float Now() { return static_cast<float>(engine::Engine::Current().GameTime()); }
}  // namespace

void SlideDustFX::SetSlideDustSpeed(float speed) {
    if (engine::ParticleSystem* p = _particles.Get())
        p->SetStartSpeed(engine::Engine::Current().GetRandom().Range(speed - 0.5f, speed + 0.5f));
}

void SlideDustFX::Show(float delay, float duration, bool capToPreviousDelay) {
    const float now = Now();
    // A kept start ignores the new delay: a start pending at 5.2 with a duration of 1 ends at 6.2.
    if (!(capToPreviousDelay && _emitTimeStart >= now)) _emitTimeStart = now + delay;
    _emitTimeEnd = _emitTimeStart + duration;
    if (engine::ParticleSystem* p = _particles.Get()) {
        p->SetPrewarm(delay == 0);
        p->SetStartDelay(0);
    }
    SetEnabled(true);
}

// The next update does the stopping. A start still pending is waited out, and then nothing is
// emitted.
void SlideDustFX::Hide() { _emitTimeEnd = Now(); }

void SlideDustFX::EachFrame() {
    const float now = Now();
    if (now < _emitTimeStart) return;
    engine::ParticleSystem* p = _particles.Get();
    if (now < _emitTimeEnd) {
        if (p && !p->IsEmitting()) p->Play();
        return;
    }
    // Emitted particles live out; the component is done either way.
    if (p && p->IsEmitting()) p->Stop(true);
    SetEnabled(false);
}

}  // namespace runner
