#pragma once
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace engine::compat::testing {

// Records the errors written to the current log while it lives, without echoing them.
class LogCapture {
public:
    LogCapture() : _echo(CurrentLogger().Echo()) {
        CurrentLogger().SetEcho(false);
        CurrentLogger().ClearRecent();
    }
    ~LogCapture() { CurrentLogger().SetEcho(_echo); }

    std::vector<std::string> Errors() const {
        std::vector<std::string> out;
        for (auto& [type, message] : CurrentLogger().Recent())
            if (type == LogType::Error) out.push_back(message);
        return out;
    }
    void Clear() { CurrentLogger().ClearRecent(); }

private:
    bool _echo;
};

}  // namespace engine::compat::testing
