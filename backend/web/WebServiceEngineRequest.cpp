/*
 * Runs an HTTP transfer as a routine on the AsyncProcessor host and reports its end through an
 * outcome callback. Send starts RequestCR, which prepares the web request, polls it each frame and
 * passes the result to a handler; the handler logs, updates progress, raises its callback and
 * disposes the web request. _transferRunning, _silenced and _requestCRObj separate a dispose that
 * interrupts a transfer from the one that closes an outcome. Headers must be added before Send,
 * and answers read inside the callback, while the web request still exists.
 */
#include "backend/web/WebServiceEngineRequest.h"

#include <cmath>

#include "backend/web/BackendServices.h"
#include "backend/web/ConnectionProbe.h"
#include "core/AsyncProcessor.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/net/DownloadHandlerBuffer.h"
#include "engine/net/WebRequest.h"
#include "host/log/DeveloperLog.h"

namespace backend {

namespace {
const char* TrueFalse(bool value) {
    return value ? "True" : "False";
}

// The first value wins: a repeated name is logged and ignored, and the send goes on. Request and
// content headers are checked in their own lists, so a name may stand once in each.
void AddOnce(engine::net::HttpHeaders& headers, const std::string& name, const std::string& val) {
    if (engine::net::HasHeader(headers, name)) {
        engine::Debug::LogError("An item with the same key has already been added. Key: " + name);
        return;
    }
    headers.emplace_back(name, val);
}

// Without an engine the time stands at 0, so the per-frame time-out check in RequestCR does not
// fire.
double GameTimeNow() {
    engine::Engine* e = engine::Engine::CurrentOrNull();
    return e ? e->GameTime() : 0.0;
}
}  // namespace

WebServiceEngineRequest::WebServiceEngineRequest() = default;
WebServiceEngineRequest::~WebServiceEngineRequest() = default;

// Empty means there is no web request, either before a send or after the dispose.
std::string WebServiceEngineRequest::ResponseCode() const {
    return _webRequest ? std::to_string(_webRequest->ResponseCode()) : std::string();
}

// The override carries failures that happen without a web request, such as a missing routine host.
// Send clears it, so it does not leak into the next attempt.
std::string WebServiceEngineRequest::Error() const {
    if (!_errorOverride.empty()) return _errorOverride;
    return _webRequest ? _webRequest->Error() : std::string();
}

void WebServiceEngineRequest::AddRequestHeader(const std::string& name, const std::string& val) {
    NoteHeader(name, val);
    AddOnce(_requestHeaders, name, val);
}

void WebServiceEngineRequest::AddContentHeader(const std::string& name, const std::string& val) {
    NoteHeader(name, val);
    AddOnce(_contentHeaders, name, val);
}

std::shared_ptr<engine::net::WebRequest> WebServiceEngineRequest::WebRequest() {
    return engine::net::WebRequest::Get(_url);
}

// Needs an owning shared_ptr, because the routine holds one to keep this object alive. When the
// send cannot start, the error outcome is raised before Send returns, so callbacks must be bound
// beforehand.
void WebServiceEngineRequest::Send() {
    std::shared_ptr<IWebService> keep = KeepAlive();
    _silenced = false;
    _errorOverride.clear();
    if (!keep || !core::AsyncProcessor::Instance()) {
        _errorOverride = keep ? "No routine host to run the request on."
                              : "A web service must be owned by a shared_ptr while it runs.";
        RequestError();
        ReleaseOutcomeCallbacks();
        return;
    }
    // Set before StartCR because the routine's first step may run, and even finish, inside that
    // call. Setting it afterwards would mark an ended transfer as running.
    _transferRunning = true;
    engine::RoutineHandle handle = core::AsyncProcessor::StartCR(RequestCR(keep));
    // A routine that ended within its first step leaves no handle to stop.
    if (_transferRunning) _requestCRObj = handle;
}

engine::Routine WebServiceEngineRequest::RequestCR(std::shared_ptr<IWebService> keepAlive) {
    (void)keepAlive;  // owned by the routine: the transport lives while its transfer runs
    _webRequest = WebRequest();
    // The local pointer keeps the web request usable to the end of the routine, although
    // RequestDispose resets _webRequest during the outcome.
    std::shared_ptr<engine::net::WebRequest> request = _webRequest;
    if (!request) {
        _transferRunning = false;
        _requestCRObj = {};
        _errorOverride = "The web request could not be made.";
        RequestError();
        ReleaseOutcomeCallbacks();
        co_return;
    }
    UpdateRequestMethod();
    RequestHeaders();
    host::DeveloperLog::Log(std::string("RequestCR useHttpContinue = ") +
                            TrueFalse(request->UseHttpContinue()));
    request->SetUseHttpContinue(false);
    UpdateProgress(0);
    // The progress callback may have disposed this object. During the first step Send has not
    // stored the handle yet, so this flag is what ends the routine; the checks in the loop serve
    // the same purpose.
    if (_silenced) co_return;
    // The web request takes whole seconds, rounded up: 7.5 becomes 8, and 0.4 becomes 1 rather
    // than 0. A value of 0 or less sets neither this bound nor the per-frame one.
    const float timeout = CappedTimeout(BackendServices::RequestTimeout(_timeoutDuration));
    // The time-out counts game time, which stands still while the game is paused and falls behind
    // after long frames: the transfer is bounded in real time as well, so it always ends.
    if (timeout > 0) request->SetTimeout(static_cast<int>(std::ceil(timeout)));
    std::shared_ptr<engine::net::WebRequestAsyncOperation> operation = request->SendWebRequest();
    double startTime = GameTimeNow();
    bool flagTimeout = false;
    bool firstStep = true;
    while (true) {
        if (_silenced) co_return;
        if (!firstStep && timeout > 0 && GameTimeNow() > startTime + timeout)
            flagTimeout = true;
        firstStep = false;
        if (flagTimeout || request->IsDone()) break;
        UpdateProgress(request->DownloadProgress());
        if (_silenced) co_return;
        co_await engine::NextFrame{};
    }
    // Asked again after the loop, so an answer that is complete when the game-time limit passes
    // still counts as done and not as a time-out.
    bool done = request->IsDone();
    // A time-out raised by the web request itself arrives as a finished network error. It is
    // turned into the time-out outcome, which callers may retry, instead of a plain error.
    if (done && request->IsNetworkError() && request->Failure() == engine::net::HttpFailure::TimedOut) {
        done = false;
        flagTimeout = true;
    }
    host::DeveloperLog::Log(std::string("RequestCR isDone = ") + TrueFalse(done) +
                            " \n flagTimeout = " + TrueFalse(flagTimeout));
    // The routine is ending: a dispose from an outcome handler must not stop it half way.
    _requestCRObj = {};
    _transferRunning = false;
    if (done) {
        RequestDone();
    } else {
        request->Abort();
        if (flagTimeout)
            RequestTimeout();
        else
            RequestDrop();
    }
    request->Dispose();
    ReleaseOutcomeCallbacks();
}

// Must run between creating the web request and sending it. It applies _requestHeaders only.
void WebServiceEngineRequest::RequestHeaders() {
    for (const auto& [name, value] : _requestHeaders) _webRequest->SetRequestHeader(name, value);
}

void WebServiceEngineRequest::RequestDone() {
    bool networkError = _webRequest && _webRequest->IsNetworkError();
    bool httpError = _webRequest && _webRequest->IsHttpError();
    host::DeveloperLog::Log("RequestDone url = " + _url + "\n isNetworkError = " + TrueFalse(networkError) +
                            " \n isHttpError = " + TrueFalse(httpError));
    // Probes run only when no connection was made; an HTTP error such as 404 shows that a server
    // answered. They come before RequestError, which disposes the web request that supplies the
    // failure and response code.
    if (networkError && _webRequest->Failure() == engine::net::HttpFailure::ConnectFailed) {
        WebServiceFailure failure = WebServiceFailure::From(_webRequest->Failure(), _webRequest->Error());
        ConnectionProbe::CheckPublicAddress(failure, _url, ResponseCode());
        ConnectionProbe::CheckBaseUrl(failure, _url, ResponseCode(), nullptr);
    }
    if (networkError || httpError)
        RequestError();
    else
        RequestSuccess();
}

// The callback comes before the dispose because response text, data and code are read from the web
// request. A handler may dispose by itself; the second dispose then finds no web request but
// raises OnDispose again.
void WebServiceEngineRequest::RequestSuccess() {
    LogSuccess();
    UpdateProgress(1);
    if (OnSuccess) OnSuccess(this);
    RequestDispose();
}

void WebServiceEngineRequest::LogSuccess() {
    host::DeveloperLog::Log("RequestSuccess: " + _url + " \n responseCode: " + ResponseCode() + "\n" +
                            LoggableResponseText());
}

// Has to be built before the dispose, after which the response code and text are empty.
std::string WebServiceEngineRequest::OutcomeParts() const {
    return " \n Error:" + LoggableText(Error()) + " \n responseCode: " + ResponseCode() +
           " \n ResponseText: " + LoggableResponseText();
}

// Also serves sends that failed before a web request existed; Error then returns the override and
// the response code is empty.
void WebServiceEngineRequest::RequestError() {
    LogError();
    UpdateProgress(0);
    if (OnError) OnError(this);
    RequestDispose();
}

void WebServiceEngineRequest::LogError() {
    host::DeveloperLog::LogError("RequestError: " + _url + OutcomeParts());
}

void WebServiceEngineRequest::RequestTimeout() {
    host::DeveloperLog::LogError("RequestTimeout: " + _url + OutcomeParts());
    UpdateProgress(0);
    if (OnTimeout) OnTimeout(this);
    RequestDispose();
}

void WebServiceEngineRequest::RequestDrop() {
    host::DeveloperLog::LogError("RequestDrop: " + _url + OutcomeParts());
    UpdateProgress(0);
    if (OnDrop) OnDrop(this);
    RequestDispose();
}

// Called during a transfer, it silences and stops the routine, so no outcome follows, and releases
// the callbacks itself. Called from an outcome, the running flag is already false: the callbacks
// stay, since one of them may be executing, and RequestCR releases them at its end. The local
// owner keeps this object alive if stopping the routine or OnDispose drops the last other
// reference.
void WebServiceEngineRequest::RequestDispose() {
    std::shared_ptr<IWebService> keep = KeepAlive();
    bool wasRunning = _transferRunning;
    if (wasRunning) _silenced = true;
    _transferRunning = false;
    if (_requestCRObj) {
        engine::RoutineHandle handle = _requestCRObj;
        _requestCRObj = {};
        if (core::AsyncProcessor::Instance()) core::AsyncProcessor::StopCR(handle);
    }
    if (_webRequest) {
        // The URL is copied out first because the web request is gone after the reset.
        _disposedUrl = _webRequest->Url();
        _webRequest->Dispose();
        _webRequest.reset();
    }
    if (OnDispose) OnDispose(this);
    // Stopped from outside: the routine will not reach its end, so the send ends here.
    if (wasRunning) ReleaseOutcomeCallbacks();
}

// Empty both without a download handler and after the dispose, so an empty text alone does not
// prove an empty answer.
std::string WebServiceEngineRequest::GetResponseText() const {
    if (!_webRequest || !_webRequest->GetDownloadHandler()) return {};
    return _webRequest->GetDownloadHandler()->Text();
}

std::vector<uint8_t> WebServiceEngineRequest::GetResponseData() const {
    if (!_webRequest || !_webRequest->GetDownloadHandler()) return {};
    return _webRequest->GetDownloadHandler()->Data();
}

// The value is stored first so the callback can read it. The callback may dispose this object,
// which is why RequestCR checks _silenced after calling this during a transfer.
void WebServiceEngineRequest::UpdateProgress(float value) {
    _progress = value;
    if (OnProgress) OnProgress(this);
}

// Accepts only answers held in a memory buffer. With another download handler, or after the
// dispose, it returns false and leaves text untouched.
bool WebServiceEngineRequest::BeginResponsePayload(std::string& text) {
    bool buffered = _webRequest && dynamic_cast<engine::net::DownloadHandlerBuffer*>(
                                       _webRequest->GetDownloadHandler().get()) != nullptr;
    if (!buffered) return false;
    text = GetResponseText();
    host::DeveloperLog::Log("ResponsePayload " + _url + " -- " + LoggableResponseText());
    return true;
}

void WebServiceEngineRequest::LogResponsePayloadError(const std::string& errorText) {
    host::DeveloperLog::LogError(errorText);
}

void WebServiceEngineRequest::LogNoViableResponse(const std::string& typeName) {
    host::DeveloperLog::LogError("Type " + typeName + " did not correspond to any viable response.");
}

// Adds the progress callback to those the base releases. Callbacks last for one send, so
// OnProgress must be bound again before this object sends once more.
void WebServiceEngineRequest::ReleaseOutcomeCallbacks() {
    IWebService::ReleaseOutcomeCallbacks();
    OnProgress = nullptr;
}

}  // namespace backend
