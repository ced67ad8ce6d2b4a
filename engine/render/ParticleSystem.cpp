/*
 * Runs a particle emitter as a small state machine around a list of live particles. Play arms
 * emission; each frame EachFrame scales the engine's delta time and hands it to Advance, which
 * moves and ages the particles, drops the dead, spawns new ones and calls Finish once emission has
 * ended and the list is empty. Stop and Clear can reach Finish too, so the stop action is applied
 * in one place. The calls that take `withChildren` go through Family and treat each system in
 * turn.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/services/Random.h"

namespace engine {

namespace {
// Ages accumulate in float steps; a particle whose lifetime is a whole number of frames must not
// survive one extra frame because the sum fell short by rounding.
constexpr float kAgeSlack = 1e-4f;
constexpr float kGravity = -9.81f;

// Without a current engine this gives 0.5, so a range evaluates to its midpoint: a speed between 2
// and 4 becomes 3.
float RandomValue() {
    Engine* e = Engine::CurrentOrNull();
    return e ? e->GetRandom().Value() : 0.5f;
}
}  // namespace

void ParticleSystem::SetDuration(float seconds) {
    // Written as a negation so that NaN is refused too. Advance needs a positive duration, since a
    // cycle of zero length would use up none of the step.
    if (!(seconds > 0.0f)) {
        Debug::LogError("ParticleSystem.duration must be positive");
        return;
    }
    _duration = seconds;
}

std::vector<ParticleSystem*> ParticleSystem::Family(bool withChildren) {
    if (!withChildren || !GetSceneObject()) return {this};
    std::vector<ParticleSystem*> all = GetSceneObject()->GetComponentsInChildren<ParticleSystem>(false);
    // The result has to contain this system even when the search leaves it out.
    if (std::find(all.begin(), all.end(), this) == all.end()) all.insert(all.begin(), this);
    return all;
}

void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* ps : Family(withChildren)) {
        // Resuming only flips the state, so the time, the delay and the emission fraction go on
        // from where they stood.
        if (ps->_state == State::Paused) {
            ps->_state = State::Playing;
            continue;
        }
        // A system that is already emitting keeps its cycle. One that is stopping falls through
        // and restarts, with its live particles kept.
        if (ps->_state == State::Playing && ps->_emitting) continue;
        ps->_state = State::Playing;
        ps->_emitting = true;
        ps->_time = 0;
        ps->_cycleEmitted = 0;
        ps->_delayLeft = Mathf::Max(0.0f, ps->_startDelay.Evaluate(RandomValue()));
        if (ps->_prewarm && ps->_loop) {
            // As if it had run for a whole cycle already.
            constexpr int steps = 30;
            // With a duration of 5 each step is about 0.167 s, so early particles age and die as
            // they would in play. A start delay is used up by these steps as well.
            for (int i = 0; i < steps; ++i) ps->Advance(ps->_duration / steps);
        }
    }
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    // Finish can destroy objects or run a callback that does, so the family is held by Ref and
    // each member is checked when its turn comes.
    std::vector<Ref<ParticleSystem>> family;
    for (ParticleSystem* ps : Family(withChildren)) family.emplace_back(ps);
    for (auto& ref : family) {
        ParticleSystem* ps = ref.Get();
        if (!ps || ps->_state == State::Stopped) continue;
        ps->_state = State::Playing;  // a paused system stops like a playing one
        ps->_emitting = false;
        if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) ps->_particles.clear();
        // With particles still alive, Advance calls Finish later, when the last one dies.
        if (ps->_particles.empty()) ps->Finish();
    }
}

void ParticleSystem::Pause(bool withChildren) {
    for (ParticleSystem* ps : Family(withChildren))
        if (ps->_state == State::Playing) ps->_state = State::Paused;
}

void ParticleSystem::Clear(bool withChildren) {
    std::vector<Ref<ParticleSystem>> family;
    for (ParticleSystem* ps : Family(withChildren)) family.emplace_back(ps);
    for (auto& ref : family) {
        ParticleSystem* ps = ref.Get();
        if (!ps) continue;
        ps->_particles.clear();
        // Only a system whose emission has ended finishes here; an emitting one plays on and
        // refills.
        if (ps->_state == State::Playing && !ps->_emitting) ps->Finish();
    }
}

void ParticleSystem::Emit(int count) {
    if (count <= 0) return;
    Spawn(count);
}

void ParticleSystem::Simulate(float seconds, bool withChildren, bool restart) {
    for (ParticleSystem* ps : Family(withChildren)) {
        if (restart) {
            ps->_particles.clear();
            // Forcing Stopped makes Play take its full restart path instead of resuming or
            // returning early. It gets false because this loop already visits the children.
            ps->_state = State::Stopped;
            ps->Play(false);
        }
        State before = ps->_state;
        // Advance ignores a paused system, so the pause is lifted for the call. It is put back
        // only if the system did not finish meanwhile.
        if (before == State::Paused) ps->_state = State::Playing;
        ps->Advance(seconds);
        if (before == State::Paused && ps->_state == State::Playing) ps->_state = State::Paused;
    }
}

void ParticleSystem::Spawn(int count) {
    // Particles beyond the cap are dropped, not queued: with a cap of 1000 and 990 alive, a burst
    // of 30 adds 10. Room is negative when the cap was lowered below the live count.
    int room = _maxParticles - static_cast<int>(_particles.size());
    count = std::min(count, room);
    if (count <= 0) return;
    Transform* t = GetTransform();
    Vector3 origin = t ? t->Position() : Vector3(0, 0, 0);
    Vector3 forward = t ? t->Forward() : Vector3(0, 0, 1);
    for (int i = 0; i < count; ++i) {
        Particle p;
        p.position = origin;
        // Each property makes its own random draw, so speed, colour, size and lifetime vary
        // independently.
        p.velocity = forward * _startSpeed.Evaluate(RandomValue());
        p.color = Color32(_startColor.Evaluate(RandomValue()));
        p.size = _startSize.Evaluate(RandomValue());
        p.lifetime = Mathf::Max(0.0f, _startLifetime.Evaluate(RandomValue()));
        _particles.push_back(p);
    }
}

void ParticleSystem::Advance(float dt) {
    // A stopped system passes, so particles from Emit still move and die.
    if (_state == State::Paused || !(dt > 0.0f)) return;
    Vector3 gravity(0, kGravity * _gravityModifier, 0);
    for (Particle& p : _particles) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime - kAgeSlack; });

    if (_state == State::Playing && _emitting) {
        float remaining = dt;
        if (_delayLeft > 0) {
            // The delay takes its share first: 0.3 s of delay in a 0.5 s step leaves 0.2 s for
            // emission.
            float used = Mathf::Min(remaining, _delayLeft);
            _delayLeft -= used;
            remaining -= used;
        }
        // A tiny duration with a huge step would loop forever; a frame covers a bounded number of cycles.
        for (int guard = 0; remaining > 0 && guard < 1000; ++guard) {
            // Steps are cut at the cycle's end: at time 4.9 of 5, a 0.3 s step runs as 0.1 and
            // then, when looping, 0.2.
            float step = Mathf::Min(remaining, _duration - _time);
            float from = _time;
            _time += step;
            remaining -= step;
            if (_emissionEnabled) {
                // The fraction carries over between steps: a rate of 10 at 0.016 s adds 0.16, so
                // the seventh step reaches 1.12, spawns one and keeps 0.12.
                _cycleEmitted += static_cast<double>(_rateOverTime.Evaluate(RandomValue())) * step;
                int n = static_cast<int>(std::floor(_cycleEmitted + 1e-4));
                if (n > 0) {
                    _cycleEmitted -= n;
                    Spawn(n);
                }
                // The window includes its start and excludes its end, so a burst on the boundary
                // of two steps fires once.
                for (const Burst& b : _bursts)
                    if (b.time >= from && b.time < _time) Spawn(b.count);
            }
            if (_time >= _duration) {
                if (_loop) {
                    _time = 0;
                } else {
                    _time = _duration;
                    _emitting = false;
                    break;
                }
            }
        }
    }
    if (_state == State::Playing && !_emitting && _particles.empty()) Finish();
}

void ParticleSystem::Finish() {
    // The state is reset before the stop action, so a handler that calls Play starts from a
    // stopped system and is not overwritten.
    _state = State::Stopped;
    _emitting = false;
    _time = 0;
    SceneObject* o = GetSceneObject();
    switch (_stopAction) {
        case ParticleSystemStopAction::None:
            break;
        case ParticleSystemStopAction::Disable:
            if (o) o->SetActive(false);
            break;
        case ParticleSystemStopAction::Destroy:
            if (o) engine::Destroy(o);
            break;
        case ParticleSystemStopAction::Callback: {
            // The handler may destroy this system or its object, so both are checked before the
            // message is sent.
            Ref<ParticleSystem> self(this);
            if (onParticleSystemStopped) onParticleSystemStopped(*this);
            if (self && o && o->IsAlive()) o->SendMessage("OnParticleSystemStopped");
            break;
        }
    }
}

void ParticleSystem::WhenEnabled() {
    if (_playOnAwake && _state == State::Stopped) Play(false);
}

// Deactivation drops the particles without a stop action, as switching an effect off does.
void ParticleSystem::WhenDisabled() {
    _particles.clear();
    _state = State::Stopped;
    _emitting = false;
    _time = 0;
}

void ParticleSystem::EachFrame() {
    Engine& e = Engine::Current();
    // A simulation speed of 0 gives a zero step, which Advance ignores, so the particles freeze.
    float dt = (_useUnscaledTime ? e.UnscaledDeltaTime() : e.DeltaTime()) * _simulationSpeed;
    Advance(dt);
}

}  // namespace engine
