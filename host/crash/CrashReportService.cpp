/*
 * Ties the crash-report client to the host. Log handlers fill a capped buffer, and a hook
 * installed on the client copies that buffer into a report before it is sent. The platform service
 * decides which endpoint the client gets, so it has to be fetched before the client is configured.
 * Endpoints live in the engine's registry and are read during client set-up; changing them later
 * does not reach a configured client until SetupClient runs again.
 */
#include "host/crash/CrashReportService.h"

#include <chrono>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "core/IAppController.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineOptions.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/json/Json.h"
#include "host/analytics/AnalyticsContext.h"
#include "host/crash/CrashReportClient.h"
#include "host/crash/CrashReportDatabase.h"
#include "host/crash/NullReferenceException.h"
#include "host/platform/IPlatformService.h"

namespace host {

namespace {
// Held in the engine's registry, so each engine has its own endpoints and they do not depend on
// the life of a service object.
struct CrashReportSettings {
    CrashReportEndpoints endpoints;
};
}  // namespace

CrashReportEndpoints CrashReportService::Endpoints() {
    // Without a current engine all three addresses come back empty; setting them then does
    // nothing.
    engine::Engine* e = engine::Engine::CurrentOrNull();
    return e ? e->GetRegistry().Get<CrashReportSettings>().endpoints : CrashReportEndpoints{};
}

void CrashReportService::SetEndpoints(CrashReportEndpoints endpoints) {
    if (engine::Engine* e = engine::Engine::CurrentOrNull())
        e->GetRegistry().Get<CrashReportSettings>().endpoints = std::move(endpoints);
}

void CrashReportService::Setup() {
    core::ComponentSetup::Setup();
    // Lines gathered before this point are discarded, so they take up none of the buffer's 100
    // places.
    ClearLogs();
    SetupForDevice();
}

void CrashReportService::Cleanup() {
    core::ComponentSetup::Cleanup();
    CleanupForDevice();
}

void CrashReportService::SetupForDevice() {
    isEnabled = true;
    // Must precede SetupClient, which reads the environment from this service and would otherwise
    // fall back to the develop endpoint.
    SetupPlatformService();
    SetupClient();
    if (engine::SceneObject* object = GetSceneObject()) object->SetActive(true);
}

void CrashReportService::CleanupForDevice() {
    CleanupPlatformService();
    CleanupClient();
}

void CrashReportService::SetupForEditor() {
    if (_isSimulateDevice) {
        SetupForDevice();
        return;
    }
    isEnabled = false;
    if (CrashReportClient* client = _crashReportClient.Get()) engine::Destroy(client);
    if (CrashReportDatabase* database = _crashReportDatabase.Get()) engine::Destroy(database);
    // With the references cleared, later calls such as SendReport and SetupClient find no client
    // and return early.
    _crashReportClient = nullptr;
    _crashReportDatabase = nullptr;
}

void CrashReportService::CleanupForEditor() {
    if (_isSimulateDevice) CleanupForDevice();
}

void CrashReportService::SetupPlatformService() {
    core::IAppController* app = AnalyticsContext::GetAppController();
    // Without an app controller the reference stays empty, which GetServerAddress treats as
    // Develop.
    _platformService = app ? app->GetPlatformService() : nullptr;
}

void CrashReportService::CleanupPlatformService() {
    _platformService = nullptr;
}

void CrashReportService::SetupClient() {
    CrashReportClient* client = _crashReportClient.Get();
    if (!client) return;
    // A store already set on the client is kept; the service's own one only fills an empty place.
    if (!client->GetDatabase()) client->SetDatabase(_crashReportDatabase.Get());
    // The hook captures an engine reference instead of `this`, so if the service is gone when a
    // report is sent, the report passes through unchanged.
    engine::Ref<CrashReportService> self(this);
    client->BeforeSend = [self](CrashReportData data) {
        CrashReportService* service = self.Get();
        return service ? service->DoBeforeSend(std::move(data)) : data;
    };
    // Last: an endpoint sends the reports that earlier sessions left in the store.
    CrashReportConfiguration configuration = client->Configuration();
    // Only the address is changed in a local copy that is then handed back whole, so the client's
    // other settings carry over.
    configuration.serverUrl = GetServerAddress();
    client->SetConfiguration(std::move(configuration));
}

void CrashReportService::CleanupClient() {
    // Reports sent after this no longer pass through DoBeforeSend. The configured address stays in
    // place.
    if (CrashReportClient* client = _crashReportClient.Get()) client->BeforeSend = nullptr;
}

std::string CrashReportService::GetServerAddress() const {
    using Environment = core::AppConstants::ZarvoAPIEnviroment;
    CrashReportEndpoints endpoints = Endpoints();
    IPlatformService* platform = _platformService.Get();
    // A missing platform service counts as Develop, and Develop leaves the switch for the shared
    // return below, which also serves any value without a case.
    switch (platform ? platform->GetEnvironment() : Environment::Develop) {
        case Environment::Staging:
            return endpoints.staging;
        case Environment::Production:
            return endpoints.production;
        case Environment::Develop:
            break;
    }
    return endpoints.develop;
}

CrashReportData CrashReportService::DoBeforeSend(CrashReportData data) {
    // The lines were redacted as they were logged; a credential learnt since is replaced too.
    std::vector<std::string> lines;
    lines.reserve(_logs.size());
    for (const std::string& line : _logs) lines.push_back(engine::CurrentLogger().Redact(line));
    // Attributes map text to text, so the whole list is stored as one string: two buffered lines
    // become the text of a two-element array, and an empty buffer that of an empty array.
    data.attributes["logs"] = engine::json::Dump(nlohmann::ordered_json(lines));
    return data;
}

void CrashReportService::SendReport(const std::exception& exception, std::map<std::string, std::string> attributes,
                                    std::vector<std::string> attachmentPaths) {
    // The flag starts false and SetupForDevice raises it, so a report made before set-up is
    // dropped without notice.
    if (!isEnabled) return;
    CrashReportClient* client = _crashReportClient.Get();
    if (!client) return;
    client->Send(exception, std::move(attributes), std::move(attachmentPaths));
}

void CrashReportService::AddLog(const std::string& entry) {
    // The buffer holds plain text, so the prefix is all that records the level of a line.
    _logs.push_back("Log - " + entry);
    TrimLogs();
}

void CrashReportService::AddWarning(const std::string& entry) {
    _logs.push_back("Warning - " + entry);
    TrimLogs();
}

void CrashReportService::AddError(const std::string& entry) {
    _logs.push_back("Error - " + entry);
    TrimLogs();
}

void CrashReportService::AddObjectLog(const std::string& value, engine::SceneObject*) {
    AddLog(value);
}

void CrashReportService::AddObjectWarning(const std::string& value, engine::SceneObject*) {
    AddWarning(value);
}

void CrashReportService::AddObjectError(const std::string& value, engine::SceneObject*) {
    AddError(value);
}

// Each Add method calls this after its push. With 100 lines held, the 101st is appended and taken
// straight off again, so a full buffer stays unchanged until ClearLogs.
void CrashReportService::TrimLogs() {
    while (_logs.size() > _maxNumLogs) _logs.pop_back();
}

void CrashReportService::TestReport() {
    auto now = engine::WallClockNow(engine::Engine::Current());
    // The cast cuts off fractions, so two tests within the same second carry the same message.
    long long seconds = std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count();
    std::runtime_error error("Test Exception - " + std::to_string(seconds));
    SendReport(error, {{"key", "value"}, {"band", "saves the day"}}, {"file_path_1", "file_path_2"});
}

void CrashReportService::TestNullRef() {
    engine::SceneObject* missing = engine::SceneObject::Find("Null");
    // The throw comes before the pointer is used. If an object of that name does exist, it is
    // given the name it already has and nothing is thrown.
    if (!missing) throw NullReferenceException();
    missing->SetName("Null");
}

}  // namespace host
