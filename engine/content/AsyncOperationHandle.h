#pragma once
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <variant>

#include "engine/core/Delegate.h"

namespace engine::content {

enum class AsyncOperationStatus { None, Succeeded, Failed };

// Bytes fetched from the content host by an operation, of those it has to fetch. Content that is
// already cached counts in neither.
struct DownloadStatus {
    uint64_t downloadedBytes = 0;
    uint64_t totalBytes = 0;
    bool isDone = false;
    // downloaded / total, 1 when nothing has to be fetched and the operation is done.
    float Percent() const {
        if (totalBytes == 0) return isDone ? 1.0f : 0.0f;
        return static_cast<float>(static_cast<double>(downloadedBytes) / static_cast<double>(totalBytes));
    }
};

template <class T = void>
class AsyncOperationHandle;

namespace detail {

// The shared state of one content operation. Handles are views of it; it lives until the last
// handle and the content system let go. Main thread only.
class OperationBase : public std::enable_shared_from_this<OperationBase> {
public:
    explicit OperationBase(std::type_index resultType) : resultType(resultType) {}
    virtual ~OperationBase() = default;

    // Ends the operation once: sets the status, raises Completed (typed, then untyped) unless the
    // operation was released meanwhile, then releases it when it releases itself.
    void Complete(bool success, std::string errorText = {});
    // Adds a completion handler; on a finished operation it runs from the main-thread queue.
    void AddCompleted(Handler<void(AsyncOperationHandle<void>)> handler);
    void Acquire() { ++refCount; }
    void Release();
    float Percent() const;
    DownloadStatus Download() const;

    std::type_index resultType;
    AsyncOperationStatus status = AsyncOperationStatus::None;
    bool done = false;
    bool released = false;
    bool autoRelease = false;
    bool logFailure = true;  // off for inner steps whose failure the outer operation reports
    int refCount = 1;
    std::string name;  // what the operation does, for logs ("LoadAsset Intro")
    std::string error;
    std::exception_ptr exception;
    // Progress while running; 1 once done.
    std::function<float()> percent;
    std::function<DownloadStatus()> downloadStatus;
    // Runs once when the operation is both done and released: gives back what the result holds.
    std::function<void()> onRelease;
    Delegate<void(AsyncOperationHandle<void>)> completedUntyped;

protected:
    virtual void RaiseTyped() {}
    virtual void ClearResult() {}

private:
    void Finalise();
    bool _finalised = false;
};

template <class T>
using ResultOf = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

template <class T>
class Operation final : public OperationBase {
public:
    Operation() : OperationBase(typeid(ResultOf<T>)) {}
    ResultOf<T> result{};
    Delegate<void(AsyncOperationHandle<T>)> completed;

    void AddTypedCompleted(Handler<void(AsyncOperationHandle<T>)> handler);

protected:
    void RaiseTyped() override;
    void ClearResult() override {
        result = ResultOf<T>{};
        completed.Clear();
    }
};

void LogInvalidHandle(const char* what);
bool PostDeferred(std::function<void()> work);

}  // namespace detail

// The view of a content operation that its starter gets: ask whether it is still valid, its
// status, error, result and progress, subscribe to its completion, release it. Copies share the
// operation; once it is released every copy is invalid. Using an invalid handle logs an error and
// gives defaults.
template <class T>
class AsyncOperationHandle {
public:
    using ResultType = detail::ResultOf<T>;

    AsyncOperationHandle() = default;
    explicit AsyncOperationHandle(std::shared_ptr<detail::OperationBase> op) : _op(std::move(op)) {}
    // Any handle converts to the untyped view of the same operation.
    template <class U>
    requires(std::is_void_v<T> && !std::is_void_v<U>)
        AsyncOperationHandle(const AsyncOperationHandle<U>& typed)
        : _op(typed.Internal()) {}

