#pragma once
#include <string>
#include <vector>

#include "engine/core/Engine.h"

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

}  // namespace engine::test
