#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>

namespace engine {

// Work posted from any thread, run on the main thread once per frame. Work posted while the
// queue drains runs in the next frame, so a completion that posts again cannot starve the frame.
//
// Posting takes no lock: items go onto a lock-free list, and the main thread takes the whole
// list with one swap per frame. The main thread can also sleep until work arrives (or until
// another source of main-thread work has something), instead of running frames to find out.
class MainThreadQueue {
public:
    using TimePoint = std::chrono::steady_clock::time_point;

    // Another source of main-thread work that `WaitForWork` covers (the per-frame network poll):
    // `wait` blocks until the source has something or the given time passes; `wake`, called from
    // any thread, ends a `wait` early (or makes the next one return at once).
    struct Waiter {
        std::function<void(TimePoint)> wait;
        std::function<void()> wake;
    };

    MainThreadQueue() = default;
    ~MainThreadQueue();
    MainThreadQueue(const MainThreadQueue&) = delete;
    MainThreadQueue& operator=(const MainThreadQueue&) = delete;

    void Post(std::function<void()> work);
    // Runs what was queued before the call, in the order it was posted; returns how many ran.
    size_t Drain();
    size_t Pending() const;
    // Drops queued work unrun (engine teardown).
    void Clear();

    // Main thread: returns when work is posted, the waiter has something, or `until` passes
    // (possibly a little earlier); at once when work is already queued.
    void WaitForWork(TimePoint until);
    // Main thread: installs the other source of work, replacing any other; returns its key. An
    // empty waiter restores the plain wait.
    int SetWaiter(Waiter waiter);
    // Main thread: restores the plain wait when the waiter of `key` is still the one installed.
    void RemoveWaiter(int key);
    bool HasWaiter() const;

private:
    struct Node {
        std::function<void()> work;
        Node* next = nullptr;
    };
    // Takes every queued node, oldest first.
    Node* TakeAll();

    std::atomic<Node*> _head{nullptr};  // newest first
    std::atomic<size_t> _count{0};
    // Only for sleeping: a post locks this only while the main thread is waiting.
    std::atomic<bool> _waiting{false};
    std::mutex _waitMutex;
    std::condition_variable _posted;
    Waiter _waiter;
    int _waiterKey = 0;
    int _nextWaiterKey = 1;
};

}  // namespace engine
