#pragma once
#include "host/crash/LogConnector.h"

namespace host {

// Platforms without a native log (the editor among them) drop every line.
class LogConnectorNull : public LogConnector {
public:
    void LogDebug(const std::string&, const std::string&) override {}
    void LogWarning(const std::string&, const std::string&) override {}
    void LogError(const std::string&, const std::string&) override {}
    void Dispose() override {}
};

}  // namespace host
