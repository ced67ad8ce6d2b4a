#pragma once
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <type_traits>

#include "engine/tween/Tween.h"

namespace engine::detail {

// A negative or NaN duration is logged and becomes 0.
float CleanDuration(float duration);

// Interpolation and arithmetic per value type.
template <class T>
T Interpolate(const T& a, const T& b, float e) {
    if constexpr (std::is_same_v<T, float>) {
        return a + (b - a) * e;
    } else if constexpr (std::is_same_v<T, int>) {
        double v = std::round(static_cast<double>(a) + (static_cast<double>(b) - a) * e);
        if (!(v > std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
        if (!(v < std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
        return static_cast<int>(v);
    } else if constexpr (std::is_same_v<T, Quaternion>) {
        return Quaternion::SlerpUnclamped(a, b, e);
    } else {
        return T::LerpUnclamped(a, b, e);
    }
}

template <class T>
T Offset(const T& base, const T& by) {
    if constexpr (std::is_same_v<T, Quaternion>) {
        return base * by;
    } else {
        return base + by;
    }
}

// The value of a getter/setter tween, reached through two functions (the setter, used at each
// update, first).
template <class T>
struct FunctionAccess {
    std::function<void(T)> setter;
    std::function<T()> getter;
    T Get() const { return getter ? getter() : T{}; }
    void Set(const T& v) const {
        if (setter) setter(v);
    }
};

// The value of a getter/setter tween made from the caller's own functions, kept as they are, so
// that an update calls the setter directly. An empty function object (a `std::function` or a
// null function pointer) does nothing, as an empty one does in `FunctionAccess`.
template <class T, class Getter, class Setter>
struct CallableAccess {
    Setter setter;
    Getter getter;
    template <class F>
    static bool Usable(const F& f) {
        if constexpr (std::is_constructible_v<bool, const F&>) {
            return static_cast<bool>(f);
        } else {
            return true;
        }
    }
    T Get() { return Usable(getter) ? T(std::invoke(getter)) : T{}; }
    void Set(const T& v) {
        if (Usable(setter)) std::invoke(setter, T(v));
    }
};

// A value of one engine object, read and written directly (no function object, no handle). The
// object is the tween's target, so the manager kills the tween once it is destroyed; within an
// update its liveness block, which the manager has just read, is checked again before each write.
template <class C, class T, class Getter, class Setter>
struct ObjectAccess {
    C* object;
    std::shared_ptr<Liveness> life;
    Getter get;
    Setter set;
    T Get() const { return life->object ? get(*object) : T{}; }
    void Set(const T& v) const {
        if (life->object) set(*object, v);
    }
};

// The value tween: where the value lives, its start and end. What an update reads (the ends and
// the access) comes first, right after the tween's own state, so that it spans fewer cache lines.
template <class T, class Access>
class ValueTween final : public Tween {
public:
    ValueTween(Token token, Access access, T value, float duration, bool from, const void* touches)
        : Tween(token), _access(std::move(access)), _value(value), _from(from) {
        _duration = duration;
        _touches = touches;
    }

private:
    bool Startup() override {
        T current = _access.Get();
        T other = _relative ? Offset(current, _value) : _value;
        _start = _from ? other : current;
        _end = _from ? current : other;
        return true;
    }

    void Render(float loopTime, int loop) override { Show(loopTime, loop); }
    void Step(float dt) override {
        SteadyStep(dt, [this](float loopTime, int loop) { Show(loopTime, loop); });
    }

    void Show(float loopTime, int loop) {
        float t = _duration > 0 ? loopTime / _duration : 1.0f;
        if (IsBackwardsLoop(loop)) t = 1.0f - t;
        float e = EaseAt(t);
        if constexpr (!std::is_same_v<T, Quaternion>) {
            if (GetLoopType() == LoopType::Incremental && loop > 0) {
                // Each loop is shifted by the whole change of the loops before it.
                T shift = (_end - _start) *
                          static_cast<std::conditional_t<std::is_same_v<T, int>, int, float>>(loop);
                _access.Set(Interpolate(_start + shift, _end + shift, e));
                return;
            }
        }
        _access.Set(Interpolate(_start, _end, e));
    }

    T _start{}, _end{};
    Access _access;
    // Read only when it starts.
    T _value;
    bool _from;
};

// Makes a value tween and hands it to the tween manager.
// `touches`: where each update writes, if known (see BoundTween).
template <class T, class Access>
TweenPtr MakeAccessTween(Access access, T value, float duration, bool from, const void* touches) {
    // Token and Launch are for kinds of tween; this local kind only reaches them.
    struct Maker : Tween {
        static TweenPtr Make(Access a, T v, float d, bool f, const void* w) {
            TweenPtr t =
                std::make_shared<ValueTween<T, Access>>(Token{}, std::move(a), v, CleanDuration(d), f, w);
            Launch(t);
            return t;
        }
    };
    return Maker::Make(std::move(access), value, duration, from, touches);
}

}  // namespace engine::detail
