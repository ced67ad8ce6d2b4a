#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "host/crash/MainThreadLogListener.h"

namespace host {

class LogConnector;

// Mirrors the engine's log to the platform's native log while the component is enabled:
//   Log → LogDebug("Log", message); Warning → LogWarning("Warning", message);
//   Error and Exception → LogError("Error" / "Exception", message + " \n" + stack trace);
//   Assert → nothing.
// The connector is chosen once per engine, on first use, by the selected platform (Android,
// iOS, anything else: none).
class ZarvoLogger : public engine::Component {
public:
    static LogConnector& LogInstance();

    static void Log(const std::string& tag, const std::string& text);
    static void Warning(const std::string& tag, const std::string& text);
    static void Error(const std::string& tag, const std::string& text);

    // "Tag: " + tag + " ::: " + message.
    static std::string ConstructEngineLog(const std::string& tag, const std::string& message);

    // Writes one engine log line at each of the levels Log, Warning and Error.
    void TestLogs();

    // One message of the engine's log, as the mirror forwards it.
    static void MirrorEngineLog(const std::string& message, const std::string& stackTrace, engine::LogType type);

protected:
    void WhenEnabled() override;
    void WhenDisabled() override;

private:
    MainThreadLogListener _listener;
};

}  // namespace host
