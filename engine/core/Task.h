#pragma once
#include <concepts>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

namespace detail {
// Posts work to the main-thread queue of the current engine; false when there is none.
bool PostToMainThread(std::function<void()> work);

// The liveness block of the engine object some async work belongs to; null for work without one.
// Read on the main thread only.
using OwnerLife = std::shared_ptr<Liveness>;
inline bool IsDead(const OwnerLife& owner) {
    return owner && !owner->object;
}

// Owns a suspended coroutine until it is resumed; destroys it when dropped unresumed, so a task
// that never completes does not leak the frames waiting on it. A frame whose owner (the object
// of a member coroutine, or of a bound await) is dead when its turn comes is destroyed unresumed.
class ResumeToken {
public:
    ResumeToken(std::coroutine_handle<> h, OwnerLife owner, OwnerLife bound)
        : _h(h), _owner(std::move(owner)), _bound(std::move(bound)) {}
    ResumeToken(const ResumeToken&) = delete;
    ResumeToken& operator=(const ResumeToken&) = delete;
    ~ResumeToken() {
        if (_h) _h.destroy();
    }
    void Resume() {
        auto h = std::exchange(_h, nullptr);
        if (!h) return;
        if (IsDead(_owner) || IsDead(_bound))
            h.destroy();  // its promise cancels its own task, so whoever awaits that ends too
        else
            h.resume();
    }

private:
    std::coroutine_handle<> _h;
    OwnerLife _owner, _bound;
};

struct TaskCanceled : std::runtime_error {
    TaskCanceled() : std::runtime_error("A task was canceled.") {}
};

// What a task coroutine's promise keeps of the object a member coroutine was called on.
struct OwnedFrame {
    OwnerLife owner;
};

// An engine object, as a coroutine's promise sees its first argument. The member test comes
// first: inside a lambda coroutine that argument is the closure, still incomplete, and a base
// test on it would not compile. (g++ 12 hands `*this` over as a reference type, hence cvref.)
template <class Self>
concept EngineObject = requires(std::remove_cvref_t<Self>& self) { self.Life(); } &&
                       std::derived_from<std::remove_cvref_t<Self>, Object>;

template <class T>
struct TaskState {
    using Value = std::conditional_t<std::is_void_v<T>, std::monostate, T>;
    mutable std::mutex mutex;
    bool done = false;
    bool canceled = false;
    std::optional<Value> value;
    std::exception_ptr error;
    std::vector<std::function<void()>> continuations;

    bool Complete(std::optional<Value> v, std::exception_ptr e, bool cancel) {
        std::vector<std::function<void()>> run;
        {
            std::lock_guard lock(mutex);
            if (done) return false;
            done = true;
            canceled = cancel;
            value = std::move(v);
            error = e;
            run.swap(continuations);
        }
        for (auto& c : run) c();
        return true;
    }
    // Runs `c` at completion, at once when already complete.
    void OnComplete(std::function<void()> c) {
        {
            std::lock_guard lock(mutex);
            if (!done) {
                continuations.push_back(std::move(c));
                return;
            }
        }
        c();
    }
    bool IsDone() const {
        std::lock_guard lock(mutex);
        return done;
    }
    bool Cancel() {
        if (IsDone()) return false;
        return Complete(std::nullopt, std::make_exception_ptr(TaskCanceled()), true);
    }
};
}  // namespace detail

template <class T = void>
class Task;
template <class T = void>
class TaskCompletionSource;

// An asynchronous result. Awaited from a routine or another task, it continues on the main thread.
//
// Owners. A `Task` coroutine that is a member function of an engine object (a component, or any
// `Object`) belongs to it without being told, and so does a free coroutine whose first parameter
// is an engine object by reference: once the object is dead when the coroutine would resume, its
// frame is destroyed unresumed and its task ends canceled, so whoever awaits that task ends too.
// Other code names the owner: `co_await task.BoundTo(owner)` in a task coroutine, and
// `ContinueWith(owner, continuation)`. A routine awaiting a task is bound to its component already.
// Ownerless work (any other free or lambda coroutine, `ContinueWith(continuation)`) resumes and
// runs regardless: whoever writes it keeps alive what it captures.
template <class T>
class Task {
public:
    using State = detail::TaskState<T>;

