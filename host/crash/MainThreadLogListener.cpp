/*
 * Relays engine log messages to a callback on the thread that called Start. The log handler and
 * the queued calls share one state block, which therefore outlives the listener if need be, and
 * its flag turns late calls into no-ops.
 */
#include "host/crash/MainThreadLogListener.h"

#include <atomic>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/MainThreadQueue.h"

namespace host {

struct MainThreadLogListener::State {
    // Atomic because worker threads read it while logging, as the main thread may be clearing it.
    std::atomic<bool> active{true};
    Callback callback;
    std::thread::id mainThread;
    engine::Engine* engine = nullptr;
};

MainThreadLogListener::~MainThreadLogListener() {
    // Only the flag: the engine may already be tearing down, and the listener holds nothing that
    // the flag does not guard.
    if (_state) _state->active = false;
}

void MainThreadLogListener::Start(Callback callback) {
    Stop();
    engine::Engine* e = engine::Engine::CurrentOrNull();
    if (!e) return;
    auto state = std::make_shared<State>();
    state->callback = std::move(callback);
    // Whichever thread calls Start is taken for the main one.
    state->mainThread = std::this_thread::get_id();
    state->engine = e;
    _key = e->Log().AddListener([state](const std::string& message, const std::string& stackTrace,
                                        engine::LogType type) {
        if (!state->active) return;
        if (std::this_thread::get_id() == state->mainThread) {
            state->callback(message, stackTrace, type);
            return;
        }
        state->engine->Queue().Post([state, message, stackTrace, type] {
            // Checked again, since Stop may have run between the post and this call.
            if (state->active) state->callback(message, stackTrace, type);
        });
    });
    _state = std::move(state);
    _engine = e;
}

void MainThreadLogListener::Stop() {
    if (!_state) return;
    // Cleared first: removing the listener does not take back calls already waiting in the queue.
    _state->active = false;
    _engine->Log().RemoveListener(_key);
    _state.reset();
    _engine = nullptr;
    _key = 0;
}

}  // namespace host
