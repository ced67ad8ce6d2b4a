#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "backend/web/IWebServiceProgress.h"
#include "backend/web/WebServiceFailure.h"
#include "engine/core/Routine.h"
#include "engine/net/HttpHeaders.h"

namespace engine::net {
class WebRequest;
}

namespace backend {

// The engine web-request transport: one transfer on the engine's per-frame web request, driven by
// a routine on the shared routine host that checks once per frame, in game time, whether the
// time-out passed. The base class sends a GET into a buffer; the verb classes make their own
// engine request.
//
// Differences from the HTTP client transport: time-out 60 s of game time (0 or less: none);
// ResponseCode is the status number ("404"); content headers are kept but not sent (raw bodies
// carry their recorded content type); no "client-version" (no parameter record); progress 0 to 1
// every frame. Outcomes by cause: 2xx OnSuccess; an HTTP error status or a network failure
// (connection, reset, short body) OnError, a connection failure after starting the connection
// probes; the time-out OnTimeout (the transfer is aborted); a transfer found unfinished without a
// time-out OnDrop. A dispose stops the routine: no outcome follows, only OnDispose. Make with
// std::make_shared.
class WebServiceEngineRequest : public virtual IWebServiceProgress {
public:
    WebServiceEngineRequest();
    ~WebServiceEngineRequest() override;

    float TimeoutDuration() const override { return _timeoutDuration; }
    void SetTimeoutDuration(float seconds) override { _timeoutDuration = seconds; }
    std::string Url() const override { return _url; }
    void SetUrl(const std::string& url) override { _url = url; }
    // Empty values once the engine request was released by a dispose.
    std::string ResponseCode() const override;
    std::string ResponseText() const override { return GetResponseText(); }
    std::vector<uint8_t> ResponseData() const override { return GetResponseData(); }
    std::string Error() const override;
    void SetError(const std::string& error) override { _errorOverride = error; }

    void AddRequestHeader(const std::string& name, const std::string& val) override;
    // Kept for callers that read them; this transport does not send them.
    void AddContentHeader(const std::string& name, const std::string& val) override;
    virtual void RawDataSet(std::vector<uint8_t> data) { _rawData = std::move(data); }
    virtual void RawDataContentTypeSet(const std::string& type) { _rawDataContentType = type; }

    // Starts the transfer routine (its first step runs at once).
    void Send() override;
    // Stops a running routine (silencing the send), releases the engine request, raises OnDispose.
    void RequestDispose() override;

    float GetProgress() const override { return _progress; }
    const std::string& DisposedUrl() const { return _disposedUrl; }
    const engine::net::HttpHeaders& ContentHeaders() const { return _contentHeaders; }

protected:
    // The engine request of this verb (the base: a GET of Url into a buffer).
    virtual std::shared_ptr<engine::net::WebRequest> WebRequest();
    virtual engine::Routine RequestCR(std::shared_ptr<IWebService> keepAlive);
    virtual void UpdateRequestMethod() {}
    virtual void RequestHeaders();
    virtual void RequestDone();
    virtual void RequestSuccess();
    virtual void LogSuccess();
    virtual void RequestError();
    virtual void LogError();
    virtual void RequestTimeout();
    virtual void RequestDrop();
    virtual std::string GetResponseText() const;
    virtual std::vector<uint8_t> GetResponseData() const;
    void UpdateProgress(float value);

    bool BeginResponsePayload(std::string& text) override;
    void LogResponsePayloadError(const std::string& errorText) override;
    void LogNoViableResponse(const std::string& typeName) override;
    void ReleaseOutcomeCallbacks() override;

    // " \n Error:... \n responseCode: ... \n ResponseText: ..." of the outcome lines.
    std::string OutcomeParts() const;
    // The routine of the current send runs (started and not yet ended or stopped).
    bool IsTransferRunning() const { return _transferRunning; }

    float _timeoutDuration = 60;
    std::string _url;
    std::shared_ptr<engine::net::WebRequest> _webRequest;
    engine::net::HttpHeaders _requestHeaders;
    engine::net::HttpHeaders _contentHeaders;
    std::vector<uint8_t> _rawData;
    std::string _rawDataContentType;
    float _progress = 0;
    engine::RoutineHandle _requestCRObj;
    std::string _disposedUrl;
    // An error text of this transport's own (a download that wrote nothing, an error answer's
    // body), shown instead of the engine's.
    std::string _errorOverride;

    // Cleared by a dispose: the running send must end without an outcome.
    bool _silenced = false;

private:
    bool _transferRunning = false;
};

}  // namespace backend
