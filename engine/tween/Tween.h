#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/core/Delegate.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/tween/Ease.h"
#include "engine/tween/EaseFunctions.h"

namespace engine {

class AnimationCurve;
class Tween;
class Sequence;
class TweenManager;

// Tweens are handed out as shared handles: a handle stays valid after its tween ended, and
// every call on an ended tween does nothing.
using TweenPtr = std::shared_ptr<Tween>;

enum class LoopType {
    Restart,      // each loop starts again from the start value
    Yoyo,         // every other loop plays backwards
    Incremental,  // each loop continues from the previous end (vectors and numbers)
};

// The value types a getter/setter tween can animate.
template <class T>
concept Tweenable = std::is_same_v<T, float> || std::is_same_v<T, int> || std::is_same_v<T, Vector2> ||
    std::is_same_v<T, Vector3> || std::is_same_v<T, Vector4> || std::is_same_v<T, Color> ||
    std::is_same_v<T, Quaternion>;

namespace detail {
template <class G>
using TweenValueOf = std::decay_t<std::invoke_result_t<G&>>;

template <class T>
TweenPtr MakeValueTween(std::function<T()> getter, std::function<void(T)> setter, T value, float duration,
                        bool from);
template <class T, class Getter, class Setter>
struct CallableAccess;
template <class T, class Access>
TweenPtr MakeAccessTween(Access access, T value, float duration, bool from, const void* touches = nullptr);
}  // namespace detail

// One animation on the timeline of the engine's tween manager: a value tween, a custom tween or a
// sequence of them. A new tween plays by itself; it does nothing in the call that makes it and
// starts (captures its start values, raises OnStart) at the tween manager's next update, which
// runs in the engine's Tweens phase. Tweens run on scaled time unless `SetUpdate(true)`.
//
// Settings return the tween so they can be chained:
//   Tween::To(get, set, 1.0f, 0.3f)->SetEase(Ease::OutBack)->SetDelay(0.1f)->OnComplete(done);
class Tween : public std::enable_shared_from_this<Tween> {
protected:
    struct Token {};

public:
    explicit Tween(Token);
    virtual ~Tween();
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // --- creation ---------------------------------------------------------------------------
    // From the getter's current value (read when the tween starts) to `end`. Quaternions slerp;
    // ints round. The value type is the getter's return type.
    template <class G, class S>
    requires Tweenable<detail::TweenValueOf<G>> && std::is_invocable_v<S&, detail::TweenValueOf<G>>
    static TweenPtr To(G getter, S setter, detail::TweenValueOf<G> end, float duration) {
        using T = detail::TweenValueOf<G>;
        return detail::MakeAccessTween<T>(detail::CallableAccess<T, G, S>{std::move(setter), std::move(getter)},
                                          end, duration, false);
    }
    // From `from` to the getter's current value (both taken when the tween starts).
    template <class G, class S>
    requires Tweenable<detail::TweenValueOf<G>> && std::is_invocable_v<S&, detail::TweenValueOf<G>>
    static TweenPtr From(G getter, S setter, detail::TweenValueOf<G> from, float duration) {
        using T = detail::TweenValueOf<G>;
        return detail::MakeAccessTween<T>(detail::CallableAccess<T, G, S>{std::move(setter), std::move(getter)},
                                          from, duration, true);
    }
    // A float from `from` to `to` handed to `onValue` at each update, with no target.
    static TweenPtr Virtual(float from, float to, float duration, std::function<void(float)> onValue);
    // Calls `callback` once after `delay` seconds (on unscaled time unless told otherwise).
    static TweenPtr DelayedCall(float delay, Delegate<void()> callback, bool ignoreTimeScale = true);
    // A tween of its own making: `start` runs when it starts (return false to kill it), `apply`
    // gets the eased progress at each update (1 at the end; beyond [0, 1] for overshooting eases).
    static TweenPtr Custom(std::function<bool()> start, std::function<void(float eased)> apply,
                           float duration);

