/*
 * Runs the life of a tween: settings, control calls, the playhead and the callbacks. Update, or
 * SeekFromParent for a tween in a sequence, starts the tween on first use and works out the target
 * loop and time; AdvanceTo then renders there, and Finish raises completion and may kill the
 * tween. Subclasses supply Startup, Render and the loop hooks. Callbacks may restart, move or kill
 * the very tween that is calling them, so _generation is raised by each such operation, and code
 * that resumes after a callback compares it with the value noted earlier before touching state.
 */
#include "engine/tween/Tween.h"

#include <cmath>
#include <exception>
#include <limits>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/math/AnimationCurve.h"
#include "engine/tween/EaseFunctions.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/ValueTween.h"

namespace engine {

namespace {
// More loop ends than this in one step are not rendered one by one: nothing could see them.
constexpr int MaxRenderedLoopEnds = 64;

// A tween defined by two functions: one run at the start, which may refuse, and one given the
// eased progress of each render. Either may be empty.
class CustomTween final : public Tween {
public:
    CustomTween(Token token, std::function<bool()> start, std::function<void(float)> apply, float duration)
        : Tween(token), _start(std::move(start)), _apply(std::move(apply)) {
        _duration = duration;
    }

private:
    // Returning false makes Start kill the tween; without a start function the start succeeds.
    bool Startup() override { return _start ? _start() : true; }
    void Render(float loopTime, int loop) override {
        // A tween without length shows its end at once, and the division by zero is avoided.
        float t = _duration > 0 ? loopTime / _duration : 1.0f;
        // Progress is flipped before easing, so a backwards loop retraces the same curve: loop
        // time 0.25 of 1 is eased as 0.75.
        if (IsBackwardsLoop(loop)) t = 1.0f - t;
        if (_apply) _apply(EaseAt(t));
    }

