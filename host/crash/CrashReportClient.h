#pragma once
#include <exception>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "host/crash/CrashReportData.h"
#include "host/crash/MainThreadLogListener.h"

namespace host {

class CrashReportDatabase;

struct CrashReportConfiguration {
    // The full submission URL, the service's token included. Never logged. Empty: nothing is
    // sent and reports wait in the store.
    std::string serverUrl;
};

// Makes crash reports, keeps them in its store until the submission endpoint has taken them, and
// sends them as one JSON object each (POST, "application/json"; see CrashReportData). While the
// component is enabled, every error that escaped a callback (the engine's Exception log lines)
// becomes a report too. Requests go through the engine's web request directly, so nothing logs
// the endpoint.
class CrashReportClient : public engine::Component {
public:
    using Attributes = std::map<std::string, std::string>;
    using BeforeSendHook = std::function<CrashReportData(CrashReportData)>;

    // Runs on every report as it is made, before it is stored (so a report that goes out at a
    // later start carries what its own session knew). Empty: reports go as made.
    BeforeSendHook BeforeSend;

    const CrashReportConfiguration& Configuration() const { return _configuration; }
    // A configuration with an endpoint sends every stored report at once.
    void SetConfiguration(CrashReportConfiguration configuration);

    CrashReportDatabase* GetDatabase() const { return _database.Get(); }
    void SetDatabase(CrashReportDatabase* database) { _database = database; }

    // A report of the error (its type as the classifier, its text as the message).
    void Send(const std::exception& exception, Attributes attributes = {},
              std::vector<std::string> attachmentPaths = {});
    // Fills the id and time when missing, runs `BeforeSend`, stores the report, and sends it when
    // an endpoint is set; a report that is not taken stays stored for a later start.
    void Send(CrashReportData report);
    // Sends every stored report that is not on its way already.
    void SendPending();
    // Reports on their way now.
    size_t SendingCount() const { return _sending.ids.size(); }

protected:
    void WhenEnabled() override;
    void WhenDisabled() override;

private:
    void Submit(const CrashReportData& report);
    void ReportUnhandled(const std::string& message, const std::string& stackTrace);

    // What a running client is doing belongs to it alone: a copy starts idle.
    struct Sending {
        std::set<std::string> ids;
        bool reporting = false;
        Sending() = default;
        Sending(const Sending&) {}
        Sending& operator=(const Sending&) { return *this; }
    };

    CrashReportConfiguration _configuration;
    engine::Ref<CrashReportDatabase> _database;
    Sending _sending;
    MainThreadLogListener _listener;
};

}  // namespace host
