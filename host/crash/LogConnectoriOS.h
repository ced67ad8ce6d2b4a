#pragma once
#include "host/crash/LogConnector.h"

namespace host {

// Sends each line as the legacy host message type 11 through the legacy host bridge, with the
// type "print", "warning" or "error"; without a legacy bridge the line is dropped.
class LogConnectoriOS : public LogConnector {
public:
    void LogDebug(const std::string& tag, const std::string& text) override;
    void LogWarning(const std::string& tag, const std::string& text) override;
    void LogError(const std::string& tag, const std::string& text) override;
    void Dispose() override {}

private:
    static void Send(const char* type, const std::string& tag, const std::string& text);
};

}  // namespace host
