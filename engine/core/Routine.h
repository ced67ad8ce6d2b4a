#pragma once
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace engine {

class RoutineScheduler;
class Component;

// A wait object whose owner decides when the routine may go on (checked once per frame).
class CustomWait {
public:
    virtual ~CustomWait() = default;
    virtual bool KeepWaiting() = 0;
};

namespace detail {
enum class WaitKind {
    None,         // runnable at the next routine pass
    NextFrame,    // the next frame's routine pass
    Frames,       // a number of routine passes
    GameSeconds,  // until game time reaches `until`
    RealSeconds,  // until real time reaches `until`
    Predicate,    // until `predicate` returns true
    Custom,       // until `custom->KeepWaiting()` is false
    FixedStep,    // after the next fixed step
    EndOfFrame,   // at the end of this frame
    Routine,      // until routine `routineId` ends
    Ready,        // until `predicate` (a task's completion) holds
};

struct WaitState {
    WaitKind kind = WaitKind::None;
    double until = 0;
    int frames = 0;
    long long frameStamp = 0;  // frame in which the wait began
    int routineId = 0;
    std::function<bool()> predicate;
    CustomWait* custom = nullptr;
    std::shared_ptr<CustomWait> ownedCustom;
};
}  // namespace detail

// A routine that resumes on later frames: a C++20 coroutine started on a component with
// `StartRoutine`. Its first step runs at once; each `co_await` names what it waits for.
class Routine {
public:
    struct promise_type {
        detail::WaitState wait;
        std::exception_ptr error;
        RoutineScheduler* scheduler = nullptr;
        int id = 0;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : _handle(h) {}
    Routine(Routine&& other) noexcept : _handle(other._handle) { other._handle = nullptr; }
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (_handle) _handle.destroy();
            _handle = other._handle;
            other._handle = nullptr;
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (_handle) _handle.destroy();
    }

    explicit operator bool() const { return static_cast<bool>(_handle); }
    Handle Release() {
        Handle h = _handle;
        _handle = nullptr;
        return h;
    }

    // Awaiting a routine that was not started yet starts it on the same owner and waits for it.
    struct Awaiter {
        Routine& child;
        int childId = 0;
        bool await_ready() const noexcept { return !child; }
        bool await_suspend(Handle parent);
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() && { return Awaiter{*this}; }
    Awaiter operator co_await() & { return Awaiter{*this}; }

private:
    Handle _handle;
};

// Names a started routine; stays valid (and false) after the routine ends.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(int id) : _id(id) {}
    int Id() const { return _id; }
    explicit operator bool() const { return _id != 0; }
    bool IsRunning() const;
    friend bool operator==(const RoutineHandle&, const RoutineHandle&) = default;

    // Waiting on a running routine from another routine.
    struct Awaiter {
        int id;
        bool await_ready() const noexcept;
        void await_suspend(Routine::Handle h) const noexcept;
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() const { return Awaiter{_id}; }

private:
    int _id = 0;
};

namespace detail {
// Common frame of the simple waits: store a wait in the routine and suspend.
struct WaitAwaiter {
    WaitState state;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};
}  // namespace detail

// Resumes at the next frame.
struct NextFrame {
    detail::WaitAwaiter operator co_await() const;
};
// Resumes after `count` frames.
struct WaitFrames {
    int count = 1;
    detail::WaitAwaiter operator co_await() const;
};
// Resumes once `seconds` of game (scaled) time have passed.
struct WaitForSeconds {
    float seconds = 0;
    detail::WaitAwaiter operator co_await() const;
};
// Resumes once `seconds` of real time have passed (not affected by the time scale).
struct WaitForSecondsRealtime {
    float seconds = 0;
    detail::WaitAwaiter operator co_await() const;
};

namespace detail {
// g++ 12 destroys twice a temporary created inside a `co_await` expression that owns what it
// holds (a lambda capturing by value, a braced aggregate with a `std::function`). So a predicate
// written in the `co_await` must own nothing: it captures by reference or `this` (a routine's
// locals and its component outlive its waits). A named predicate is copied and may own anything.
template <class F>
concept WaitPredicate = std::is_invocable_r_v<bool, std::decay_t<F>&> &&
                        (std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_cvref_t<F>>);

WaitAwaiter PredicateWait(std::function<bool()> predicate);
}  // namespace detail

// Resumes in the first frame in which `predicate` holds (checked once per frame):
// `co_await WaitUntil([&] { return task.IsCompleted(); });`
template <class F>
requires detail::WaitPredicate<F> detail::WaitAwaiter WaitUntil(F&& predicate) {
    return detail::PredicateWait(std::function<bool()>(std::forward<F>(predicate)));
}
// Resumes in the first frame in which `predicate` no longer holds.
template <class F>
requires detail::WaitPredicate<F> detail::WaitAwaiter WaitWhile(F&& predicate) {
    std::function<bool()> p(std::forward<F>(predicate));
    return detail::PredicateWait([p = std::move(p)] { return !p || !p(); });
}
// Resumes right after the next fixed step.
struct WaitForFixedUpdate {
    detail::WaitAwaiter operator co_await() const;
};
// Resumes at the end of the current frame, after rendering.
struct WaitForEndOfFrame {
    detail::WaitAwaiter operator co_await() const;
};

// `co_await` on a custom wait: by reference (the caller keeps it alive) or shared.
detail::WaitAwaiter operator co_await(CustomWait& wait);
detail::WaitAwaiter operator co_await(std::shared_ptr<CustomWait> wait);

}  // namespace engine
