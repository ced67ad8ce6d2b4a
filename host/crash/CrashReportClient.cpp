/*
 * Turns exceptions and escaped errors into reports and posts them until the endpoint takes them.
 * Every new report passes through `Send(CrashReportData)`, which completes and stores it before
 * `Submit` posts it; `SendPending` feeds stored ones to the same `Submit`. The ids in `_sending`
 * mark requests under way, so both paths can meet the same report without posting it twice. Only a
 * successful answer removes a report from the store.
 */
#include "host/crash/CrashReportClient.h"

#include <chrono>
#include <memory>
#include <typeinfo>

#include "engine/core/Engine.h"
#include "engine/core/EngineOptions.h"
#include "engine/core/Object.h"
#include "engine/crypto/Guid.h"
#include "engine/net/WebRequest.h"
#include "host/crash/CrashReportDatabase.h"
#include "host/log/DeveloperLog.h"

namespace host {

namespace {

constexpr int kSendTimeoutSeconds = 30;

// Taken from the engine's clock, so an engine given its own wall clock also sets the time of its
// reports.
int64_t NowSeconds() {
    auto now = engine::WallClockNow(engine::Engine::Current());
    return std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count();
}

}  // namespace

void CrashReportClient::SetConfiguration(CrashReportConfiguration configuration) {
    _configuration = std::move(configuration);
    SendPending();
}

void CrashReportClient::Send(const std::exception& exception, Attributes attributes,
                             std::vector<std::string> attachmentPaths) {
    CrashReportData report;
    // `typeid` on a reference to a polymorphic class gives the actual type: a `std::runtime_error`
    // passed in here is not named as `std::exception`.
    report.classifier = engine::ShortTypeName(typeid(exception));
    report.message = exception.what();
    report.attributes = std::move(attributes);
    report.attachmentPaths = std::move(attachmentPaths);
    Send(std::move(report));
}

void CrashReportClient::Send(CrashReportData report) {
    // Filled in before the hook runs, so the hook sees the final id and time. A time of 0 counts
    // as missing.
    if (report.uuid.empty()) report.uuid = engine::crypto::Guid::NewGuid().ToString();
    if (report.timestamp == 0) report.timestamp = NowSeconds();
    if (BeforeSend) {
        // Copied: the hook may replace itself.
        BeforeSendHook hook = BeforeSend;
        report = hook(std::move(report));
    }
    // Stored first, so a report survives a send that never ends (the app dies, the device is
    // offline).
    CrashReportDatabase* database = _database.Get();
    // Without a store the report is still posted, but nothing is left to retry if that fails.
    if (database) database->Add(report);
    Submit(report);
}

void CrashReportClient::SendPending() {
    if (_configuration.serverUrl.empty()) return;
    CrashReportDatabase* database = _database.Get();
    if (!database) return;
    for (const CrashReportData& report : database->Get()) Submit(report);
}

void CrashReportClient::Submit(const CrashReportData& report) {
    // With A under way and A and B in the store, a second `SendPending` posts B alone.
    if (_configuration.serverUrl.empty() || _sending.ids.contains(report.uuid)) return;
    std::string body = report.ToJson();
    auto request = engine::net::WebRequest::Post(_configuration.serverUrl, std::vector<uint8_t>(body.begin(), body.end()),
                                                 "application/json");
    request->SetTimeout(kSendTimeoutSeconds);
    auto operation = request->SendWebRequest();
    // The id is not marked yet, so a request that did not start can be tried again.
    if (!operation) return;
    _sending.ids.insert(report.uuid);
    // The answer may come after the client or the store is gone, so the callback holds `Ref`s and
    // tests them instead of using `this`.
    engine::Ref<CrashReportClient> self(this);
    engine::Ref<CrashReportDatabase> store(_database);
    std::string uuid = report.uuid;
    operation->completed += [self, store, uuid](engine::net::WebRequestAsyncOperation& done) {
        // Erased whatever the outcome; otherwise a failed report would count as under way for the
        // rest of the run and never be retried.
        if (CrashReportClient* client = self.Get()) client->_sending.ids.erase(uuid);
        const engine::net::WebRequest& sent = *done.Request();
        // 200 to 299 count as taken: 204 removes the report, 300 or 500 keeps it.
        bool taken = !sent.IsNetworkError() && sent.ResponseCode() >= 200 && sent.ResponseCode() < 300;
        if (taken) {
            if (CrashReportDatabase* database = store.Get()) database->Remove(uuid);
            return;
        }
        // The engine's error text names the failure, never the address.
        std::string failure = sent.Error().empty() ? "status " + std::to_string(sent.ResponseCode()) : sent.Error();
        DeveloperLog::LogWarning("Crash report not sent (" + failure + "); it is kept for a later start.");
    };
}

void CrashReportClient::ReportUnhandled(const std::string& message, const std::string& stackTrace) {
    // A failure while reporting must not report itself again.
    if (_sending.reporting) return;
    // The destructor lowers the flag even when `Send` throws, for example from the hook; a flag
    // left up would silence all later unhandled errors.
    struct Reporting {
        bool& flag;
        explicit Reporting(bool& f) : flag(f) { flag = true; }
        ~Reporting() { flag = false; }
    } reporting(_sending.reporting);
    CrashReportData report;
    report.classifier = "UnhandledException";
    report.message = message;
    report.stackTrace = stackTrace;
    Send(std::move(report));
}

void CrashReportClient::WhenEnabled() {
    _listener.Start([this](const std::string& message, const std::string& stackTrace, engine::LogType type) {
        // Other log types are passed over, including the warning `Submit` writes about a failed
        // send.
        if (type == engine::LogType::Exception) ReportUnhandled(message, stackTrace);
    });
}

void CrashReportClient::WhenDisabled() {
    // The listener's callback holds a plain `this`, so it must not run on once the component is
    // disabled.
    _listener.Stop();
}

}  // namespace host
