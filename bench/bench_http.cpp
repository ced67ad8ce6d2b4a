// HTTP round trips on loopback against the test backend: 1,000 small GETs in a row over one
// kept-alive connection, through the task client and through the per-frame request.
#include <benchmark/benchmark.h>

#include <set>
#include <string>

#include "engine/core/Engine.h"
#include "engine/net/HttpClient.h"
#include "engine/net/WebRequest.h"
#include "tools/TestBackend.h"

namespace {

constexpr int kGets = 1000;

engine::EngineOptions Quiet() {
    engine::EngineOptions o;
    o.echoLog = false;
    return o;
}

double Connections(const tools::TestBackend& backend) {
    std::set<int> ports;
    for (auto& r : backend.Requests()) ports.insert(r.remotePort);
    return static_cast<double>(ports.size());
}

void BM_HttpClient_1000KeepAliveGets(benchmark::State& state) {
    tools::TestBackend backend;
    backend.Json("GET", "/ping", 200, R"({"ok":true})");
    engine::Engine e(Quiet());
    engine::net::HttpClient client;
    const std::string url = backend.Url("/ping");
    for (auto _ : state) {
        for (int i = 0; i < kGets; ++i) {
            auto task = client.Send(engine::net::HttpRequest::Get(url));
            while (!task.IsCompleted()) e.Step();  // completions arrive through the frame's queue
            if (!task.Result().Succeeded()) {
                state.SkipWithError("a GET failed");
                return;
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * kGets);
    state.counters["connections"] = Connections(backend);
}
BENCHMARK(BM_HttpClient_1000KeepAliveGets)->Unit(benchmark::kMillisecond);

void BM_WebRequest_1000KeepAliveGets(benchmark::State& state) {
    tools::TestBackend backend;
    backend.Json("GET", "/ping", 200, R"({"ok":true})");
    engine::Engine e(Quiet());
    const std::string url = backend.Url("/ping");
    for (auto _ : state) {
        for (int i = 0; i < kGets; ++i) {
            auto request = engine::net::WebRequest::Get(url);
            request->SendWebRequest();
            while (!request->IsDone()) e.Step();  // one poll per frame
            if (request->IsNetworkError() || request->IsHttpError()) {
                state.SkipWithError("a GET failed");
                return;
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * kGets);
    state.counters["connections"] = Connections(backend);
}
BENCHMARK(BM_WebRequest_1000KeepAliveGets)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