    // --- settings ----------------------------------------------------------------------------
    TweenPtr SetEase(Ease ease);
    // Back overshoot, or elastic amplitude and period (period <= 0: the canonical one).
    TweenPtr SetEase(Ease ease, float overshootOrAmplitude, float period = 0);
    TweenPtr SetEase(const AnimationCurve& curve);
    // `loops` plays in all; -1 loops endlessly. Inside a sequence endless loops count as one.
    TweenPtr SetLoops(int loops, LoopType type = LoopType::Restart);
    TweenPtr SetDelay(float seconds);
    // true: runs on unscaled time, independent of the time scale.
    TweenPtr SetUpdate(bool independentUpdate);
    // false: the tween stays alive when it completes, so it can be restarted.
    TweenPtr SetAutoKill(bool autoKill = true);
    // The end value is an offset from the start value (value tweens).
    TweenPtr SetRelative(bool relative = true);
    // What the tween animates, for the manager's by-target calls. An engine object target is
    // watched: once it is destroyed the tween is killed without being touched again.
    TweenPtr SetTarget(const void* target);
    TweenPtr SetTarget(const Object* target);

    // Callbacks (each setter replaces the previous handler list).
    TweenPtr OnStart(Delegate<void()> callback);
    TweenPtr OnUpdate(Delegate<void()> callback);
    TweenPtr OnStepComplete(Delegate<void()> callback);
    TweenPtr OnComplete(Delegate<void()> callback);
    TweenPtr OnKill(Delegate<void()> callback);

    // --- control (ignored once killed, and on tweens inside a sequence) -----------------------
    void Play();
    void Pause();
    // Back to the start (values included) and playing; `includeDelay` waits the delay again.
    void Restart(bool includeDelay = true);
    // Back to the start and paused.
    void Rewind(bool includeDelay = true);
    // To `time` seconds (loops included, delay excluded), paused unless `andPlay`; reaching the
    // end completes it.
    void Goto(float time, bool andPlay = false);
    // Jumps to the end (the end of the current loop when looping endlessly) and completes.
    void Complete();
    void Kill(bool complete = false);

    // --- state -------------------------------------------------------------------------------
    bool IsActive() const { return _active; }
    bool IsPlaying() const { return _active && _playing && !_complete; }
    bool IsComplete() const { return _complete; }
    bool IsStarted() const { return _started; }
    bool IsInSequence() const { return _parent != nullptr; }
    // Seconds played after the delay: over all loops, or within the current one.
    float Elapsed(bool includeLoops = true) const;
    // One loop, or all of them (infinite when looping endlessly).
    float Duration(bool includeLoops = true) const;
    float Delay() const { return _delay; }
    int Loops() const { return _loops; }
    int CompletedLoops() const;
    LoopType GetLoopType() const { return _loopType; }
    Ease GetEase() const { return _ease; }
    bool IsIndependentUpdate() const { return _independent; }
    bool AutoKill() const { return _autoKill; }
    const void* Target() const { return _target; }

protected:
    float _duration = 0;

    // Kinds of tween override these.
    // Captures start values; false kills the tween.
    virtual bool Startup() { return true; }
    // Shows the state `loopTime` seconds into loop `loop`.
    virtual void Render(float loopTime, int loop) = 0;
    // A new loop begins (after the previous one's end was rendered).
    virtual void LoopStarted() {}
    // Back at the very start (restart, rewind, a parent jumping back).
    virtual void ResetToStart() { Render(0, 0); }
    virtual void Killed() {}

    // Hands a new tween to the engine's tween manager (every factory does).
    static void Launch(const TweenPtr& tween);

    // The eased progress for a linear one.
    float EaseAt(float t) const {
        if (_curved || _customEaseParams) return CustomEaseAt(t);
        // The default ease, which most tweens keep, without the call through the table.
        if (_ease == Ease::OutQuad) return t * (2.0f - t);
        return EaseFunctions::Evaluate(_ease, t);
    }
    // Whether loop `loop` plays backwards.
    bool IsBackwardsLoop(int loop) const { return _loopType == LoopType::Yoyo && (loop & 1) != 0; }

