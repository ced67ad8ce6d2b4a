#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/net/DownloadHandler.h"
#include "engine/net/HttpFailure.h"
#include "engine/net/HttpHeaders.h"
#include "engine/net/WebForm.h"
#include "engine/net/WebRequestAsyncOperation.h"

namespace engine::net {

namespace detail {
class WebRequestPoller;
}

// The engine's own web request, advanced once per frame on the main thread: every running
// request of an engine shares one libcurl multi handle, polled in the frame's MainThread phase
// (installed on first use). Download handlers and `completed` are called from that poll.
//
// Configure, `SendWebRequest` once, then read the state as the frames pass. A running request is
// held by the poll until it ends, so dropping it does not stop it. http, https and file URLs
// (file: GET only, reading the local file; a read gives status 200).
//
// Outcome flags: `IsNetworkError` when no complete answer arrived (connection, TLS, time-out,
// abort); `IsHttpError` for a complete answer with status 400 or above. `Error` gives the
// engine's text for either ("Cannot connect to destination host", "Request timeout",
// "Request aborted", "HTTP/1.1 404 Not Found", ...).
class WebRequest : public std::enable_shared_from_this<WebRequest> {
public:
    // A request without handlers (add them before sending).
    static std::shared_ptr<WebRequest> Create(std::string url = {}, std::string method = "GET");
    // GET into a buffer.
    static std::shared_ptr<WebRequest> Get(std::string url);
    // DELETE; keeps no download.
    static std::shared_ptr<WebRequest> Delete(std::string url);
    // POST of a form, into a buffer.
    static std::shared_ptr<WebRequest> Post(std::string url, const WebForm& form);
    // POST of raw bytes with a content type, into a buffer.
    static std::shared_ptr<WebRequest> Post(std::string url, std::vector<uint8_t> data,
                                            std::string contentType);
    // PUT of raw bytes, into a buffer.
    static std::shared_ptr<WebRequest> Put(std::string url, std::vector<uint8_t> data);

    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    // --- configuration: before `SendWebRequest` (later changes log an error and are ignored) ---
    const std::string& Url() const { return _url; }
    void SetUrl(std::string url);
    const std::string& Method() const { return _method; }
    // A POST built from a form may be sent with another method ("PUT").
    void SetMethod(std::string method);
    void SetRequestHeader(const std::string& name, const std::string& value);
    std::string GetRequestHeader(const std::string& name) const;
    // The upload body; its content type unless a "Content-Type" request header is set.
    void SetUploadData(std::vector<uint8_t> data, std::string contentType = {});
    bool HasUploadData() const { return _hasUpload; }
    const std::vector<uint8_t>& UploadData() const { return _upload; }
    const std::string& UploadContentType() const { return _uploadContentType; }
    // None (nullptr): the body is read and dropped.
    void SetDownloadHandler(std::shared_ptr<DownloadHandler> handler);
    const std::shared_ptr<DownloadHandler>& GetDownloadHandler() const { return _download; }
    // Seconds of real time for the whole transfer; 0: none.
    int Timeout() const { return _timeoutSeconds; }
    void SetTimeout(int seconds);
    // Seconds without a byte, once the answer's headers are in, before the transfer fails as timed
    // out (a stalled body never ends on its own); 0: none. Default 30.
    int StallTimeout() const { return _stallSeconds; }
    void SetStallTimeout(int seconds);
    // Sends "Expect: 100-continue" with a body (the default) or not.
    bool UseHttpContinue() const { return _useHttpContinue; }
    void SetUseHttpContinue(bool use);

    // --- running ---
    std::shared_ptr<WebRequestAsyncOperation> SendWebRequest();
    // Ends a running request at once: done, a network error "Request aborted", the download
    // handler abandoned (a download file removed); `completed` follows in the next poll.
    void Abort();
    // Aborts a running request without raising `completed`, and releases the handlers.
    void Dispose();

    // --- state ---
    bool IsSent() const { return _phase != Phase::Idle; }
    bool IsDone() const { return _phase == Phase::Done; }
    bool IsNetworkError() const { return _networkError; }
    bool IsHttpError() const { return IsDone() && !_networkError && _responseCode >= 400; }
    HttpFailure Failure() const { return _failure; }
    long ResponseCode() const { return _responseCode; }
    const std::string& Error() const { return _error; }
    std::string GetResponseHeader(const std::string& name) const {
        return FindHeader(_responseHeaders, name);
    }
    const HttpHeaders& ResponseHeaders() const { return _responseHeaders; }
    // 0..1: received / declared length (0 while the length is unknown), 1 once done without a
    // network error.
    float DownloadProgress() const;
    // 0..1: sent / body size; without a body, 1 once done.
    float UploadProgress() const;
    // The upload's progress for a request with a body, else the download's.
    float Progress() const;
    unsigned long long DownloadedBytes() const { return _downloadedBytes; }
    unsigned long long UploadedBytes() const { return _uploadedBytes; }

    struct Transfer;

private:
    friend class detail::WebRequestPoller;
    friend struct Transfer;
    enum class Phase { Idle, Running, Done };

    WebRequest(std::string url, std::string method);
    bool CheckNotSent(const char* what) const;
    bool Prepare(std::string& error);
    void FailBeforeStart(std::string error, HttpFailure failure);
    void FinishFromCurl(int code);
    void ReleaseTransfer();
    bool EnsureBegun();
    void* EasyHandle() const;

    std::string _url;
    std::string _method;
    HttpHeaders _requestHeaders;
    std::vector<uint8_t> _upload;
    std::string _uploadContentType;
    bool _hasUpload = false;
    std::shared_ptr<DownloadHandler> _download;
    int _timeoutSeconds = 0;
    int _stallSeconds = 30;
    bool _useHttpContinue = true;

    Phase _phase = Phase::Idle;
    bool _networkError = false;
    bool _disposed = false;
    bool _begun = false;
    HttpFailure _failure = HttpFailure::None;
    long _responseCode = 0;
    std::string _error;
    HttpHeaders _responseHeaders;
    unsigned long long _downloadedBytes = 0;
    unsigned long long _uploadedBytes = 0;
    long long _downloadTotal = -1;
    unsigned long long _uploadTotal = 0;
    std::unique_ptr<Transfer> _transfer;
    detail::WebRequestPoller* _poller = nullptr;
    std::weak_ptr<WebRequestAsyncOperation> _operation;
};

}  // namespace engine::net