    std::function<bool()> _start;
    std::function<void(float)> _apply;
};

}  // namespace

namespace detail {
float CleanDuration(float duration) {
    // NaN fails every comparison, so it needs its own test.
    if (std::isnan(duration) || duration < 0) {
        Debug::LogWarning("A tween's duration must be zero or more; using 0");
        return 0;
    }
    return duration;
}

// The template body lives in this source file, so each value type needs an explicit instantiation
// below; another type would fail to link.
template <class T>
TweenPtr MakeValueTween(std::function<T()> getter, std::function<void(T)> setter, T value, float duration,
                        bool from) {
    return MakeAccessTween<T>(FunctionAccess<T>{std::move(setter), std::move(getter)}, value, duration, from);
}

template TweenPtr MakeValueTween<float>(std::function<float()>, std::function<void(float)>, float, float,
                                        bool);
template TweenPtr MakeValueTween<int>(std::function<int()>, std::function<void(int)>, int, float, bool);
template TweenPtr MakeValueTween<Vector2>(std::function<Vector2()>, std::function<void(Vector2)>, Vector2,
                                          float, bool);
template TweenPtr MakeValueTween<Vector3>(std::function<Vector3()>, std::function<void(Vector3)>, Vector3,
                                          float, bool);
template TweenPtr MakeValueTween<Vector4>(std::function<Vector4()>, std::function<void(Vector4)>, Vector4,
                                          float, bool);
template TweenPtr MakeValueTween<Color>(std::function<Color()>, std::function<void(Color)>, Color, float,
                                        bool);
template TweenPtr MakeValueTween<Quaternion>(std::function<Quaternion()>, std::function<void(Quaternion)>,
                                             Quaternion, float, bool);
}  // namespace detail

// Rarely used settings, kept apart so that a plain tween carries no more than a pointer to them.
struct Tween::Extras {
    float easeParam = 0;
    float easePeriod = 0;
    std::shared_ptr<const AnimationCurve> curve;
    Delegate<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;
};

// Writers come through here and allocate on demand. Readers test _extras instead, so raising an
// unset callback allocates nothing.
Tween::Extras& Tween::More() {
    if (!_extras) _extras = std::make_unique<Extras>();
    return *_extras;
}

Tween::Tween(Token) {
    // Without a running engine or a manager in its registry, the members keep their initial
    // values.
    if (Engine* e = Engine::CurrentOrNull()) {
        if (auto* m = e->GetRegistry().Find<TweenManager>()) {
            _ease = m->_defaultEase;
            _autoKill = m->_defaultAutoKill;
        }
    }
}

Tween::~Tween() = default;

void Tween::Launch(const TweenPtr& tween) {
    TweenManager::Track(tween);
}

TweenPtr Tween::Virtual(float from, float to, float duration, std::function<void(float)> onValue) {
    // The getter returns the captured start number, since there is no property to read it from.
    return detail::MakeValueTween<float>([from] { return from; }, std::move(onValue), to, duration, false);
}

TweenPtr Tween::DelayedCall(float delay, Delegate<void()> callback, bool ignoreTimeScale) {
    // An empty sequence has no length, so it completes in the same update that uses up the delay.
    auto s = Sequence::Create();
    s->SetDelay(delay);
    s->SetUpdate(ignoreTimeScale);
    s->OnComplete(std::move(callback));
    return s;
}

TweenPtr Tween::Custom(std::function<bool()> start, std::function<void(float)> apply, float duration) {
    struct Maker : Tween {
        static TweenPtr Make(std::function<bool()> s, std::function<void(float)> a, float d) {
            return std::make_shared<CustomTween>(Token{}, std::move(s), std::move(a), detail::CleanDuration(d));
        }
    };
    TweenPtr t = Maker::Make(std::move(start), std::move(apply), duration);
    Launch(t);
    return t;
}

// --- settings ---------------------------------------------------------------------------------

TweenPtr Tween::SetEase(Ease ease) {
    // Unset is resolved now, to the manager's default or else OutQuad, so a later change of the
    // default does not alter this tween.
    if (ease == Ease::Unset) {
        ease = Ease::OutQuad;
        if (Engine* e = Engine::CurrentOrNull())
            if (auto* m = e->GetRegistry().Find<TweenManager>()) ease = m->_defaultEase;
    }
    _ease = ease;
    // The latest ease setting wins: an earlier curve and explicit parameters are dropped.
    _curved = false;
    if (_extras) _extras->curve.reset();
    _customEaseParams = false;
    return Self();
}

TweenPtr Tween::SetEase(Ease ease, float overshootOrAmplitude, float period) {
    // This has to come first, because it clears the flag set on the next line.
    SetEase(ease);
    _customEaseParams = true;
    More().easeParam = overshootOrAmplitude;
    More().easePeriod = period;
    return Self();
}

TweenPtr Tween::SetEase(const AnimationCurve& curve) {
    // The tween keeps its own copy, so the caller may change or destroy the curve afterwards.
    More().curve = std::make_shared<const AnimationCurve>(curve);
    _curved = true;
    return Self();
}

TweenPtr Tween::SetLoops(int loops, LoopType type) {
    // The parent stored this tween's span when it was added, and changing the loops now would
    // leave that span out of date.
    if (_parent) {
        Debug::LogWarning("A tween inside a sequence keeps the loops it had when it was added");
        return Self();
    }
    // Zero loops count as one, and any negative number as endless: -5 is stored as -1.
    if (loops == 0 || loops < -1) loops = loops < 0 ? -1 : 1;
    _loops = loops;
    _loopType = type;
    return Self();
}

TweenPtr Tween::SetDelay(float seconds) {
    if (_parent) {
        Debug::LogWarning("A tween inside a sequence keeps the delay it had when it was added");
        return Self();
    }
    _delay = (std::isnan(seconds) || seconds < 0) ? 0 : seconds;
    return Self();
}

TweenPtr Tween::SetUpdate(bool independentUpdate) {
    _independent = independentUpdate;
    return Self();
}

TweenPtr Tween::SetAutoKill(bool autoKill) {
    _autoKill = autoKill;
    return Self();
}

TweenPtr Tween::SetRelative(bool relative) {
    _relative = relative;
    return Self();
}

TweenPtr Tween::SetTarget(const void* target) {
    _target = target;
    // A plain address has no lifetime to follow, so one left from an earlier object target must
    // not remain.
    _targetLife.reset();
    return Self();
}

TweenPtr Tween::SetTarget(const Object* target) {
    _target = static_cast<const void*>(target);
    // The object's life handle is kept beside the address, so its destruction can be noticed
    // without reading the object itself.
    _targetLife = target ? target->Life() : nullptr;
    return Self();
}

TweenPtr Tween::OnStart(Delegate<void()> callback) {
    More().onStart = std::move(callback);
    return Self();
}
TweenPtr Tween::OnUpdate(Delegate<void()> callback) {
    More().onUpdate = std::move(callback);
    return Self();
}
TweenPtr Tween::OnStepComplete(Delegate<void()> callback) {
    More().onStepComplete = std::move(callback);
    return Self();
}
TweenPtr Tween::OnComplete(Delegate<void()> callback) {
    More().onComplete = std::move(callback);
    return Self();
}
TweenPtr Tween::OnKill(Delegate<void()> callback) {
    More().onKill = std::move(callback);
    return Self();
}

// --- control ----------------------------------------------------------------------------------

void Tween::Play() {
    // A tween inside a sequence is moved by its parent alone, so the control calls ignore it.
    if (!_active || _parent) return;
    _playing = true;
}

void Tween::Pause() {
    if (!_active || _parent) return;
    _playing = false;
}

void Tween::Restart(bool includeDelay) {
    if (!_active || _parent) return;
    // Rendering and callbacks can release the last outside handle; this one keeps the tween alive
    // until the method returns.
    auto keep = Self();
    ++_generation;
    _complete = false;
    // A tween that has not started has shown nothing, so there is nothing to put back.
    if (_started) {
        _loop = 0;
        _loopTime = 0;
        ResetToStart();
    }
    // Counting the whole delay as elapsed is how it is skipped.
    _delayElapsed = includeDelay ? 0 : _delay;
    _playing = true;
}

void Tween::Rewind(bool includeDelay) {
    if (!_active || _parent) return;
    Restart(includeDelay);
    _playing = false;
}

void Tween::Goto(float time, bool andPlay) {
    if (!_active || _parent) return;
    auto keep = Self();
    uint32_t gen = ++_generation;
    _delayElapsed = _delay;
    _playing = andPlay;
    if (!EnsureStarted() || gen != _generation) return;
    // Noted before seeking, so moving a finished tween to its end again does not raise completion
    // twice.
    bool wasComplete = _complete;
    if (SeekTo(std::isnan(time) ? 0 : time) && !wasComplete && gen == _generation && _active) Finish(gen);
}

void Tween::Complete() {
    if (!_active || _parent || _complete) return;
    auto keep = Self();
    uint32_t gen = ++_generation;
    _delayElapsed = _delay;
    if (!EnsureStarted() || gen != _generation) return;
    // An endless tween has no last loop, so it runs to the end of the current one.
    int last = _loops < 0 ? _loop : _loops - 1;
    AdvanceTo(last, _duration, true, gen);
    if (gen == _generation && _active && _complete) Finish(gen);
}

void Tween::Kill(bool complete) {
    if (!_active || _parent) return;
    auto keep = Self();
    if (complete && !_complete) {
        Complete();
        // Complete may already have killed the tween through auto-kill or a callback; otherwise
        // the kill below is still needed.
        if (!_active) return;
    }
    KillNow();
}

// --- state ------------------------------------------------------------------------------------

float Tween::Elapsed(bool includeLoops) const {
    // With duration 2, in loop index 3 at loop time 0.5, the total is 6.5.
    return includeLoops ? static_cast<float>(_loop) * _duration + _loopTime : _loopTime;
}

float Tween::Duration(bool includeLoops) const {
    if (!includeLoops) return _duration;
    if (_loops < 0) return std::numeric_limits<float>::infinity();
    return _duration * static_cast<float>(_loops);
}

int Tween::CompletedLoops() const {
    // On completion _loop stays at the index of the last loop, so it is one short: three loops end
    // with _loop at 2 and report 3.
    if (!_complete) return _loop;
    return _loops < 0 ? _loop + 1 : _loops;
}

// Reads _extras without a test, so it may be called just when a curve or explicit parameters are
// set; those overloads of SetEase create it.
float Tween::CustomEaseAt(float t) const {
    if (_curved) return EaseFunctions::Evaluate(*_extras->curve, t);
    return EaseFunctions::Evaluate(_ease, t, _extras->easeParam, _extras->easePeriod);
}

void Tween::Raise(Delegate<void()>& callback) {
    if (callback) callback();
}

void Tween::Raise(Delegate<void()> Extras::*callback) {
    if (_extras) Raise((*_extras).*callback);
}

// --- the playhead -----------------------------------------------------------------------------

void Tween::Update(float dt) {
    if (!_active || !_playing || _complete) return;
    if (_delayElapsed < _delay) {
        _delayElapsed += dt;
        if (_delayElapsed < _delay) return;
        // Time beyond the delay is played at once. With delay 1, 0.9 elapsed and a step of 0.25,
        // the tween starts with 0.15.
        dt = _delayElapsed - _delay;
        _delayElapsed = _delay;
    }
    uint32_t gen = _generation;
    if (!EnsureStarted() || gen != _generation) return;
    // A zero duration cannot be divided by. The tween goes straight to its last loop and
    // completes, while an endless one renders without completing.
    if (_duration <= 0) {
        AdvanceTo(_loops < 0 ? _loop : _loops - 1, 0, _loops >= 0, gen);
    } else {
        float time = _loopTime + dt;
        // The slack lets a time that rounding leaves just short of the loop's end count as
        // reaching it.
        const double reach = static_cast<double>(time) + EndSlack;
        // Nearly every update stays inside its loop: then no division (the margin keeps the
        // answer exactly what the division gives).
        double whole = reach >= 0 && reach < _duration * (1 - 1e-9) ? 0.0 : std::floor(reach / _duration);
        // Capping the count keeps the conversion to int within range after a huge step or with a
        // tiny duration.
        whole = std::min(whole, 1e6);
        int loop = _loop + static_cast<int>(whole);
        // With duration 1, loop time 0.75 and a step of 1.5, the total is 2.25: two loops on, at
        // 0.25. The slack can round the count up past the real time, hence the floor at 0.
        float loopTime = std::max(0.0f, static_cast<float>(time - whole * _duration));
        bool end = false;
        // Past the last loop, the playhead is held at that loop's end instead of entering one that
        // does not exist.
        if (_loops >= 0 && loop > _loops - 1) {
            loop = _loops - 1;
            loopTime = _duration;
            end = true;
        }
        if (loop == _loop && !end) {
            // Within the loop it was in, as nearly every update is: the tail of AdvanceTo.
            _loopTime = loopTime;
            Render(_loopTime, _loop);
            Raise(&Extras::onUpdate);
        } else {
            AdvanceTo(loop, loopTime, end, gen);
        }
    }
    // Runs after the update callback, which may already have restarted or killed the tween.
    if (gen == _generation && _active && _complete) Finish(gen);
}

// The closing part of an update for a caller that has already rendered the value; the generation
// passed in must be the one noted before that.
void Tween::Updated(uint32_t generation) {
    Raise(&Extras::onUpdate);
    if (generation == _generation && _active && _complete) Finish(generation);
}

void Tween::SeekFromParent(float time) {
    if (!_active) return;
    uint32_t gen = _generation;
    if (!EnsureStarted() || gen != _generation) return;
    bool wasComplete = _complete;
    // Raises completion without going through Finish, so auto-kill does not apply and the sequence
    // can play this child again in its next loop or when running backwards.
    if (SeekTo(time) && !wasComplete && gen == _generation && _active) Raise(&Extras::onComplete);
}

bool Tween::Start() {
    // Set before Startup, so code run from there already sees the tween as started.
    _started = true;
    bool ok = false;
    try {
        ok = Startup();
    } catch (const std::exception& e) {
        Debug::LogException(std::string("A tween failed to start: ") + e.what());
    } catch (...) {
        Debug::LogException("A tween failed to start");
    }
    if (!ok) {
        KillNow();
        return false;
    }
    uint32_t gen = _generation;
    Raise(&Extras::onStart);
    // The start callback may have killed or moved the tween, in which case the caller must not go
    // on.
    return _active && gen == _generation;
}

void Tween::AdvanceTo(int loop, float loopTime, bool reachesEnd, uint32_t generation) {
    // Going from loop 0 to 1000 sets _loop to 936 and plays the last 64 ends; the step callbacks
    // of the skipped loops are not raised.
    if (loop - _loop > MaxRenderedLoopEnds) _loop = loop - MaxRenderedLoopEnds;  // keeps yo-yo parity (even)
    while (_loop < loop) {
        // Each loop is shown at its end before the next begins, so no final value is missed when a
        // step crosses a boundary.
        Render(_duration, _loop);
        // Advanced before the callback and LoopStarted, so both see the loop that is about to
        // play.
        ++_loop;
        _loopTime = 0;
        Raise(&Extras::onStepComplete);
        if (generation != _generation || !_active) return;
        LoopStarted();
    }
    _loopTime = loopTime;
    Render(_loopTime, _loop);
    Raise(&Extras::onUpdate);
    if (generation != _generation || !_active) return;
    if (reachesEnd && !_complete) {
        // Set before the callback, so a query from inside it already counts the last loop.
        _complete = true;
        Raise(&Extras::onStepComplete);
    }
}

// Moves to a time counted across all loops, without the delay, and returns true if that is the end
// and the tween is complete there.
bool Tween::SeekTo(float time) {
    if (time < 0) time = 0;
    int loop;
    float loopTime;
    bool end = false;
    if (_duration <= 0) {
        loop = _loops < 0 ? _loop : _loops - 1;
        loopTime = 0;
        end = _loops >= 0;
    } else if (_loops >= 0 && time + EndSlack >= Span()) {
        // The exact end belongs to the last loop, not to a new one: with duration 2 and three
        // loops, time 5 is loop 2 at 1, and time 6 is loop 2 at 2.
        loop = _loops - 1;
        loopTime = _duration;
        end = true;
    } else {
        double whole = std::min(std::floor(static_cast<double>(time) / _duration), 1e6);
        loop = static_cast<int>(whole);
        loopTime = std::max(0.0f, static_cast<float>(time - whole * _duration));
    }
    if (loop < _loop || (loop == _loop && loopTime < _loopTime)) {
        // Moving back makes the tween unfinished again, so its completion can be raised anew.
        _complete = false;
        // AdvanceTo can go forwards through loops but not back, so an earlier loop is reached from
        // the very beginning. Within the same loop, rendering the earlier time is enough.
        if (loop != _loop) {
            // Earlier loop: back to the very start, then forwards to it.
            _loop = 0;
            _loopTime = 0;
            ResetToStart();
        }
    }
    uint32_t gen = _generation;
    AdvanceTo(loop, loopTime, end, gen);
    return end && gen == _generation && _complete;
}

void Tween::Finish(uint32_t generation) {
    Raise(&Extras::onComplete);
    if (generation != _generation) return;  // restarted or killed from the callback
    if (_autoKill && _active) KillNow();
}

void Tween::KillNow() {
    if (!_active) return;
    // Cleared first, so a kill requested from the callbacks below returns at once and onKill is
    // raised a single time.
    _active = false;
    // Tells any update still running further up the call stack to stop.
    ++_generation;
    // Comes before this tween's own callback, so the children of a sequence raise theirs first.
    Killed();
    Raise(&Extras::onKill);
    // Nothing can raise them any more; dropping them breaks cycles through captured handles.
    if (_extras) {
        _extras->onStart = nullptr;
        _extras->onUpdate = nullptr;
        _extras->onStepComplete = nullptr;
        _extras->onComplete = nullptr;
        _extras->onKill = nullptr;
    }
}

}  // namespace engine
