/*
 * Packs each request for the engine's transfer thread and returns its task at once. Send and
 * DownloadToFile both go through Start, which fills an ExchangeSpec with what to transfer and a
 * Delivery with the task state, the progress delegate and the cancellation tokens. Dispose cancels
 * the source in the client's shared state, whose token every submitted delivery carries.
 */
#include "engine/net/HttpClient.h"

#include <chrono>
#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/net/HttpTransferThread.h"

namespace engine::net {

HttpClient::HttpClient() : _state(std::make_shared<detail::ClientState>()) {}

Task<HttpResponse> HttpClient::Send(HttpRequest request, CancellationToken token) {
    return Start(std::move(request), false, {}, {}, std::move(token), false);
}

Task<HttpResponse> HttpClient::DownloadToFile(HttpRequest request, std::filesystem::path file,
                                              Delegate<void(const HttpProgress&)> onProgress,
                                              CancellationToken token, bool removeFileOnFailure) {
    return Start(std::move(request), true, std::move(file), std::move(onProgress), std::move(token),
                 removeFileOnFailure);
}

Task<HttpResponse> HttpClient::Start(HttpRequest request, bool download, std::filesystem::path file,
                                     Delegate<void(const HttpProgress&)> onProgress, CancellationToken token,
                                     bool removeFileOnFailure) {
    auto state = std::make_shared<Task<HttpResponse>::State>();
    Task<HttpResponse> task(state);
    Engine* engine = Engine::CurrentOrNull();
    // The transfer thread is reached through the engine, so without one the task is completed here
    // with a failure rather than left pending.
    if (!engine) {
        Debug::LogError("HttpClient: no engine is running; the request to " + request.url + " was not sent.");
        HttpResponse r;
        r.failure = HttpFailure::Other;
        r.error = "No engine is running.";
        state->Complete(std::move(r), nullptr, false);
        return task;
    }
    detail::Delivery delivery;
    delivery.task = state;
    delivery.onProgress = std::move(onProgress);
    delivery.token = std::move(token);
    // Kept beside the caller's token, so either can cancel. Once the client is disposed this token
    // is already cancelled when handed out.
    delivery.clientDisposed = _state->disposed.Token();

    detail::ExchangeSpec spec;
    spec.request = std::move(request);
    spec.download = download;
    spec.file = std::move(file);
    spec.removeFileOnFailure = removeFileOnFailure;
    // The time-out and the CA path are copied per exchange, so changing them later affects only
    // later sends.
    spec.timeoutSeconds = _timeout;
    // The steady clock does not jump when the system time is changed.
    spec.started = std::chrono::steady_clock::now();
    spec.caBundlePath = _caBundlePath;
    engine->GetRegistry().Get<detail::HttpTransferThread>().Submit(std::move(spec), std::move(delivery));
    return task;
}

void HttpClient::Dispose() {
    _state->disposed.Cancel();
}

bool HttpClient::IsDisposed() const {
    return _state->disposed.IsCancellationRequested();
}

}  // namespace engine::net