    Task() = default;
    explicit Task(std::shared_ptr<State> state) : _state(std::move(state)) {}

    bool IsValid() const { return _state != nullptr; }
    bool IsCompleted() const { return _state && _state->IsDone(); }
    bool IsFaulted() const {
        if (!_state) return false;
        std::lock_guard lock(_state->mutex);
        return _state->done && _state->error && !_state->canceled;
    }
    bool IsCanceled() const {
        if (!_state) return false;
        std::lock_guard lock(_state->mutex);
        return _state->canceled;
    }
    bool IsCompletedSuccessfully() const { return IsCompleted() && !IsFaulted() && !IsCanceled(); }
    std::exception_ptr Exception() const {
        if (!_state) return nullptr;
        std::lock_guard lock(_state->mutex);
        return _state->error;
    }
    std::string ErrorMessage() const {
        auto e = Exception();
        if (!e) return {};
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& ex) {
            return ex.what();
        } catch (...) {
            return "unknown error";
        }
    }
    // The result; the default value when the task has none (not complete, faulted or canceled).
    template <class U = T>
    requires(!std::is_void_v<U>) U Result()
    const {
        if (!_state) return U{};
        std::lock_guard lock(_state->mutex);
        return _state->value ? *_state->value : U{};
    }

    // Runs `continuation` on the main thread once the task completes, whatever became of what it
    // captures: the caller keeps that alive, or names an owner (below).
    void ContinueWith(std::function<void(const Task&)> continuation) const {
        if (!_state) return;
        Task self = *this;
        _state->OnComplete([self, c = std::move(continuation)]() mutable {
            detail::PostToMainThread([self, c = std::move(c)] { c(self); });
        });
    }
    // The same, dropped unrun when `owner` is dead (or null) by the time it would run.
    void ContinueWith(const Object* owner, std::function<void(const Task&)> continuation) const {
        if (!owner) return;
        ContinueWith([life = owner->Life(), c = std::move(continuation)](const Task& t) {
            if (life->object) c(t);
        });
    }

    static Task FromResult(typename State::Value v = {}) {
        auto s = std::make_shared<State>();
        s->Complete(std::move(v), nullptr, false);
        return Task(s);
    }

    const std::shared_ptr<State>& GetState() const { return _state; }

    // --- awaiting ---
    struct Awaiter {
        std::shared_ptr<State> state;
        std::weak_ptr<State> weak;  // used once suspended, see await_suspend
        detail::OwnerLife bound;    // see BoundTo
        // Even a finished task suspends an await bound to a dead owner, so the frame is dropped.
        bool await_ready() const { return !state || (state->IsDone() && !detail::IsDead(bound)); }
        template <class P>
        void await_suspend(std::coroutine_handle<P> h) {
            if constexpr (std::is_same_v<P, Routine::promise_type>) {
                // Routines poll: they resume in their owner's routine pass once the task is done.
                h.promise().wait.kind = detail::WaitKind::Ready;
                auto s = state;
                h.promise().wait.predicate = [s] { return s->IsDone(); };
            } else {
                detail::OwnerLife owner;
                if constexpr (std::is_base_of_v<detail::OwnedFrame, P>) owner = h.promise().owner;
                // The waiting frame is held by the token, not by this state, so an abandoned task
                // frees the frames that wait for it.
                auto token = std::make_shared<detail::ResumeToken>(h, std::move(owner), bound);
                weak = state;
                auto s = std::move(state);
                s->OnComplete([token, w = weak]() mutable {
                    auto keep = w.lock();
                    detail::PostToMainThread([token, keep]() { token->Resume(); });
                });
            }
        }
        auto await_resume() {
            if (!state) state = weak.lock();
            if (!state) {
                if constexpr (!std::is_void_v<T>)
                    return T{};
                else
                    return;
            }
            std::exception_ptr e;
            {
                std::lock_guard lock(state->mutex);
                e = state->error;
            }
            if (e) std::rethrow_exception(e);
            if constexpr (!std::is_void_v<T>) {
                // A copy: the result stays with the task for a later Result() or another await.
                std::lock_guard lock(state->mutex);
                return state->value ? *state->value : T{};
            }
        }
    };
    Awaiter operator co_await() const { return Awaiter{_state, {}, {}}; }

    struct BoundAwaiter : Awaiter {
        template <class P>
        void await_suspend(std::coroutine_handle<P> h) {
            static_assert(!std::is_same_v<P, Routine::promise_type>,
                          "a routine is bound to its component already: await the task itself");
            Awaiter::await_suspend(h);
        }
    };
    // Awaits the task on behalf of `owner` from a task coroutine that is not its member: once
    // `owner` is dead (or null) when the coroutine would go on, it is destroyed unresumed instead.
    BoundAwaiter BoundTo(const Object* owner) const {
        return BoundAwaiter{{_state, {}, owner ? owner->Life() : std::make_shared<detail::Liveness>()}};
    }

    // --- coroutine support: `Task<T> F() { co_await ...; co_return v; }` ---
    struct PromiseBase : detail::OwnedFrame {
        std::shared_ptr<State> state = std::make_shared<State>();
        PromiseBase() = default;
        // A member coroutine of an engine object (or one taking it first) belongs to it.
        template <class Self, class... A>
        requires detail::EngineObject<Self>
        explicit PromiseBase(Self& self, A&...) : detail::OwnedFrame{self.Life()} {}
        PromiseBase(const PromiseBase&) = delete;
        PromiseBase& operator=(const PromiseBase&) = delete;
        // A frame destroyed before it finished (its owner died, or nothing will ever resume it)
        // cancels its task rather than leave the task's awaiters waiting forever.
        ~PromiseBase() { state->Cancel(); }
        Task get_return_object() { return Task(state); }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_never final_suspend() noexcept { return {}; }
        void unhandled_exception() { state->Complete(std::nullopt, std::current_exception(), false); }
    };
    struct VoidPromise : PromiseBase {
        using PromiseBase::PromiseBase;
        void return_void() { this->state->Complete(std::monostate{}, nullptr, false); }
    };
    struct ValuePromise : PromiseBase {
        using PromiseBase::PromiseBase;
        template <class V>
        void return_value(V&& v) {
            this->state->Complete(typename State::Value(std::forward<V>(v)), nullptr, false);
        }
    };
    using promise_type = std::conditional_t<std::is_void_v<T>, VoidPromise, ValuePromise>;

