#pragma once
#include <condition_variable>
#include <memory>
#include <mutex>

#include "engine/core/Task.h"

namespace engine {

// Blocks the calling thread until `task` completes. Meant for worker threads that own media work
// (an encoder completes its finish task on its own thread, so waiting for it cannot deadlock).
// Never use it for a task whose completion needs the calling thread, such as one completed by a
// main-thread routine while the main thread waits.
template <class T>
void BlockUntilComplete(const Task<T>& task) {
    if (!task.IsValid()) return;
    struct Signal {
        std::mutex mutex;
        std::condition_variable cv;
        bool done = false;
    };
    auto signal = std::make_shared<Signal>();
    task.GetState()->OnComplete([signal] {
        std::lock_guard lock(signal->mutex);
        signal->done = true;
        signal->cv.notify_all();
    });
    std::unique_lock lock(signal->mutex);
    signal->cv.wait(lock, [&] { return signal->done; });
}

}  // namespace engine
