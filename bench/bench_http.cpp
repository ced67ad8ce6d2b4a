// HTTP round trips on loopback against the test backend: 1,000 small GETs in a row over one
// kept-alive connection, through the task client and through the per-frame request. Each
// iteration also runs the same 1,000 GETs as a bare libcurl loop on one reused easy handle (the
// baseline), so that the ratio printed (`vs_bare_curl`) holds on a loaded machine.
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <chrono>
#include <functional>
#include <set>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/EngineOptions.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/net/HttpClient.h"
#include "engine/net/WebRequest.h"
#include "tools/TestBackend.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kGets = 1000;

engine::EngineOptions Quiet() {
    engine::EngineOptions o;
    o.echoLog = false;
    return o;
}

// Connections the transport opened: the requests arrive in blocks of kGets, the transport's
// and the baseline's in turn.
double TransportConnections(const tools::TestBackend& backend) {
    std::set<int> ports;
    auto requests = backend.Requests();
    for (size_t i = 0; i < requests.size(); ++i)
        if ((i / kGets) % 2 == 0) ports.insert(requests[i].remotePort);
    return static_cast<double>(ports.size());
}

size_t Discard(char*, size_t size, size_t count, void*) {
    return size * count;
}

// The baseline: what libcurl itself takes for the same GETs, blocking in `curl_easy_perform` on
// one handle that keeps its connection. False when a GET failed.
bool BareCurlGets(const std::string& url, double& seconds) {
    CURL* easy = curl_easy_init();
    if (!easy) return false;
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_NOPROXY, "*");
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Discard);
    bool ok = true;
    auto begin = Clock::now();
    for (int i = 0; i < kGets && ok; ++i) {
        long status = 0;
        ok = curl_easy_perform(easy) == CURLE_OK &&
             curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status) == CURLE_OK && status == 200;
    }
    seconds += std::chrono::duration<double>(Clock::now() - begin).count();
    curl_easy_cleanup(easy);
    return ok;
}

// Runs `gets` (the 1,000 GETs through an engine transport; false on a failure) and the baseline
// once per iteration, timing the transport as the benchmark's time.
void Measure(benchmark::State& state, const tools::TestBackend& backend, const std::string& url,
             const std::function<bool()>& gets) {
    double transport = 0, bare = 0;
    for (auto _ : state) {
        auto begin = Clock::now();
        if (!gets()) {
            state.SkipWithError("a GET failed");
            return;
        }
        double seconds = std::chrono::duration<double>(Clock::now() - begin).count();
        state.SetIterationTime(seconds);
        transport += seconds;
        if (!BareCurlGets(url, bare)) {
            state.SkipWithError("a bare libcurl GET failed");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * kGets);
    state.counters["connections"] = TransportConnections(backend);
    state.counters["bare_curl_ms"] = bare * 1e3 / static_cast<double>(state.iterations());
    state.counters["vs_bare_curl"] = transport / bare;
}

void BM_HttpClient_1000KeepAliveGets(benchmark::State& state) {
    tools::TestBackend backend;
    backend.Json("GET", "/ping", 200, R"({"ok":true})");
    engine::Engine e(Quiet());
    engine::net::HttpClient client;
    const std::string url = backend.Url("/ping");
    Measure(state, backend, url, [&] {
        for (int i = 0; i < kGets; ++i) {
            auto task = client.Send(engine::net::HttpRequest::Get(url));
            // The completion arrives through the frame's queue; until then the main thread waits for
            // work, driving the transfer itself meanwhile.
            while (!task.IsCompleted()) {
                e.Queue().WaitForWork(Clock::now() + std::chrono::seconds(1));
                e.Step();
            }
            if (!task.Result().Succeeded()) return false;
        }
        return true;
    });
}
BENCHMARK(BM_HttpClient_1000KeepAliveGets)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_WebRequest_1000KeepAliveGets(benchmark::State& state) {
    tools::TestBackend backend;
    backend.Json("GET", "/ping", 200, R"({"ok":true})");
    engine::Engine e(Quiet());
    const std::string url = backend.Url("/ping");
    Measure(state, backend, url, [&] {
        for (int i = 0; i < kGets; ++i) {
            auto request = engine::net::WebRequest::Get(url);
            request->SendWebRequest();
            // One poll per frame; between frames the main thread sleeps until the socket has news.
            e.Step();
            while (!request->IsDone()) {
                e.Queue().WaitForWork(Clock::now() + std::chrono::seconds(1));
                e.Step();
            }
            if (request->IsNetworkError() || request->IsHttpError()) return false;
        }
        return true;
    });
}
BENCHMARK(BM_WebRequest_1000KeepAliveGets)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
