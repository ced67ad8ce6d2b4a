#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <type_traits>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Task.h"

namespace engine {

namespace detail {
// A result a worker must not hand back: handles and engine object pointers are main-thread only.
template <class R>
struct IsMainThreadOnly : std::false_type {};
template <class T>
struct IsMainThreadOnly<Ref<T>> : std::true_type {};
template <class T>
struct IsMainThreadOnly<T*> : std::is_base_of<Object, std::remove_cv_t<T>> {};
}  // namespace detail

// A small pool of threads for the work that runs off the main thread (transfers, cache writes,
// encoding). Game logic never runs here; results come back through tasks, whose continuations
// run on the main thread. Jobs carry plain data: never a `Ref` or a pointer to a component or
// another engine object (handles are main-thread only; see Ref.h).
class WorkerPool {
public:
    explicit WorkerPool(int threads);
    ~WorkerPool();  // finishes the jobs that are running, drops the queued ones
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    void Post(std::function<void()> job);

    // Runs `f` on a worker; the task completes with its result or its exception.
    template <class F>
    auto Run(F f) -> Task<std::invoke_result_t<F>> {
        using R = std::invoke_result_t<F>;
        static_assert(!detail::IsMainThreadOnly<R>::value,
                      "a worker hands back plain data, not a handle or an engine object pointer");
        TaskCompletionSource<R> tcs;
        Post([tcs, f = std::move(f)]() mutable {
            try {
                if constexpr (std::is_void_v<R>) {
                    f();
                    tcs.TrySetResult();
                } else {
                    tcs.TrySetResult(f());
                }
            } catch (...) {
                tcs.TrySetException(std::current_exception());
            }
        });
        return tcs.GetTask();
    }

    size_t ThreadCount() const { return _threads.size(); }

private:
    void Loop();
    std::mutex _mutex;
    std::condition_variable _cv;
    std::deque<std::function<void()>> _jobs;
    std::vector<std::thread> _threads;
    bool _stopping = false;
};

}  // namespace engine
