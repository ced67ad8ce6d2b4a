/*
 * Runs the life of one request from binding a transport to its final callback. Binding routes the
 * transport's outcomes to the handlers here, which log, dispose the transport and inform the
 * owner. Drops and time-outs may instead send again, sharing one retry count and one time limit
 * across the attempts. While a send runs, request and transport hold each other; disposal drops
 * the request's side and the transport releases its callbacks.
 */
#include "backend/web/Request.h"

#include <algorithm>
#include <chrono>

#include "backend/web/BackendServices.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineOptions.h"
#include "host/log/DeveloperLog.h"
#include "host/platform/IPlatformService.h"

namespace backend {

const std::shared_ptr<Request<>::ParametersBase>& Request<>::ParametersBase::Default() {
    // Stateless, so one record serves every engine.
    static const std::shared_ptr<ParametersBase> shared = std::make_shared<ParametersBase>();
    return shared;
}

std::string Request<>::ParametersBase::baseUrl() const {
    // Looked up on each call, so the shared default record follows the current platform service;
    // without one the result is empty.
    host::IPlatformService* platform = BackendServices::GetPlatformService();
    return platform ? platform->GetBaseUrl() : std::string();
}

std::string Request<>::ParametersBase::clientVersion() const {
    host::IPlatformService* platform = BackendServices::GetPlatformService();
    return platform ? platform->GetVersion() : std::string();
}

void Request<>::Dispose() {
    // Moved out first: the transport's dispose may run code that sends this request again.
    if (std::shared_ptr<IWebService> webService = std::move(_webService)) webService->RequestDispose();
    // Raised on each call, even when no transport was bound. A retried request therefore raises it
    // once per attempt that ended.
    if (onDispose) onDispose();
}

void Request<>::Success(IWebService* webService) {
    LogSuccess(webService);
    if (onSuccess) onSuccess();
    Dispose();
}

void Request<>::Error(IWebService* webService) {
    LogError(webService);
    // Runs before Dispose, so the transport and its answer are still in place for the handler.
    if (onError) onError(webService);
    Dispose();
}

void Request<>::Drop(IWebService* webService) {
    // Decided before Dispose, whose handlers may change the request's state. With retries at 2 and
    // a count starting from 0, two drops send again and the third reaches onDrop.
    bool retry = IsRetryAvailable();
    LogDrop(webService);
    // The web service stays readable for the callbacks below: its owner is the running send.
    std::shared_ptr<IWebService> keep = webService ? webService->weak_from_this().lock() : nullptr;
    // Must come before Retry: Send binds a new transport, which a later Dispose would end.
    Dispose();
    if (retry)
        Retry(webService);
    else if (onDrop)
        onDrop(webService);
}

// Works as Drop does and uses the same count, so with two retries one drop and one time-out use
// them up.
void Request<>::Timeout(IWebService* webService) {
    bool retry = IsRetryAvailable();
    LogTimeout(webService);
    std::shared_ptr<IWebService> keep = webService ? webService->weak_from_this().lock() : nullptr;
    Dispose();
    if (retry)
        Retry(webService);
    else if (onTimeout)
        onTimeout(webService);
}

// A cancellation is final: it does not retry, whatever is left of the count.
void Request<>::Cancelled(IWebService* webService) {
    LogCancelled(webService);
    std::shared_ptr<IWebService> keep = webService ? webService->weak_from_this().lock() : nullptr;
    Dispose();
    if (onCancelled) onCancelled(webService);
}

bool Request<>::IsRetryAvailable() const {
    // A retry with (almost) nothing left of the time limit would end at once.
    return retryCount < retries && (timeLimit <= 0 || TimeLeft() > 0.1);
}

// Measured from the first send, not the current attempt: a limit of 30 with 12 seconds spent gives
// 18. Before the first send the whole limit is left, and after it has run out the result is
// negative.
double Request<>::TimeLeft() const {
    engine::Engine* e = engine::Engine::CurrentOrNull();
    if (!_firstSend || !e) return timeLimit;
    std::chrono::duration<double> spent = engine::WallClockNow(*e) - *_firstSend;
    return timeLimit - spent.count();
}

void Request<>::Retry(IWebService* webService) {
    // Raised first, so the log and onRetry see the number of the retry about to start. The web
    // service they get is still the ended one.
    ++retryCount;
    LogRetry(webService);
    if (onRetry) onRetry(webService);
    Send();
}

std::string Request<>::OutcomeDetails(IWebService* webService) {
    // Keeps the same fields, left empty, so log entries have one shape with or without a web
    // service.
    if (!webService) return " \n Error:  \n ResponseCode:  \n ResponseText: ";
    std::string text = webService->LoggableResponseText();
    return " \n Error: " + webService->LoggableText(webService->Error()) +
           " \n ResponseCode: " + webService->ResponseCode() + " \n ResponseText: " + text;
}

namespace {
std::string UrlOf(IWebService* webService) {
    return webService ? webService->Url() : std::string();
}
}  // namespace

void Request<>::LogSuccess(IWebService* webService) {
    std::string text;
    std::string code;
    if (webService) {
        code = webService->ResponseCode();
        text = webService->LoggableResponseText();
    }
    host::DeveloperLog::Log("Request Success -  URL: " + UrlOf(webService) + " \n ResponseCode: " + code +
                            " \n ResponseText: " + text);
}

void Request<>::LogError(IWebService* webService) {
    host::DeveloperLog::LogError("Request Error - URL: " + UrlOf(webService) + OutcomeDetails(webService));
}

void Request<>::LogDrop(IWebService* webService) {
    host::DeveloperLog::LogWarning("Request Drop -  URL: " + UrlOf(webService) + OutcomeDetails(webService));
}

void Request<>::LogTimeout(IWebService* webService) {
    host::DeveloperLog::LogWarning("Request Timeout -  URL: " + UrlOf(webService) +
                                   OutcomeDetails(webService));
}

void Request<>::LogCancelled(IWebService* webService) {
    host::DeveloperLog::LogWarning("Request Cancelled -  URL: " + UrlOf(webService) +
                                   OutcomeDetails(webService));
}

void Request<>::LogRetry(IWebService* webService) {
    host::DeveloperLog::LogWarning("Request Retry - URL: " + UrlOf(webService) +
                                   " - retryCount: " + std::to_string(retryCount));
}

void Request<>::BindWebService(const std::shared_ptr<IWebService>& webService) {
    _webService = webService;
    if (!webService) return;
    webService->EndWithEngine();
    if (timeLimit > 0) {
        engine::Engine* e = engine::Engine::CurrentOrNull();
        // Set once and kept by later binds; restarting it here would give each retry the full
        // limit again.
        if (!_firstSend && e) _firstSend = engine::WallClockNow(*e);
        // The floor of 0.1 matters because SetTimeLeft takes 0 or less as no bound: one second
        // past the limit, -1 would lift the time-out altogether.
        webService->SetTimeLeft(static_cast<float>(std::max(TimeLeft(), 0.1)));
    }
    // Held strongly so that a running send keeps its request; the transport releases these
    // bindings once its send is over.
    std::shared_ptr<Request<>> self = weak_from_this().lock();
    // The handlers are called through the raw pointer because self is null when no shared_ptr owns
    // the request; such a request must be kept alive by its owner until the send ends.
    Request<>* raw = this;
    webService->OnSuccess = [self, raw](IWebService* w) { raw->Success(w); };
    webService->OnError = [self, raw](IWebService* w) { raw->Error(w); };
    webService->OnDrop = [self, raw](IWebService* w) { raw->Drop(w); };
    webService->OnTimeout = [self, raw](IWebService* w) { raw->Timeout(w); };
    webService->OnCancelled = [self, raw](IWebService* w) { raw->Cancelled(w); };
}

}  // namespace backend
