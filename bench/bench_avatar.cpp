// The avatar catalogue's load from a content host that has every bundle cached: 2,000 parts
// located by the label "AvatarParts", each loaded and registered, until the completion callback.
// Reports the time per load and the resident memory the loads leave behind.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "avatar/parts/AvatarCollection.h"
#include "avatar/parts/PartRecords.h"
#include "backend/web/BackendServices.h"
#include "core/assets/AssetBundleService.h"
#include "core/testing/FakeAppController.h"
#include "engine/content/ContentSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineOptions.h"

namespace {

constexpr int kParts = 2000;
namespace fs = std::filesystem;

// One bundle of part records and a catalog that labels them all.
fs::path WriteContent() {
    // The process id keeps concurrent runs apart, and clearing the folder first removes what an
    // earlier process with the same id may have left.
    const fs::path dir = fs::temp_directory_path() / ("bench-avatar-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "parts");
    std::string files, entries;
    // Part 0 becomes parts/top_0.json with id and name "top_0" and sortOrder 0; the last part is
    // top_1999.
    for (int i = 0; i < kParts; ++i) {
        const std::string id = "top_" + std::to_string(i);
        std::ofstream(dir / "parts" / (id + ".json"))
            << R"({"id": ")" << id << R"(", "name": ")" << id << R"(", "sortOrder": )" << i
            << R"(, "slots": [16], "physicalSlots": [16]})";
        // The separator goes before each item except the first, so the JSON array has no trailing
        // comma: "top_0.json", "top_1.json" and so on.
        files += (i ? ", \"" : "\"") + id + ".json\"";
        entries += std::string(i ? ",\n" : "") + R"({"key": ")" + id +
                   R"(", "type": "AvatarMeshPreset", "bundle": "parts", "file": ")" + id +
                   R"(.json", "labels": ["AvatarParts"]})";
    }
    std::ofstream(dir / "catalog.json") << R"({"id": "bench", "bundles": [{"name": "parts", "path": "parts", "hash": "1", "files": [)"
                                        << files << "]}],\n\"entries\": [" << entries << "]}";
    return dir;
}

// The second field of statm is the resident set in pages, hence the page size: 2560 pages of 4096
// bytes give 10240 KiB.
double ResidentKiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / 1024.0;
}

void BM_AvatarCollection_Initialize2000CachedParts(benchmark::State& state) {
    const fs::path content = WriteContent();
    engine::EngineOptions options;
    options.echoLog = false;
    // Nested in the content folder, so one remove_all deletes the persistent data along with the
    // bundles.
    options.persistentDataPath = content / "data";
    engine::Engine e(options);
    engine::content::ContentSettings settings;
    settings.host = content.string();
    settings.completeCachedWithinCall = true;
    engine::content::Content().Configure(settings);
    avatar::RegisterAvatarPartRecords();
    core::FakeAppController app;
    core::AssetBundleService* service = core::AssetBundleService::InstanceLazy();
    service->Setup();
    app.assetBundleService = service;
    backend::BackendServices::SetAppController(&app);

    // Built once and shared by every load, so its setup is not part of the measured time.
    auto top = std::make_shared<avatar::CategoryCollection>();
    top->SetId("top");
    top->SetPrimarySlot(avatar::AvatarPartSlot::Top);
    // Runs one complete load on a fresh catalogue and tells whether it succeeded. The callbacks
    // capture locals by reference, so the catalogue and the flags have to stay in scope while
    // frames are stepped.
    auto load = [&]() -> bool {
        avatar::AvatarCollection catalogue;
        catalogue.Top = top;
        bool done = false, failed = false;
        catalogue.Initialize([&] { done = true; }, true, nullptr, [&](const std::string&) { failed = true; });
        // Bundles are read on worker threads: frames go on, yielding to them, for a minute at most.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        // Ends on completion, on failure or at the deadline. A timeout leaves done false, so it
        // counts as a failed load.
        while (!done && !failed && std::chrono::steady_clock::now() < deadline) {
            e.Step();
            std::this_thread::yield();
        }
        // Completion alone is not enough: a catalogue that finished with fewer than 2000 parts
        // would make the time per load look too good.
        const bool ok = done && catalogue.PartCount() == static_cast<size_t>(kParts);
        // Runs after the count is taken and inside the measured time, so each iteration pays for
        // both filling and emptying a catalogue.
        catalogue.Cleanup();
        return ok;
    };
    if (!load()) {  // fills the device cache
        state.SkipWithError("the catalogue did not load");
        return;
    }
    // Taken after the first load, so the growth counter leaves out the one-time cost of filling
    // the cache and shows what repeated loads add.
    const double before = ResidentKiB();
    for (auto _ : state) {
        if (!load()) {
            state.SkipWithError("the catalogue did not load");
            break;
        }
    }
    // Reported as parts per second: 10 iterations count as 20000 items.
    state.SetItemsProcessed(state.iterations() * kParts);
    state.counters["resident_KiB"] = ResidentKiB();
    state.counters["resident_growth_KiB"] = ResidentKiB() - before;
    backend::BackendServices::SetAppController(nullptr);
    fs::remove_all(content);
}
BENCHMARK(BM_AvatarCollection_Initialize2000CachedParts)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