    bool IsValid() const { return _op && !_op->released; }
    // None while running (and for an invalid handle).
    AsyncOperationStatus Status() const { return IsValid() ? _op->status : AsyncOperationStatus::None; }
    bool IsDone() const { return IsValid() && _op->done; }
    float PercentComplete() const { return IsValid() ? _op->Percent() : 0.0f; }
    DownloadStatus GetDownloadStatus() const { return IsValid() ? _op->Download() : DownloadStatus{}; }
    // The failure as an exception (a std::runtime_error with the error text); null unless failed.
    std::exception_ptr OperationException() const { return IsValid() ? _op->exception : nullptr; }
    std::string ErrorText() const { return IsValid() ? _op->error : std::string(); }
    std::string DebugName() const { return _op ? _op->name : std::string(); }

    // The result; a default value until the operation succeeded.
    const ResultType& Result() const {
        static const ResultType kNone{};
        if (!IsValid()) return kNone;
        if constexpr (std::is_void_v<T>) {
            return kNone;
        } else {
            auto* typed = dynamic_cast<const detail::Operation<T>*>(_op.get());
            return typed ? typed->result : kNone;
        }
    }

    // `handle.Completed() += handler;` and `-= handler`. A handler added to a finished operation
    // runs from the main-thread queue, never inside the adding call.
    class CompletedEvent {
    public:
        explicit CompletedEvent(std::shared_ptr<detail::OperationBase> op) : _op(std::move(op)) {}
        CompletedEvent& operator+=(Handler<void(AsyncOperationHandle<T>)> handler) {
            if (!_op || _op->released) {
                detail::LogInvalidHandle("subscribe to");
                return *this;
            }
            if constexpr (std::is_void_v<T>) {
                _op->AddCompleted(std::move(handler));
            } else if (auto* typed = dynamic_cast<detail::Operation<T>*>(_op.get())) {
                typed->AddTypedCompleted(std::move(handler));
            }
            return *this;
        }
        CompletedEvent& operator-=(const Handler<void(AsyncOperationHandle<T>)>& handler) {
            if (!_op) return *this;
            if constexpr (std::is_void_v<T>) {
                _op->completedUntyped -= handler;
            } else if (auto* typed = dynamic_cast<detail::Operation<T>*>(_op.get())) {
                typed->completed -= handler;
            }
            return *this;
        }

    private:
        std::shared_ptr<detail::OperationBase> _op;
    };
    CompletedEvent Completed() const { return CompletedEvent(_op); }

    // One more owner: the operation is released after one more Release.
    AsyncOperationHandle Acquire() const {
        if (IsValid())
            _op->Acquire();
        else
            detail::LogInvalidHandle("acquire");
        return *this;
    }
    void Release() const {
        if (IsValid())
            _op->Release();
        else
            detail::LogInvalidHandle("release");
    }

    // Back from the untyped view to the typed one (the types must match).
    template <class U>
    AsyncOperationHandle<U> Convert() const {
        if (_op && _op->resultType != std::type_index(typeid(detail::ResultOf<U>))) {
            detail::LogInvalidHandle("convert (the result type differs)");
            return {};
        }
        return AsyncOperationHandle<U>(_op);
    }

    const std::shared_ptr<detail::OperationBase>& Internal() const { return _op; }
    friend bool operator==(const AsyncOperationHandle& a, const AsyncOperationHandle& b) {
        return a._op == b._op;
    }

private:
    std::shared_ptr<detail::OperationBase> _op;
};

namespace detail {

template <class T>
void Operation<T>::RaiseTyped() {
    // Handlers are needed once; dropping them here also ends the cycles of handlers that hold
    // their own operation.
    auto handlers = std::move(completed);
    completed.Clear();
    if (handlers) handlers(AsyncOperationHandle<T>(shared_from_this()));
}

template <class T>
void Operation<T>::AddTypedCompleted(Handler<void(AsyncOperationHandle<T>)> handler) {
    if (!handler) return;
    if (!done) {
        completed += std::move(handler);
        return;
    }
    std::weak_ptr<OperationBase> weak = shared_from_this();
    PostDeferred([weak, handler = std::move(handler)] {
        auto op = weak.lock();
        if (op && !op->released) {
            Delegate<void(AsyncOperationHandle<T>)> once(handler);
            once(AsyncOperationHandle<T>(op));
        }
    });
}

}  // namespace detail

}  // namespace engine::content
