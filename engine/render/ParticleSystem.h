#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class ParticleSystemStopBehavior { StopEmittingAndClear, StopEmitting };
enum class ParticleSystemStopAction { None, Disable, Destroy, Callback };

// A start colour: one colour, or a random pick between two for each particle.
struct MinMaxGradient {
    Color colorMin = Color::White();
    Color colorMax = Color::White();
    bool randomBetweenTwo = false;

    MinMaxGradient() = default;
    MinMaxGradient(const Color& c) : colorMin(c), colorMax(c) {}
    MinMaxGradient(const Color& a, const Color& b) : colorMin(a), colorMax(b), randomBetweenTwo(true) {}
    // The colour when constant (the max colour, as the one colour is kept there too).
    Color GetColor() const { return colorMax; }
    // The colour for a random value t in [0, 1].
    Color Evaluate(float t) const { return randomBetweenTwo ? Color::Lerp(colorMin, colorMax, t) : colorMax; }
};

// A constant or a random value between two constants.
struct MinMaxCurve {
    float constantMin = 0;
    float constantMax = 0;
    bool randomBetweenTwo = false;

    MinMaxCurve() = default;
    MinMaxCurve(float c) : constantMin(c), constantMax(c) {}
    MinMaxCurve(float a, float b) : constantMin(a), constantMax(b), randomBetweenTwo(true) {}
    float Constant() const { return constantMax; }
    float Evaluate(float t) const {
        return randomBetweenTwo ? Mathf::Lerp(constantMin, constantMax, t) : constantMax;
    }
};

// A particle emitter simulated on the frame step; particles are points with an age, a lifetime, a
// colour, a position and a velocity.
//
// States: playing (emitting while the playback time is within the duration, or looping), stopping
// (emission ended but particles live; still counts as playing), stopped, paused. When a system that
// was playing has no emission left and its last particle dies it becomes stopped and applies its
// stop action: Disable deactivates the object, Destroy destroys it, Callback raises
// `onParticleSystemStopped` and sends the "OnParticleSystemStopped" message to the object.
class ParticleSystem : public Component {
public:
    struct Particle {
        Vector3 position;
        Vector3 velocity;
        Color32 color;
        float size = 1;
        float age = 0;
        float lifetime = 1;
    };

    ParticleSystem() = default;
    ParticleSystem(const ParticleSystem&) = default;

    // Children are the particle systems on descendant objects.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    // Spawns particles now, playing or not; they then simulate like any other.
    void Emit(int count);
    // Advances the simulation by `seconds` now (as the frame step would), optionally restarting.
    void Simulate(float seconds, bool withChildren = true, bool restart = true);

    bool IsPlaying() const { return _state == State::Playing; }
    bool IsEmitting() const { return _state == State::Playing && _emitting; }
    bool IsStopped() const { return _state == State::Stopped; }
    bool IsPaused() const { return _state == State::Paused; }
    int ParticleCount() const { return static_cast<int>(_particles.size()); }
    const std::vector<Particle>& Particles() const { return _particles; }
    // Playback time within the current cycle of the duration.
    float Time() const { return _time; }
    void SetTime(float t) { _time = Mathf::Max(0.0f, t); }

    // Main module.
    float Duration() const { return _duration; }
    void SetDuration(float seconds);
    bool Loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }
    bool Prewarm() const { return _prewarm; }
    void SetPrewarm(bool v) { _prewarm = v; }
    const MinMaxCurve& StartDelay() const { return _startDelay; }
    void SetStartDelay(MinMaxCurve v) { _startDelay = v; }
    const MinMaxCurve& StartLifetime() const { return _startLifetime; }
    void SetStartLifetime(MinMaxCurve v) { _startLifetime = v; }
    const MinMaxCurve& StartSpeed() const { return _startSpeed; }
    void SetStartSpeed(MinMaxCurve v) { _startSpeed = v; }
    const MinMaxCurve& StartSize() const { return _startSize; }
    void SetStartSize(MinMaxCurve v) { _startSize = v; }
    const MinMaxGradient& StartColor() const { return _startColor; }
    void SetStartColor(MinMaxGradient v) { _startColor = v; }
    float GravityModifier() const { return _gravityModifier; }
    void SetGravityModifier(float v) { _gravityModifier = v; }
    int MaxParticles() const { return _maxParticles; }
    void SetMaxParticles(int n) { _maxParticles = n < 0 ? 0 : n; }
    float SimulationSpeed() const { return _simulationSpeed; }
    void SetSimulationSpeed(float s) { _simulationSpeed = s; }
    bool UseUnscaledTime() const { return _useUnscaledTime; }
    void SetUseUnscaledTime(bool v) { _useUnscaledTime = v; }
    bool PlayOnAwake() const { return _playOnAwake; }
    void SetPlayOnAwake(bool v) { _playOnAwake = v; }
    ParticleSystemStopAction StopAction() const { return _stopAction; }
    void SetStopAction(ParticleSystemStopAction a) { _stopAction = a; }

    // Emission module.
    bool EmissionEnabled() const { return _emissionEnabled; }
    void SetEmissionEnabled(bool v) { _emissionEnabled = v; }
    // Particles per second.
    const MinMaxCurve& RateOverTime() const { return _rateOverTime; }
    void SetRateOverTime(MinMaxCurve v) { _rateOverTime = v; }
    // A burst of `count` particles at a time of each cycle.
    void AddBurst(float time, int count) { _bursts.push_back({time, count}); }
    void ClearBursts() { _bursts.clear(); }

    Delegate<void(ParticleSystem&)> onParticleSystemStopped;

    void WhenEnabled() override;
    void WhenDisabled() override;
    void EachFrame() override;

private:
    enum class State { Stopped, Playing, Paused };
    struct Burst {
        float time;
        int count;
    };

    std::vector<ParticleSystem*> Family(bool withChildren);
    void Advance(float dt);
    void Spawn(int count);
    void Finish();

    State _state = State::Stopped;
    bool _emitting = false;
    float _time = 0;
    float _delayLeft = 0;
    double _cycleEmitted = 0;  // particles the rate has produced this cycle
    std::vector<Particle> _particles;

    float _duration = 5.0f;
    bool _loop = true;
    bool _prewarm = false;
    MinMaxCurve _startDelay{0.0f};
    MinMaxCurve _startLifetime{5.0f};
    MinMaxCurve _startSpeed{5.0f};
    MinMaxCurve _startSize{1.0f};
    MinMaxGradient _startColor;
    float _gravityModifier = 0;
    int _maxParticles = 1000;
    float _simulationSpeed = 1.0f;
    bool _useUnscaledTime = false;
    bool _playOnAwake = true;
    ParticleSystemStopAction _stopAction = ParticleSystemStopAction::None;
    bool _emissionEnabled = true;
    MinMaxCurve _rateOverTime{10.0f};
    std::vector<Burst> _bursts;
};

}  // namespace engine
