/*
 * Runs each body on a thread of its own and keeps the thread until it is joined, either by a later
 * Launch once its done flag is set or by the destructor. The mutex guards the list and the flags;
 * it is not held during a join, because a finishing thread needs it to set its flag.
 */
#include "engine/media/MediaWorkers.h"

namespace engine {

MediaWorkers::~MediaWorkers() {
    std::vector<Worker> all;
    {
        std::lock_guard lock(_mutex);
        all.swap(_workers);
    }
    // Everyone is asked to stop before the first join, so the threads wind down side by side.
    for (auto& w : all)
        if (w.stop) w.stop();
    for (auto& w : all)
        if (w.thread.joinable()) w.thread.join();
}

void MediaWorkers::Launch(std::function<void()> body, std::function<void()> stop) {
    ReapFinished();
    auto done = std::make_shared<bool>(false);
    std::lock_guard lock(_mutex);
    Worker w;
    w.stop = std::move(stop);
    w.done = done;
    w.thread = std::thread([this, done, body = std::move(body)] {
        body();
        std::lock_guard inner(_mutex);
        *done = true;
    });
    _workers.push_back(std::move(w));
}

size_t MediaWorkers::Count() const {
    std::lock_guard lock(_mutex);
    return _workers.size();
}

void MediaWorkers::ReapFinished() {
    std::vector<Worker> finished;
    {
        std::lock_guard lock(_mutex);
        for (auto it = _workers.begin(); it != _workers.end();) {
            if (*it->done) {
                finished.push_back(std::move(*it));
                it = _workers.erase(it);
            } else {
                ++it;
            }
        }
    }
    // A finished thread has only its return left; joining it here is immediate.
    for (auto& w : finished) w.thread.join();
}

}  // namespace engine
