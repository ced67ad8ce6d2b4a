#pragma once
#include <functional>
#include <memory>

namespace engine::net {

namespace detail {
struct CancellationState;
}

// The listening side of a cancellation: asks whether cancellation was requested and registers
// callbacks for the moment it is. A default token is never cancelled. Thread-safe.
class CancellationToken {
public:
    CancellationToken() = default;

    bool IsCancellationRequested() const;
    bool CanBeCanceled() const { return _state != nullptr; }

    // Runs `callback` once when cancellation is requested, on the thread that requests it (at
    // once when it already was). Returns a key for `Unregister`; 0 when the token cannot be
    // cancelled or the callback already ran.
    int Register(std::function<void()> callback) const;
    void Unregister(int key) const;

private:
    friend class CancellationSource;
    explicit CancellationToken(std::shared_ptr<detail::CancellationState> state) : _state(std::move(state)) {}
    std::shared_ptr<detail::CancellationState> _state;
};

// The requesting side: hands out tokens and cancels them all at once. Copies share one state.
class CancellationSource {
public:
    CancellationSource();

    CancellationToken Token() const { return CancellationToken(_state); }
    // Requests cancellation; the registered callbacks run before this returns. Idempotent.
    void Cancel();
    bool IsCancellationRequested() const;

private:
    std::shared_ptr<detail::CancellationState> _state;
};

}  // namespace engine::net
