#pragma once
// The engine's start-up options and its injectable wall clock. Apart from Engine.h, which nearly
// every source includes, because <filesystem> and <chrono> are costly to parse.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>

namespace engine {

class Engine;

struct EngineOptions {
    // Folders of the persistent-data, streaming-assets and temporary-cache paths. Empty: a fresh
    // folder under the system's temporary folder (removed with the engine), streaming assets from
    // `content/streaming` of the source tree when it can be found.
    std::filesystem::path persistentDataPath;
    std::filesystem::path streamingAssetsPath;
    std::filesystem::path temporaryCachePath;
    uint64_t randomSeed = 12345;
    // Real seconds that one simulated frame takes.
    double frameSeconds = 1.0 / 30.0;
    bool echoLog = true;
    int workerThreads = 2;
    // The wall clock (UTC); injectable so dates are deterministic in tests.
    std::function<std::chrono::system_clock::time_point()> wallClock;
};

// The engine's wall clock: its options' clock when one was given, else the system's.
std::chrono::system_clock::time_point WallClockNow(const Engine& engine);

}  // namespace engine
