/*
 * Animates a set of lines and a star particle effect for a limited time. `WhenStarted` builds one
 * hidden arc per line, `Show` enables them and sets the end, and `EachFrame` bends the arcs,
 * restarts finished ones and hides everything when time is up. All times are game time; an arc's
 * phase runs from 0 to 1 over its own random duration.
 */
#include "location/core/ElectrifiedFXController.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/services/Random.h"

namespace location {

namespace {
double Now() { return engine::Engine::Current().GameTime(); }
}  // namespace

ElectrifiedFXController::Arc::Arc(engine::LineRenderer* line, float duration) : _line(line) {
    // The rest shape is read once, and later shapes are computed from it, so offsets do not pile
    // up. The three vectors share their indexes and must stay the same length; a null line leaves
    // them empty.
    if (line) _originalPositions = line->GetPositions();
    _positions.resize(_originalPositions.size());
    _moveDir.resize(_originalPositions.size());
    Reset(duration);
    set_enabled(false);
}

void ElectrifiedFXController::Arc::Reset(float duration) {
    _startTime = Now();
    _endTime = _startTime + duration;
    _phase = 0;
    engine::Random& random = engine::Engine::Current().GetRandom();
    for (size_t i = 0; i < _moveDir.size(); ++i) {
        // Normalized so that points differ in direction, while the curve, scale and phase set the
        // distance.
        _moveDir[i] = engine::Vector3(random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f))
                          .Normalized();
        _positions[i] = _originalPositions[i];
    }
    Write();
}

void ElectrifiedFXController::Arc::Update(double time, const engine::AnimationCurve& curve, float noiseScale) {
    // A zero duration is complete at once.
    const double span = _endTime - _startTime;
    // From 10.0 to 10.5, time 10.25 gives 0.5. The clamp holds a late frame at 1, the value
    // `ReadyForReset` waits for.
    _phase = span > 0 ? static_cast<float>(std::clamp((time - _startTime) / span, 0.0, 1.0)) : 1.0f;
    const size_t n = _positions.size();
    for (size_t i = 0; i < n; ++i) {
        // Five points get 0, 0.25, 0.5, 0.75 and 1 along the curve; a single point gets 0, which
        // avoids dividing by zero.
        const float along = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f;
        // A curve value of 0.4, a scale of 3 and a phase of 0.5 move the point 0.6 from its rest
        // position.
        _positions[i] = _originalPositions[i] + _moveDir[i] * curve.Evaluate(along) * noiseScale * _phase;
    }
    // A line with fewer than two points keeps its shape.
    if (n >= 2) Write();
    if (engine::LineRenderer* line = _line.Get())
        if (auto material = line->GetMaterial()) {
            engine::Vector2 offset = material->MainTextureOffset();
            material->SetMainTextureOffset({static_cast<float>(time), offset.y});
        }
}

void ElectrifiedFXController::Arc::Write() {
    if (engine::LineRenderer* line = _line.Get(); line && !_positions.empty()) line->SetPositions(_positions);
}

bool ElectrifiedFXController::Arc::enabled() const {
    engine::LineRenderer* line = _line.Get();
    return line && line->Enabled();
}

void ElectrifiedFXController::Arc::set_enabled(bool on) {
    if (engine::LineRenderer* line = _line.Get()) line->SetEnabled(on);
}

float ElectrifiedFXController::_randomDuration() const {
    return engine::Engine::Current().GetRandom().Range(_durationArcMin, _durationArcMax);
}

void ElectrifiedFXController::WhenStarted() {
    _arcs.clear();
    for (const auto& line : _lines) _arcs.emplace_back(line.Get(), _randomDuration());
    HideStars();
    _showing = false;
}

// Needs `WhenStarted` to have run: before that there are no arcs to enable, and the start would
// clear the flag again.
void ElectrifiedFXController::Show(float duration) {
    for (Arc& arc : _arcs) arc.set_enabled(true);
    ShowStars();
    _endTime = Now() + duration;
    _showing = true;
}

void ElectrifiedFXController::ShowStars() {
    if (engine::ParticleSystem* stars = _particlesStars.Get()) stars->Play();
}

void ElectrifiedFXController::HideStars() {
    if (engine::ParticleSystem* stars = _particlesStars.Get())
        stars->Stop(true, engine::ParticleSystemStopBehavior::StopEmitting);
}

void ElectrifiedFXController::EachFrame() {
    if (!_showing) return;
    const double now = Now();
    for (Arc& arc : _arcs) {
        arc.Update(now, _curveNoiseAlongPath, _noiseScale);
        // Each restart draws a new duration, so the arcs do not stay in step.
        if (arc.ReadyForReset()) arc.Reset(_randomDuration());
    }
    // Tested after the arcs have moved, so even a show of zero duration gets one animated frame.
    if (now >= _endTime) {
        for (Arc& arc : _arcs) arc.set_enabled(false);
        HideStars();
        _showing = false;
    }
}

}  // namespace location
