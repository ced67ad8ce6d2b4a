#pragma once
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/EngineOptions.h"

namespace engine::test {

// A quiet engine for one test: its log is recorded, not echoed.
inline EngineOptions QuietOptions() {
    EngineOptions o;
    o.echoLog = false;
    return o;
}

// Errors and exceptions logged so far.
inline std::vector<std::string> LoggedErrors(Engine& e) {
    std::vector<std::string> out;
    for (auto& [type, msg] : e.Log().Recent())
        if (type == LogType::Error || type == LogType::Exception) out.push_back(msg);
    return out;
}

// Warnings logged so far.
inline std::vector<std::string> LoggedWarnings(Engine& e) {
    std::vector<std::string> out;
    for (auto& [type, msg] : e.Log().Recent())
        if (type == LogType::Warning) out.push_back(msg);
    return out;
}

// Steps `e` until `done` holds, giving loopback answers and workers real time between frames.
// The bound only keeps a broken build from hanging; no test asserts on how long anything took.
template <class Pred>
bool StepUntil(Engine& e, Pred done, int maxSteps = 20000) {
    for (int i = 0; i < maxSteps; ++i) {
        if (done()) return true;
        e.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}

}  // namespace engine::test
