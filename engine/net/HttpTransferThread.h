#pragma once
// Internal to engine/net: the transfer thread behind `HttpClient`, one per engine (in its
// registry), stopped with the engine.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/Task.h"
#include "engine/net/CancellationToken.h"
#include "engine/net/HttpProgress.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"

namespace engine {
class Engine;
}

namespace engine::net::detail {

struct ClientState {
    CancellationSource disposed;  // cancelled by `HttpClient::Dispose`
};

// What the two threads share about one exchange: flags and counters only. Nothing of the
// caller's (task, listener, token, or anything they capture) is ever owned on the transfer
// thread, so nothing of the engine's is released there.
struct ExchangeSignals {
    std::atomic<bool> cancelled{false};  // the caller's token asked for it
    std::atomic<bool> disposed{false};   // the client was disposed
    std::atomic<long long> bytes{0};
    std::atomic<long long> total{-1};
    std::atomic<bool> progressPending{false};
};

// The main-thread end of one exchange: its task (held weakly: a task nobody holds gets no
// completion), its progress listener and what may cancel it. Main thread only.
struct Delivery {
    std::weak_ptr<Task<HttpResponse>::State> task;
    Delegate<void(const HttpProgress&)> onProgress;
    CancellationToken token;
    CancellationToken clientDisposed;
};

// What the transfer thread gets: plain data, and the exchange's signals.
struct ExchangeSpec {
    HttpRequest request;
    bool download = false;
    std::filesystem::path file;
    bool removeFileOnFailure = true;
    double timeoutSeconds = 0;
    std::chrono::steady_clock::time_point started;
    std::string caBundlePath;
    uint64_t id = 0;                           // set by `Submit`
    std::shared_ptr<ExchangeSignals> signals;  // set by `Submit`
};

class HttpTransferThread {
public:
    HttpTransferThread();  // binds to the current engine; started on the first `Submit`
    ~HttpTransferThread();
    HttpTransferThread(const HttpTransferThread&) = delete;
    HttpTransferThread& operator=(const HttpTransferThread&) = delete;

    void Submit(ExchangeSpec spec, Delivery delivery);

    struct Core;
    struct Deliveries;

private:
    Engine* _engine;
    std::shared_ptr<Core> _core;
    // The open exchanges' deliveries by id. Every exchange still open when the engine stops is
    // ended from here (its waiting routines and tasks released) rather than left waiting forever.
    std::shared_ptr<Deliveries> _deliveries;
    std::thread _thread;
    int _waiterKey = 0;
};

}  // namespace engine::net::detail
