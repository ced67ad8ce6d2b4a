#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/web/IWebService.h"
#include "backend/web/Request.h"
#include "backend/web/WebServiceFailure.h"
#include "engine/net/CancellationToken.h"
#include "engine/net/HttpHeaders.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"

namespace engine::net {
class HttpClient;
}

namespace backend {

// The HTTP client transport: one exchange on the engine's task-style HTTP client, the whole answer
// buffered, the outcome raised on the main thread in a later frame. The base class sends a GET;
// the verb classes build their own message.
//
// Outcomes by cause: 2xx OnSuccess; another status OnError with Error = the body; a time-out of the
// client OnTimeout; a connection or name failure starts the connection probes (when
// IsDebugConnection) and raises OnError; a reset, TLS failure or short body OnError; a dispose
// silences the send (no outcome). Never OnDrop. Make with std::make_shared.
class WebServiceHttpClient : public virtual IWebService {
public:
    using ParametersBase = Request<>::ParametersBase;

    WebServiceHttpClient();
    // With a parameter record: kept, and its client version sent as "client-version".
    explicit WebServiceHttpClient(std::shared_ptr<ParametersBase> parameters);
    ~WebServiceHttpClient() override;

    // A connection failure starts the two probe requests.
    bool IsDebugConnection = true;

    float TimeoutDuration() const override { return _timeoutDuration; }
    void SetTimeoutDuration(float seconds) override { _timeoutDuration = seconds; }
    std::string Url() const override { return _url; }
    void SetUrl(const std::string& url) override { _url = url; }
    std::string ResponseCode() const override;
    std::string ResponseText() const override { return GetResponseText(); }
    std::vector<uint8_t> ResponseData() const override { return GetResponseData(); }
    std::string Error() const override { return _error; }
    void SetError(const std::string& error) override { _error = error; }

    void AddRequestHeader(const std::string& name, const std::string& val) override;
    void AddContentHeader(const std::string& name, const std::string& val) override;
    virtual void RawDataSet(std::vector<uint8_t> data) { _rawData = std::move(data); }
    // Recorded only: this transport sends a content type as a content header.
    virtual void RawDataContentTypeSet(const std::string& type) { _rawDataContentType = type; }

    void Send() override;
    // Cancels a running exchange (silencing it), releases the client, raises OnDispose.
    void RequestDispose() override;

    const std::shared_ptr<ParametersBase>& Parameters() const { return _parameters; }
    const engine::net::HttpHeaders& RequestHeaders() const { return _requestHeaders; }
    const engine::net::HttpHeaders& ContentHeaders() const { return _contentHeaders; }

    // "Web Service Error Type: ..." (level 0) or the ">>" line of a cause (level above 0).
    virtual std::string BuildErrorExceptionString(const WebServiceFailure& failure, int level) const;

protected:
    virtual engine::net::HttpRequest BuildRequestMessage();
    virtual void RequestTask();
    virtual void DebugCheckConnectionGoogle(const WebServiceFailure& failure);
    virtual void DebugCheckConnectionBaseUrl(const WebServiceFailure& failure);
    virtual void BuildHeaders(engine::net::HttpRequest& message);
    virtual void RequestSuccess();
    virtual void RequestError(const WebServiceFailure& failure);
    virtual void RequestTimeout(const WebServiceFailure& failure);
    virtual void RequestCancelled(const WebServiceFailure& failure);
    virtual void LogCancelled(const WebServiceFailure& failure);
    virtual void RequestDrop(const WebServiceFailure& failure);
    virtual std::string GetResponseText() const;
    virtual std::vector<uint8_t> GetResponseData() const;

    bool BeginResponsePayload(std::string& text) override;
    void LogResponsePayloadError(const std::string& errorText) override;
    void LogNoViableResponse(const std::string& typeName) override;

    // The first half of a send shared by the plain and the file exchange: a new cancellation
    // source and client, the start time. Returns the send's number.
    int BeginExchange();
    // Whether the completion of send `sendId` still counts (not disposed, not superseded).
    bool IsLive(int sendId) const { return sendId == _sendId && !_silenced; }
    // One outcome for a failed exchange, classed by its kind.
    void HandleFailure(const engine::net::HttpResponse& response);
    // The end of a send: the outcome callbacks go (see IWebService).
    void EndSend() {
        _exchangeRunning = false;
        ReleaseOutcomeCallbacks();
    }
    // An exchange was started and has not reached its completion yet.
    bool IsExchangeRunning() const { return _exchangeRunning && !_silenced; }
    // A strong handle for the completion of a running exchange; null (after an error outcome) when
    // this web service is not owned by a shared_ptr.
    std::shared_ptr<IWebService> HoldForExchange();

    float _timeoutDuration = 40;
    std::optional<engine::net::CancellationSource> _cancelTasksToken;
    std::shared_ptr<ParametersBase> _parameters;
    std::string _url;
    std::string _error;
    engine::net::HttpHeaders _requestHeaders;
    engine::net::HttpHeaders _contentHeaders;
    std::vector<uint8_t> _rawData;
    std::string _rawDataContentType;
    std::unique_ptr<engine::net::HttpClient> _client;
    engine::net::HttpRequest _httpRequest;
    std::optional<engine::net::HttpResponse> _httpResponse;
    double _startTime = 0;

private:
    void OnExchangeDone(int sendId, const engine::net::HttpResponse& response);
    int _sendId = 0;
    bool _silenced = false;
    bool _exchangeRunning = false;
};

}  // namespace backend
