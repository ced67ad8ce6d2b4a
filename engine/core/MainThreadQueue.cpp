#include "engine/core/MainThreadQueue.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"

namespace engine {

void MainThreadQueue::Post(std::function<void()> work) {
    if (!work) return;
    std::lock_guard lock(_mutex);
    _items.push_back(std::move(work));
}

size_t MainThreadQueue::Drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(_mutex);
        batch.swap(_items);
    }
    for (auto& work : batch) {
        try {
            work();
        } catch (const std::exception& e) {
            Debug::LogException(std::string("Main-thread work failed: ") + e.what());
        } catch (...) {
            Debug::LogException("Main-thread work failed: unknown exception");
        }
    }
    return batch.size();
}

size_t MainThreadQueue::Pending() const {
    std::lock_guard lock(_mutex);
    return _items.size();
}

void MainThreadQueue::Clear() {
    // Destroyed outside the lock: a dropped item may own work that posts while it dies (a task
    // frame that cancels its task), and what it posts is dropped too.
    for (;;) {
        std::vector<std::function<void()>> dropped;
        {
            std::lock_guard lock(_mutex);
            if (_items.empty()) return;
            dropped.swap(_items);
        }
    }
}

}  // namespace engine
