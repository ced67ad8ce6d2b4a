/*
 * Offers console operations that flip the backend facade's developer logging and set off the crash
 * report service's two test calls. Each operation looks up its target when it is pressed, so the
 * page holds no state and can be made before those objects exist. A missing target leads to a
 * warning and nothing else.
 */
#include "devtools/debugconsole/LogQATools.h"

#include "backend/legacy/DatabaseManager.h"
#include "backend/web/BackendServices.h"
#include "core/IAppController.h"
#include "devtools/debugconsole/OptionMembers.h"
#include "engine/core/FindObjects.h"
#include "engine/core/Log.h"
#include "host/crash/CrashReportClient.h"
#include "host/crash/CrashReportDatabase.h"
#include "host/crash/CrashReportService.h"

namespace devtools {

using engine::debugconsole::OptionMember;

namespace {

// Finds the service for both crash tests and logs the warning itself, so callers only have to skip
// a null result.
host::CrashReportService* AppCrashReportService() {
    core::IAppController* app = backend::BackendServices::GetAppController();
    host::CrashReportService* service = app ? app->GetCrashReportService() : nullptr;
    if (!service) engine::Debug::LogWarning("LogQATools: no crash report service; nothing was sent.");
    return service;
}

}  // namespace

LogQATools::LogQATools() : OptionContainer("LogQATools") {}

std::vector<OptionMember> LogQATools::Options() {
    return {OperationMember("ToggleDatabaseLogs", "Logs", "Toggle DatabaseManager Logs",
                            [this] { ToggleDatabaseLogs(); }),
            OperationMember("CrashReportTestNullRef", "CrashReport Tests", "CrashReport Test Null Ref",
                            [this] { CrashReportTestNullRef(); }),
            OperationMember("CrashReportTestReport", "CrashReport Tests", "CrashReport Test Report",
                            [this] { CrashReportTestReport(); })};
}

void LogQATools::ToggleDatabaseLogs() {
    auto* database = engine::FindObjectOfType<backend::DatabaseManager>();
    // A facade without a config has no flag to flip, so it gets the same warning as no facade at
    // all.
    if (!database || !database->GetDatabaseManagerConfig()) {
        engine::Debug::LogWarning("No DatabaseManager found");
        return;
    }
    // Bound by reference so that the flip changes the facade's own config; a copy would leave its
    // logging as it was.
    backend::DatabaseManagerConfig& config = *database->GetDatabaseManagerConfig();
    config.EnableDevLogs = !config.EnableDevLogs;
    // Logs the value after the flip, so a flag that was off is reported as "True".
    engine::Debug::Log(std::string("DatabaseManager logs enabled: ") + (config.EnableDevLogs ? "True" : "False"));
}

void LogQATools::CrashReportTestNullRef() {
    if (host::CrashReportService* service = AppCrashReportService()) service->TestNullRef();
}

// Follows the same path as the null reference test, but calls the service's report test.
void LogQATools::CrashReportTestReport() {
    if (host::CrashReportService* service = AppCrashReportService()) service->TestReport();
}

}  // namespace devtools
