/*
 * Runs posted jobs on a fixed set of threads that share one queue, guarded by a mutex and
 * signalled through a condition variable, until the destructor stops and joins them.
 */
#include "engine/core/WorkerPool.h"

#include "engine/core/Log.h"

namespace engine {

WorkerPool::WorkerPool(int threads) {
    if (threads < 1) threads = 1;
    for (int i = 0; i < threads; ++i) _threads.emplace_back([this] { Loop(); });
}

WorkerPool::~WorkerPool() {
    // Takes over the queued jobs so that they, and whatever they captured, are destroyed after the
    // lock is released and the threads are joined.
    std::deque<std::function<void()>> dropped;
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
        dropped.swap(_jobs);
    }
    _cv.notify_all();
    for (auto& t : _threads) t.join();
}

void WorkerPool::Post(std::function<void()> job) {
    {
        std::lock_guard lock(_mutex);
        if (_stopping) return;
        _jobs.push_back(std::move(job));
    }
    _cv.notify_one();
}

void WorkerPool::Loop() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(_mutex);
            _cv.wait(lock, [this] { return _stopping || !_jobs.empty(); });
            // Checked before taking a job: stopping wins over queued work.
            if (_stopping) return;
            job = std::move(_jobs.front());
            _jobs.pop_front();
        }
        // An exception leaving a thread's function would end the process, so it is caught and
        // logged here.
        try {
            job();
        } catch (const std::exception& e) {
            Debug::LogException(std::string("Worker job failed: ") + e.what());
        } catch (...) {
            Debug::LogException("Worker job failed: unknown exception");
        }
    }
}

}  // namespace engine
