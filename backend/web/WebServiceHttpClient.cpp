/*
 * Runs one buffered HTTP exchange per send and turns its end into one outcome callback followed by
 * a dispose. Send() goes through RequestTask(), which prepares client and token, builds the
 * message and hands the completion to OnExchangeDone(); from there an answer leads to success or
 * error, and a missing answer is sorted by HandleFailure(). The send number and _silenced decide
 * whether a completion still counts. The outcome methods store the error, raise the callback and
 * call RequestDispose(), and EndSend() then releases the callbacks.
 */
#include "backend/web/WebServiceHttpClient.h"

#include "backend/web/BackendServices.h"
#include "backend/web/ConnectionProbe.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Task.h"
#include "engine/net/HttpClient.h"
#include "host/log/DeveloperLog.h"

namespace backend {

namespace {
const char* TrueFalse(bool value) {
    return value ? "True" : "False";
}

// Headers are one map per kind: a name may be added once (as a dictionary refuses a second key).
void AddOnce(engine::net::HttpHeaders& headers, const std::string& name, const std::string& val) {
    // A refused duplicate leaves the first value in place; the caller learns of it only through
    // the log.
    if (engine::net::HasHeader(headers, name)) {
        engine::Debug::LogError("An item with the same key has already been added. Key: " + name);
        return;
    }
    headers.emplace_back(name, val);
}

}  // namespace

WebServiceHttpClient::WebServiceHttpClient() = default;

WebServiceHttpClient::WebServiceHttpClient(std::shared_ptr<ParametersBase> parameters)
    : _parameters(std::move(parameters)) {
    // Going through AddRequestHeader reserves the name: a later "client-version" from a caller is
    // refused as a duplicate.
    if (_parameters) AddRequestHeader("client-version", _parameters->clientVersion());
}

WebServiceHttpClient::~WebServiceHttpClient() = default;

std::string WebServiceHttpClient::ResponseCode() const {
    // Empty until an answer has been stored, so the log lines of a time-out or connection failure
    // show no code.
    return _httpResponse ? _httpResponse->StatusName() : std::string();
}

void WebServiceHttpClient::AddRequestHeader(const std::string& name, const std::string& val) {
    // Runs before the duplicate check, so a header that AddOnce then refuses has been noted as
    // well.
    NoteHeader(name, val);
    AddOnce(_requestHeaders, name, val);
}

void WebServiceHttpClient::AddContentHeader(const std::string& name, const std::string& val) {
    NoteHeader(name, val);
    AddOnce(_contentHeaders, name, val);
}

void WebServiceHttpClient::Send() {
    RequestTask();
}

int WebServiceHttpClient::BeginExchange() {
    // Each send needs its own source, since RequestDispose() cancels and drops the one before.
    _cancelTasksToken.emplace();
    engine::Engine* e = engine::Engine::CurrentOrNull();
    // Without a running engine the start time is 0.
    _startTime = e ? e->RealtimeSinceStartup() : 0.0;
    _client = std::make_unique<engine::net::HttpClient>();
    // The time-out is fixed here for this exchange; SetTimeoutDuration() during the send affects
    // only the next one.
    _client->SetTimeout(CappedTimeout(BackendServices::RequestTimeout(_timeoutDuration)));
    _httpResponse.reset();
    // The dispose that ended an earlier send left this true; without the reset IsLive() would
    // reject the new completion.
    _silenced = false;
    _exchangeRunning = true;
    // Incremented before it is returned: the first send gets 1, the second 2, and IsLive()
    // compares against the latest.
    return ++_sendId;
}

std::shared_ptr<IWebService> WebServiceHttpClient::HoldForExchange() {
    std::shared_ptr<IWebService> self = KeepAlive();
    if (!self) {
        // Nothing could keep the object alive until the completion, so the send fails at once,
        // inside Send(), with an error outcome and the usual cleanup.
        RequestError(
            {"InvalidOperation", "A web service must be owned by a shared_ptr while it runs.", nullptr});
        EndSend();
    }
    return self;
}

void WebServiceHttpClient::RequestTask() {
    // Must come first: it creates the client and the token that the Send call below uses.
    int sendId = BeginExchange();
    _httpRequest = BuildRequestMessage();
    BuildHeaders(_httpRequest);
    std::shared_ptr<IWebService> self = HoldForExchange();
    if (!self) return;
    engine::Task<engine::net::HttpResponse> task = _client->Send(_httpRequest, _cancelTasksToken->Token());
    // The captured self owns the web service until the completion has run, so this stays valid
    // even if the caller drops its last reference meanwhile.
    task.ContinueWith([self, this, sendId](const engine::Task<engine::net::HttpResponse>& t) {
        OnExchangeDone(sendId, t.Result());
    });
}

void WebServiceHttpClient::OnExchangeDone(int sendId, const engine::net::HttpResponse& response) {
    if (!IsLive(sendId)) {
        // Disposed while it ran: no outcome.
        EndSend();
        return;
    }
    if (response.HasAnswer()) {
        // Stored before the outcome is raised, so handlers can read ResponseCode(), ResponseText()
        // and ResponseData().
        _httpResponse = response;
        if (response.IsSuccessStatusCode()) {
            RequestSuccess();
        } else {
            // For example, a 404 with body "no such item" gives Error() that body as its text, and
            // the failure kind is "HttpError".
            _error = response.Text();
            RequestError(WebServiceFailure::HttpError(_error));
        }
    } else {
        HandleFailure(response);
    }
    EndSend();
}

void WebServiceHttpClient::HandleFailure(const engine::net::HttpResponse& response) {
    using engine::net::HttpFailure;
    // A response with neither answer nor failure kind is treated as Other, which the switch sends
    // to RequestError().
    HttpFailure kind = response.failure == HttpFailure::None ? HttpFailure::Other : response.failure;
    std::string message = response.error.empty() ? "The exchange ended without an answer." : response.error;
    WebServiceFailure failure = WebServiceFailure::From(kind, message);
    switch (kind) {
        case HttpFailure::Cancelled:
            RequestCancelled(failure);
            break;
        case HttpFailure::TimedOut:
            RequestTimeout(failure);
            break;
        case HttpFailure::ConnectFailed:
            // The probes are started before RequestError(), which raises OnError and disposes this
            // service.
            if (IsDebugConnection) {
                DebugCheckConnectionGoogle(failure);
                DebugCheckConnectionBaseUrl(failure);
            }
            RequestError(failure);
            break;
        default:
            RequestError(failure);
            break;
    }
}

void WebServiceHttpClient::RequestDispose() {
    // An OnDispose handler may release the last outside reference; this handle keeps the object
    // alive until the method returns.
    std::shared_ptr<IWebService> keep = KeepAlive();
    // Set before the cancel, so that a completion caused by it is no longer live and raises no
    // outcome.
    _silenced = true;
    if (_cancelTasksToken) {
        _cancelTasksToken->Cancel();
        _cancelTasksToken.reset();
    }
    if (_client) {
        _client->Dispose();
        _client.reset();
    }
    // _httpResponse and _error are left untouched, so the handler can still read the result; the
    // next send clears the response.
    if (OnDispose) OnDispose(this);
}

engine::net::HttpRequest WebServiceHttpClient::BuildRequestMessage() {
    return engine::net::HttpRequest::Get(_url);
}

void WebServiceHttpClient::BuildHeaders(engine::net::HttpRequest& message) {
    for (const auto& header : _requestHeaders) message.requestHeaders.push_back(header);
    // A request without a body has nowhere to put body headers.
    if (message.HasBody())
        for (const auto& header : _contentHeaders) message.contentHeaders.push_back(header);
}

void WebServiceHttpClient::DebugCheckConnectionGoogle(const WebServiceFailure& failure) {
    ConnectionProbe::CheckPublicAddress(failure, _url, ResponseCode());
}

void WebServiceHttpClient::DebugCheckConnectionBaseUrl(const WebServiceFailure& failure) {
    ConnectionProbe::CheckBaseUrl(failure, _url, ResponseCode(), _parameters);
}

void WebServiceHttpClient::RequestSuccess() {
    // The callback runs before the dispose, so handlers see OnSuccess first and OnDispose second.
    if (OnSuccess) OnSuccess(this);
    RequestDispose();
}

void WebServiceHttpClient::RequestError(const WebServiceFailure& failure) {
    // Stored before logging and the callback, because OnError handlers read the text through
    // Error().
    _error = failure.message;
    host::DeveloperLog::LogError(BuildErrorExceptionString(failure, 0));
    if (OnError) OnError(this);
    RequestDispose();
}

void WebServiceHttpClient::RequestTimeout(const WebServiceFailure& failure) {
    _error = failure.message;
    if (OnTimeout) OnTimeout(this);
    RequestDispose();
}

// Reached when the client reports a cancellation while the send is still live; one caused by
// RequestDispose() is filtered out earlier by IsLive().
void WebServiceHttpClient::RequestCancelled(const WebServiceFailure& failure) {
    _error = failure.message;
    LogCancelled(failure);
    if (OnCancelled) OnCancelled(this);
    RequestDispose();
}

void WebServiceHttpClient::LogCancelled(const WebServiceFailure& failure) {
    host::DeveloperLog::LogWarning(
        "Web Service Cancelled: Type: " + failure.kind + " \n URL: " + _url +
        " \n ResponseCode: " + ResponseCode() + " \n Error: " + LoggableText(failure.message) +
        " \n HasInternetConnection: " + TrueFalse(BackendServices::HasInternetConnection()) + " ");
}

void WebServiceHttpClient::RequestDrop(const WebServiceFailure& failure) {
    _error = failure.message;
    if (OnDrop) OnDrop(this);
    RequestDispose();
}

std::string WebServiceHttpClient::BuildErrorExceptionString(const WebServiceFailure& failure,
                                                            int level) const {
    std::string text;
    // Level 0 describes the request itself, deeper levels only the cause. A failure with one inner
    // cause gives the main block, an empty line, then ">> Inner exception type: ..."; a cause of
    // that cause starts with ">>>>".
    if (level <= 0) {
        text = "Web Service Error Type: " + failure.kind + " \n URL: " + _url +
               "\nResponseCode: " + ResponseCode() + "\nError: " + LoggableText(failure.message) +
               "\nHasInternetConnection: " + TrueFalse(BackendServices::HasInternetConnection()) + "\n";
    } else {
        for (int i = 0; i < level; ++i) text += ">>";
        text += " Inner exception type: " + failure.kind + "\nError: " + LoggableText(failure.message) + "\n";
    }
    if (failure.inner) {
        // Appended in two steps: "\n" + a temporary makes GCC 12 warn falsely (-Wrestrict).
        text += '\n';
        text += BuildErrorExceptionString(*failure.inner, level + 1);
    }
    return text;
}

std::string WebServiceHttpClient::GetResponseText() const {
    return _httpResponse ? _httpResponse->Text() : std::string();
}

std::vector<uint8_t> WebServiceHttpClient::GetResponseData() const {
    return _httpResponse ? _httpResponse->body : std::vector<uint8_t>();
}

bool WebServiceHttpClient::BeginResponsePayload(std::string& text) {
    // The caller's text is overwritten even when the result is false; false means there is nothing
    // to parse.
    text = ResponseText();
    if (text.empty()) {
        host::DeveloperLog::LogError("Web Service ResponseText is null or empty");
        return false;
    }
    host::DeveloperLog::Log("Web Service ResponsePayload " + _url + " -- " + LoggableResponseText());
    return true;
}

void WebServiceHttpClient::LogResponsePayloadError(const std::string& errorText) {
    host::DeveloperLog::LogError("Web Service ResponsePayload JSON Parse Error :" + errorText);
}

void WebServiceHttpClient::LogNoViableResponse(const std::string& typeName) {
    host::DeveloperLog::LogError("Web Service Response Type " + typeName +
                                 " did not correspond to any viable response.");
}

}  // namespace backend