private:
    std::shared_ptr<State> _state;
};

// The producer side of a task: set once with a result, an error or a cancellation. When the last
// copy of a source goes away unset, its task is canceled: nobody can answer it any more, and the
// routines and tasks waiting on it must end rather than wait (and hold their frames) forever.
template <class T>
class TaskCompletionSource {
public:
    using State = detail::TaskState<T>;
    TaskCompletionSource() : _state(std::make_shared<State>()), _guard(std::make_shared<Guard>(_state)) {}

    Task<T> GetTask() const { return Task<T>(_state); }

    template <class U = T>
    requires(std::is_void_v<U>) bool TrySetResult() {
        return _state->Complete(std::monostate{}, nullptr, false);
    }
    template <class U = T>
    requires(!std::is_void_v<U>) bool TrySetResult(U value) {
        return _state->Complete(std::move(value), nullptr, false);
    }
    bool TrySetException(std::exception_ptr e) { return _state->Complete(std::nullopt, e, false); }
    bool TrySetError(const std::string& message) {
        return TrySetException(std::make_exception_ptr(std::runtime_error(message)));
    }
    bool TrySetCanceled() { return _state->Cancel(); }

private:
    struct Guard {
        explicit Guard(const std::shared_ptr<State>& s) : state(s) {}
        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;
        ~Guard() {
            if (auto s = state.lock()) s->Cancel();
        }
        std::weak_ptr<State> state;
    };
    std::shared_ptr<State> _state;
    std::shared_ptr<Guard> _guard;
};

// A task that completes after `milliseconds` of real time (on the engine's main thread).
Task<void> Delay(int milliseconds);

}  // namespace engine
