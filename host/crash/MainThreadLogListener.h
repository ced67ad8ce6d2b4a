#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Log.h"

namespace engine {
class Engine;
}

namespace host {

// A listener on the current engine's log that hears every message on the main thread: lines
// written there arrive at once, lines written by worker threads arrive through the main-thread
// queue in a later frame. The callback never runs after `Stop` or the destructor. A copy (a
// cloned component) listens to nothing.
class MainThreadLogListener {
public:
    using Callback =
        std::function<void(const std::string& message, const std::string& stackTrace, engine::LogType type)>;

    MainThreadLogListener() = default;
    MainThreadLogListener(const MainThreadLogListener&) {}
    MainThreadLogListener& operator=(const MainThreadLogListener&) { return *this; }
    ~MainThreadLogListener();

    // Call on the main thread; a running listener is stopped first.
    void Start(Callback callback);
    void Stop();
    bool IsListening() const { return _state != nullptr; }

private:
    struct State;
    std::shared_ptr<State> _state;
    engine::Engine* _engine = nullptr;
    int _key = 0;
};

}  // namespace host
