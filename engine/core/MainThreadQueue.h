#pragma once
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// Work posted from any thread, run on the main thread once per frame. Work posted while the
// queue drains runs in the next frame, so a completion that posts again cannot starve the frame.
class MainThreadQueue {
public:
    void Post(std::function<void()> work);
    // Runs what was queued before the call; returns how many ran.
    size_t Drain();
    size_t Pending() const;
    // Drops queued work unrun (engine teardown).
    void Clear();

private:
    mutable std::mutex _mutex;
    std::vector<std::function<void()>> _items;
};

}  // namespace engine