    // One manager update of a kind that can show a state without a virtual call: an update that
    // stays inside the loop it is in, as nearly every one is, is done here and shown by `show`
    // (loop time, loop); any other takes Update. Both give the same state and callbacks.
    template <class Show>
    void SteadyStep(float dt, Show&& show) {
        if (_active && _playing && !_complete && _started && !(_delayElapsed < _delay) && _duration > 0 &&
            (_loops < 0 || _loop < _loops)) {
            const float time = _loopTime + dt;
            const double reach = static_cast<double>(time) + EndSlack;
            if (reach >= 0 && reach < _duration * (1 - 1e-9)) {
                const uint32_t gen = _generation;
                // As Update computes it, whole loops being 0.
                _loopTime = std::max(0.0f, static_cast<float>(time - 0.0 * _duration));
                show(_loopTime, _loop);
                if (_extras || _complete) Updated(gen);
                return;
            }
        }
        Update(dt);
    }

private:
    friend class Sequence;
    friend class TweenManager;

    // Frame deltas add up in floats; a loop that falls this short of its end still counts as
    // ended, so a 1 s tween stepped 30 times by 1/30 s completes on the 30th step.
    static constexpr float EndSlack = 1e-5f;

    TweenPtr Self() { return shared_from_this(); }
    // Driven by the manager: `dt` seconds of this tween's clock.
    void Update(float dt);
    // What the manager calls each update; kinds override it with SteadyStep.
    virtual void Step(float dt) { Update(dt); }
    // The end of an update inside its loop: OnUpdate, and the end if a callback completed it.
    void Updated(uint32_t generation);
    // Driven by a parent sequence: to `time` seconds of the whole tween (loops included).
    void SeekFromParent(float time);
    float Span() const { return _loops < 0 ? _duration : _duration * static_cast<float>(_loops); }
    bool EnsureStarted() { return _started ? _active : Start(); }
    bool Start();
    // Walks the playhead forward to (loop, loopTime), rendering the ends of the loops it leaves.
    void AdvanceTo(int loop, float loopTime, bool reachesEnd, uint32_t generation);
    // To `time` seconds of the whole tween, forwards or backwards; true when it reached the end.
    bool SeekTo(float time);
    void Finish(uint32_t generation);
    void KillNow();
    float CustomEaseAt(float t) const;
    // Raises `callback` when it has handlers.
    static void Raise(Delegate<void()>& callback);
    // What few tweens use lives apart, so that updates walk less memory.
    struct Extras;
    Extras& More();
    // Raises one of the callbacks, when it has handlers.
    void Raise(Delegate<void()> Extras::*callback);

    // What every update reads comes first, together (the manager walks thousands of tweens).
    float _delay = 0;
    float _delayElapsed = 0;
    float _loopTime = 0;
    int _loops = 1;
    int _loop = 0;
    // Counts jumps (restart, complete, kill...) so a walk interrupted by a callback's jump stops.
    uint32_t _generation = 0;
    Ease _ease = Ease::OutQuad;
    LoopType _loopType = LoopType::Restart;
    bool _started = false;
    bool _active = true;
    bool _playing = true;
    bool _complete = false;
    bool _independent = false;
    bool _customEaseParams = false;
    bool _curved = false;  // eases along the curve kept in the extras
    bool _autoKill = true;

protected:
    bool _relative = false;
    // Where in its target each update writes, if the kind knows: the manager asks for it ahead.
    const void* _touches = nullptr;
    // Whether the engine object the tween animates (if it has one) is still there.
    bool TargetAlive() const { return !_targetLife || _targetLife->object; }

private:
    Sequence* _parent = nullptr;
    std::shared_ptr<detail::Liveness> _targetLife;
    const void* _target = nullptr;
    std::unique_ptr<Extras> _extras;  // made when first needed
};

}  // namespace engine

// What `To` and `From` make; included last, as it builds on the class above.
#include "engine/tween/ValueTween.h"
