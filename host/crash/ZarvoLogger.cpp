/*
 * Sends tagged log lines to the connector of the selected platform and, while enabled, mirrors the
 * engine's own log there. The connector is made on first use and kept in the engine's registry.
 * Enabling starts a listener that hands each engine message to MirrorEngineLog, which picks the
 * level and tag; disabling stops it.
 */
#include "host/crash/ZarvoLogger.h"

#include <memory>

#include "engine/core/Engine.h"
#include "host/crash/LogConnectorAndroid.h"
#include "host/crash/LogConnectorNull.h"
#include "host/crash/LogConnectoriOS.h"
#include "host/platform/PlatformVariant.h"

namespace host {

namespace {
struct LoggerStatics {
    std::unique_ptr<LogConnector> logInstance;
};

// Never returns null, which LogInstance relies on when it dereferences the result: Editor, and any
// value without a case, ends at the null connector.
std::unique_ptr<LogConnector> MakeConnector() {
    switch (SelectedPlatformVariant()) {
        case PlatformVariant::Android:
            return std::make_unique<LogConnectorAndroid>();
        case PlatformVariant::IOS:
            return std::make_unique<LogConnectoriOS>();
        case PlatformVariant::Editor:
            break;
    }
    return std::make_unique<LogConnectorNull>();
}
}  // namespace

LogConnector& ZarvoLogger::LogInstance() {
    engine::Engine* e = engine::Engine::CurrentOrNull();
    if (!e) {
        // Code running without an engine (teardown, tools) has nowhere to log to.
        static LogConnectorNull none;
        return none;
    }
    auto& statics = e->GetRegistry().Get<LoggerStatics>();
    // The platform is chosen once per engine; a variant selected later does not replace an
    // existing connector.
    if (!statics.logInstance) statics.logInstance = MakeConnector();
    return *statics.logInstance;
}

void ZarvoLogger::Log(const std::string& tag, const std::string& text) {
    LogInstance().LogDebug(tag, text);
}

void ZarvoLogger::Warning(const std::string& tag, const std::string& text) {
    LogInstance().LogWarning(tag, text);
}

void ZarvoLogger::Error(const std::string& tag, const std::string& text) {
    LogInstance().LogError(tag, text);
}

// Tag "Net" and message "down" give "Tag: Net ::: down".
std::string ZarvoLogger::ConstructEngineLog(const std::string& tag, const std::string& message) {
    return "Tag: " + tag + " ::: " + message;
}

// These lines go to the engine's log and not to the connector, so they reach the native log only
// through the mirror, while it is enabled.
void ZarvoLogger::TestLogs() {
    engine::Debug::Log("Logger Test Log!");
    engine::Debug::LogWarning("Logger Test Warning!");
    engine::Debug::LogError("Logger Test Error!");
}

void ZarvoLogger::MirrorEngineLog(const std::string& message, const std::string& stackTrace, engine::LogType type) {
    switch (type) {
        case engine::LogType::Log:
            Log("Log", message);
            break;
        case engine::LogType::Warning:
            Warning("Warning", message);
            break;
        case engine::LogType::Error:
            // A connector takes a single text, so the stack trace is joined on after a line break.
            // Plain logs and warnings leave it out.
            Error("Error", message + " \n" + stackTrace);
            break;
        case engine::LogType::Exception:
            Error("Exception", message + " \n" + stackTrace);
            break;
        // Asserts are not mirrored.
        case engine::LogType::Assert:
            break;
    }
}

void ZarvoLogger::WhenEnabled() {
    // Start stops a running listener first, so enabling twice does not mirror each line twice.
    _listener.Start(&ZarvoLogger::MirrorEngineLog);
}

void ZarvoLogger::WhenDisabled() {
    _listener.Stop();
}

}  // namespace host
