#pragma once
#include "host/crash/LogConnector.h"

namespace host {

// Calls the static methods "d", "w" and "e" of the host's logging class (NativeLog::ClassName)
// with the tag and the text, through the native-log sink of the C entry points.
class LogConnectorAndroid : public LogConnector {
public:
    void LogDebug(const std::string& tag, const std::string& text) override;
    void LogWarning(const std::string& tag, const std::string& text) override;
    void LogError(const std::string& tag, const std::string& text) override;
    void Dispose() override {}
};

}  // namespace host
