#pragma once
#include <string>

namespace host {

// Carries log lines to the platform's native log.
class LogConnector {
public:
    virtual ~LogConnector() = default;
    virtual void LogDebug(const std::string& tag, const std::string& text) = 0;
    virtual void LogWarning(const std::string& tag, const std::string& text) = 0;
    virtual void LogError(const std::string& tag, const std::string& text) = 0;
    virtual void Dispose() = 0;
};

}  // namespace host
