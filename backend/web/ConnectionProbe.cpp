/*
 * Logs a failed web request, then sends a GET to a known address so that the log also shows
 * whether that address can be reached. Both checks take the same path: log the failure, look up
 * the address, and pass it to one shared starter that binds a logging callback for each of four
 * outcomes and sends. The checks return at once; the outcome lines appear in the log later.
 */
#include "backend/web/ConnectionProbe.h"

#include "backend/web/BackendServices.h"
#include "backend/web/IZarvoAPI.h"
#include "backend/web/WebServiceHttpClientGet.h"
#include "host/log/DeveloperLog.h"

namespace backend {

namespace {
void LogFailure(const std::string& prefix, const WebServiceFailure& failure, const std::string& url,
                const std::string& responseCode) {
    host::DeveloperLog::Log(prefix + " for Web Service Error: Type: " + failure.kind + " \n URL: " + url +
                            " \n ResponseCode: " + responseCode + " \n Error: " + failure.message + " ");
}

void StartProbe(const std::string& prefix, const std::string& url,
                std::shared_ptr<Request<>::ParametersBase> parameters) {
    auto probe = std::make_shared<WebServiceHttpClientGet>(std::move(parameters));
    // Keeps a probe that fails from starting connection checks of its own.
    probe->IsDebugConnection = false;
    probe->SetUrl(url);
    // The callbacks run after this function may have returned, so they hold copies of the texts;
    // captured references would dangle.
    probe->OnSuccess = [prefix, url](IWebService*) {
        host::DeveloperLog::Log(prefix + " Success - connecting to " + url);
    };
    probe->OnError = [prefix, url](IWebService*) {
        host::DeveloperLog::Log(prefix + " Error - connecting to " + url);
    };
    probe->OnDrop = [prefix, url](IWebService*) {
        host::DeveloperLog::Log(prefix + " Drop - connecting to " + url);
    };
    probe->OnTimeout = [prefix, url](IWebService*) {
        host::DeveloperLog::Log(prefix + " Timeout - connecting to " + url);
    };
    probe->Send();
}
}  // namespace

void ConnectionProbe::CheckPublicAddress(const WebServiceFailure& failure, const std::string& url,
                                         const std::string& responseCode) {
    LogFailure("DebugCheckConnectionGoogle", failure, url, responseCode);
    std::string probeUrl = BackendServices::ConnectionProbeUrl();
    // Null parameters: only the base URL probe carries the failing request's record.
    if (!probeUrl.empty()) StartProbe("DebugCheckConnectionGoogle", probeUrl, nullptr);
}

void ConnectionProbe::CheckBaseUrl(const WebServiceFailure& failure, const std::string& url,
                                   const std::string& responseCode,
                                   std::shared_ptr<Request<>::ParametersBase> parameters) {
    LogFailure("DebugCheckConnectionBaseUrl", failure, url, responseCode);
    // Without an API object the address stays empty, and the check ends with its log entry.
    IZarvoAPI* api = BackendServices::GetZarvoAPI();
    std::string probeUrl = api ? api->GetEndpointBaseUrl() : std::string();
    if (!probeUrl.empty()) StartProbe("DebugCheckConnectionBaseUrl", probeUrl, std::move(parameters));
}

}  // namespace backend
