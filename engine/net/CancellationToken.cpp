/*
 * Implements cooperative cancellation: a source and its tokens share one state, and the first
 * Cancel sets its flag and runs the registered callbacks.
 */
#include "engine/net/CancellationToken.h"

#include <atomic>
#include <mutex>
#include <utility>
#include <vector>

namespace engine::net {

namespace detail {
struct CancellationState {
    std::atomic<bool> cancelled{false};
    std::mutex mutex;
    std::vector<std::pair<int, std::function<void()>>> callbacks;
    int nextKey = 1;
};
}  // namespace detail

bool CancellationToken::IsCancellationRequested() const {
    return _state && _state->cancelled.load();
}

int CancellationToken::Register(std::function<void()> callback) const {
    if (!_state || !callback) return 0;
    {
        std::lock_guard lock(_state->mutex);
        // Checked under the lock that Cancel takes, so a callback is either in the list Cancel
        // swaps out or run below, and cannot be lost in between.
        if (!_state->cancelled) {
            int key = _state->nextKey++;
            _state->callbacks.emplace_back(key, std::move(callback));
            return key;
        }
    }
    callback();
    return 0;
}

void CancellationToken::Unregister(int key) const {
    if (!_state || key == 0) return;
    std::lock_guard lock(_state->mutex);
    // Once Cancel has taken the list, this finds nothing to remove and the callback can still run.
    std::erase_if(_state->callbacks, [key](auto& c) { return c.first == key; });
}

CancellationSource::CancellationSource() : _state(std::make_shared<detail::CancellationState>()) {}

void CancellationSource::Cancel() {
    std::vector<std::pair<int, std::function<void()>>> run;
    {
        std::lock_guard lock(_state->mutex);
        if (_state->cancelled) return;
        _state->cancelled = true;
        run.swap(_state->callbacks);
    }
    // Run without the lock, because a callback that calls Register or Unregister would otherwise
    // deadlock on the mutex.
    for (auto& [key, callback] : run) callback();
}

bool CancellationSource::IsCancellationRequested() const {
    return _state->cancelled.load();
}

}  // namespace engine::net
