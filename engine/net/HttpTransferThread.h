#pragma once
// Internal to engine/net: the transfer thread behind `HttpClient`, one per engine (in its
// registry), stopped with the engine.
#include <chrono>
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

// The main-thread end of one exchange: its task (held weakly: a task nobody holds gets no
// completion) and its progress listener. Touched on the main thread only, but for the counters.
struct Delivery {
    std::weak_ptr<Task<HttpResponse>::State> task;
    Delegate<void(const HttpProgress&)> onProgress;
    std::atomic<long long> bytes{0};
    std::atomic<long long> total{-1};
    std::atomic<bool> progressPending{false};
    long long delivered = -1;

    void DeliverProgress();
    void Complete(HttpResponse response);
};

struct ExchangeSpec {
    HttpRequest request;
    bool download = false;
    std::filesystem::path file;
    bool removeFileOnFailure = true;
    double timeoutSeconds = 0;
    std::chrono::steady_clock::time_point started;
    std::string caBundlePath;
    CancellationToken token;
    CancellationToken clientDisposed;
    std::shared_ptr<Delivery> delivery;
};

class HttpTransferThread {
public:
    HttpTransferThread();  // binds to the current engine; started on the first `Submit`
    ~HttpTransferThread();
    HttpTransferThread(const HttpTransferThread&) = delete;
    HttpTransferThread& operator=(const HttpTransferThread&) = delete;

    void Submit(ExchangeSpec spec);

    struct Core;

private:
    Engine* _engine;
    std::shared_ptr<Core> _core;
    std::thread _thread;
    // Every task handed out, so that those still open when the engine stops can be ended (their
    // waiting routines and tasks released) rather than left waiting forever.
    std::vector<std::weak_ptr<Task<HttpResponse>::State>> _outstanding;
};

}  // namespace engine::net::detail
