#pragma once
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

// The threads of the media work that runs on its own (encoders), kept per engine so that engine
// teardown stops and joins them: nothing encodes into a folder or a queue that is going away.
// Reach it through `Engine::GetRegistry().Get<MediaWorkers>()` on the main thread.
class MediaWorkers {
public:
    MediaWorkers() = default;
    ~MediaWorkers();
    MediaWorkers(const MediaWorkers&) = delete;
    MediaWorkers& operator=(const MediaWorkers&) = delete;

    // Runs `body` on a new thread. `stop` asks it to end soon; teardown calls it, then joins.
    void Launch(std::function<void()> body, std::function<void()> stop);
    // Threads launched and not yet joined.
    size_t Count() const;

private:
    struct Worker {
        std::thread thread;
        std::function<void()> stop;
        std::shared_ptr<bool> done;  // guarded by `_mutex`
    };
    void ReapFinished();

    mutable std::mutex _mutex;
    std::vector<Worker> _workers;
};

}  // namespace engine
