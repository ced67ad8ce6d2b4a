#pragma once
#include <cstddef>
#include <exception>
#include <map>
#include <string>
#include <vector>

#include "core/ComponentSetup.h"
#include "engine/core/Ref.h"
#include "host/crash/CrashReportData.h"

namespace engine {
class SceneObject;
}

namespace host {

class CrashReportClient;
class CrashReportDatabase;
class IPlatformService;

// The crash-report submission endpoints, one per backend environment. Each is the service's full
// submission URL with its token, so it is a setting: empty by default (nothing is sent and
// reports wait on the device), never logged.
struct CrashReportEndpoints {
    std::string staging;
    std::string production;
    std::string develop;  // every other environment
};

// Configures the crash-report client for the host's backend environment and puts its buffer of
// developer log lines (the first 100 since `Setup`) into every report as the attribute "logs".
// The app controller adds AddObjectLog, AddObjectWarning and AddObjectError to the developer
// log's events and then calls `Setup`, once the host's start-up data is in.
class CrashReportService : public core::ComponentSetup {
public:
    static constexpr size_t _maxNumLogs = 100;

    // The endpoint settings of the current engine.
    static CrashReportEndpoints Endpoints();
    static void SetEndpoints(CrashReportEndpoints endpoints);

    // Reports may be sent.
    bool isEnabled = false;

    // Scene fields.
    CrashReportClient* GetCrashReportClient() const { return _crashReportClient.Get(); }
    void SetCrashReportClient(CrashReportClient* client) { _crashReportClient = client; }
    CrashReportDatabase* GetCrashReportDatabase() const { return _crashReportDatabase.Get(); }
    void SetCrashReportDatabase(CrashReportDatabase* database) { _crashReportDatabase = database; }
    bool IsSimulateDevice() const { return _isSimulateDevice; }
    void SetIsSimulateDevice(bool simulate) { _isSimulateDevice = simulate; }
    IPlatformService* GetPlatformService() const { return _platformService.Get(); }

    // The buffer, oldest line first.
    const std::vector<std::string>& Logs() const { return _logs; }

    // Component set-up, an empty buffer, then SetupForDevice.
    void Setup() override;
    // Component clean-up, then CleanupForDevice.
    void Cleanup() override;

    // Enables reports, takes the platform service from the app controller, configures the
    // client and switches the service's object on.
    virtual void SetupForDevice();
    virtual void CleanupForDevice();
    // With `_isSimulateDevice` as on a device; otherwise reports are off and the client and its
    // store are destroyed.
    virtual void SetupForEditor();
    virtual void CleanupForEditor();
    virtual void SetupPlatformService();
    virtual void CleanupPlatformService();
    // The endpoint for the environment, and the before-send hook.
    virtual void SetupClient();
    virtual void CleanupClient();

    // Staging, Production, or (any other environment, or no platform service) Develop.
    std::string GetServerAddress() const;
    // Sets "logs" to the buffer as a JSON array text, replacing what the report held there.
    CrashReportData DoBeforeSend(CrashReportData data);
    // A report of the error with the attributes and attachment paths, when reports are enabled.
    void SendReport(const std::exception& exception, std::map<std::string, std::string> attributes = {},
                    std::vector<std::string> attachmentPaths = {});

    void AddLog(const std::string& entry);
    void AddWarning(const std::string& entry);
    void AddError(const std::string& entry);
    // Developer-log handlers; the context is ignored.
    void AddObjectLog(const std::string& value, engine::SceneObject* context);
    void AddObjectWarning(const std::string& value, engine::SceneObject* context);
    void AddObjectError(const std::string& value, engine::SceneObject* context);
    void ClearLogs() { _logs.clear(); }
    // Drops the newest lines while more than `_maxNumLogs` are held: the first ones stay.
    void TrimLogs();

    // A report of "Test Exception - <seconds since 1970 UTC>" with two attributes and two
    // attachment paths.
    void TestReport();
    // Renames the scene object "Null", which does not exist: throws NullReferenceException, which
    // the frame loop catches and the client reports.
    void TestNullRef();

private:
    engine::Ref<CrashReportClient> _crashReportClient;
    engine::Ref<CrashReportDatabase> _crashReportDatabase;
    bool _isSimulateDevice = false;
    engine::Ref<IPlatformService> _platformService;
    std::vector<std::string> _logs;
};

}  // namespace host
