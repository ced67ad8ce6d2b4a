#pragma once
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/tests/TestEngine.h"

namespace engine::net::test {

// How the main thread passes the time between frames: asleep, or waiting for work (which also
// lets it drive the task client's transfers itself).
enum class Between { Sleep, WaitForWork };

// Steps the engine until `done` holds. The bound only keeps a broken build from hanging; no
// test asserts on how long anything took.
template <class Pred>
bool StepUntil(Engine& e, Pred done, Between between = Between::Sleep, int maxSteps = 30000) {
    for (int i = 0; i < maxSteps; ++i) {
        if (done()) return true;
        e.Step();
        if (between == Between::WaitForWork)
            e.Queue().WaitForWork(std::chrono::steady_clock::now() + std::chrono::milliseconds(1));
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}

inline std::vector<uint8_t> Bytes(const std::string& s) {
    return {s.begin(), s.end()};
}

inline std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// `n` bytes of a repeating, position-dependent pattern (so a shifted or short copy shows).
inline std::string Pattern(size_t n) {
    std::string s(n, '\0');
    for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>((i * 31 + i / 251) & 0xFF);
    return s;
}

}  // namespace engine::net::test
