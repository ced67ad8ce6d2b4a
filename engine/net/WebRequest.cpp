/*
 * Runs one HTTP or file transfer on a libcurl easy handle and turns its result into the request's
 * state. SendWebRequest freezes the configuration, Prepare builds the handle, and the poller
 * drives it; libcurl then calls back into Transfer, which feeds the download handler. A request
 * moves from Idle to Running to Done and does not go back. Done is reached through FinishFromCurl,
 * Abort or FailBeforeStart, and the first two act only on a running request, so an outcome already
 * set by an abort is kept.
 */
#include "engine/net/WebRequest.h"

#include <algorithm>
#include <cctype>
#include <chrono>

#include "engine/core/Log.h"
#include "engine/net/CurlSupport.h"
#include "engine/net/DownloadHandlerBuffer.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/WebRequestPoller.h"

namespace engine::net {

// The libcurl side of one request, alive from Prepare until ReleaseTransfer. The callbacks receive
// the WebRequest as a raw pointer, so the request must outlive the transfer; the poller's entry
// holds it meanwhile.
struct WebRequest::Transfer {
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    detail::HeaderBlock block;
    // A copy of the first final header block. Later header lines still go into `block`, while
    // FinishFromCurl needs this status line for its error text.
    detail::HeaderBlock finalBlock;
    bool headersDone = false;
    // Set when the handler turned down Begin or ReceiveData, so that FinishFromCurl can tell this
    // from a write error of libcurl's own.
    bool handlerRefused = false;
    bool isFile = false;
    bool stalled = false;                            // ended by the stall limit
    std::chrono::steady_clock::time_point lastByte;  // the last time anything of the answer arrived

    ~Transfer() {
        if (headers) curl_slist_free_all(headers);
        if (easy) curl_easy_cleanup(easy);
    }

    static size_t OnHeader(char* data, size_t size, size_t count, void* user) {
        auto* req = static_cast<WebRequest*>(user);
        Transfer& t = *req->_transfer;
        size_t length = size * count;
        t.lastByte = std::chrono::steady_clock::now();
        // libcurl also passes in the headers of redirects and interim answers, so only the first
        // complete block that counts as final is published, and the handler is begun from it.
        if (t.block.Feed(data, length) && t.block.IsFinal() && !t.headersDone) {
            t.headersDone = true;
            t.finalBlock = t.block;
            req->_responseHeaders = t.block.headers;
            // Returning anything but `length` makes libcurl end the transfer with a write error.
            if (!req->EnsureBegun()) return 0;
        }
        return length;
    }

    static size_t OnBody(char* data, size_t size, size_t count, void* user) {
        auto* req = static_cast<WebRequest*>(user);
        size_t length = size * count;
        req->_transfer->lastByte = std::chrono::steady_clock::now();
        // A request aborted from a callback is Done while its handle is still in use; returning 0
        // here stops libcurl from delivering more.
        if (req->_phase != Phase::Running || !req->EnsureBegun()) return 0;
        // A handler may dispose the request (and so drop itself) from its own callback.
        std::shared_ptr<DownloadHandler> handler = req->_download;
        if (handler && !handler->ReceiveData(reinterpret_cast<const uint8_t*>(data), length)) {
            req->_transfer->handlerRefused = true;
            return 0;
        }
        if (req->_phase != Phase::Running) return 0;  // aborted from inside the handler
        // Counted after the handler took the bytes, so inside ReceiveData the total does not yet
        // include the current block.
        req->_downloadedBytes += length;
        return length;
    }

    static int OnProgress(void* user, curl_off_t dlTotal, curl_off_t, curl_off_t ulTotal, curl_off_t ulNow) {
        auto* req = static_cast<WebRequest*>(user);
        // libcurl reports 0 for a size it does not know; the earlier value is then kept.
        if (dlTotal > 0) req->_downloadTotal = static_cast<long long>(dlTotal);
        if (ulTotal > 0) req->_uploadTotal = static_cast<unsigned long long>(ulTotal);
        req->_uploadedBytes = static_cast<unsigned long long>(ulNow);
        // Once the headers are in, a body that brings nothing for the stall limit ends the transfer.
        Transfer& t = *req->_transfer;
        // lastByte is read only after headersDone, which OnHeader sets after stamping the time.
        // With a limit of 30 and the last byte at second 10, the first progress call from second
        // 40 on ends the transfer.
        if (t.headersDone && req->_stallSeconds > 0 &&
            std::chrono::steady_clock::now() - t.lastByte >= std::chrono::seconds(req->_stallSeconds)) {
            t.stalled = true;
            return 1;
        }
        // A non-zero return makes libcurl give up the transfer, which also ends an aborted request
        // while no data is moving.
        return req->_phase == Phase::Running ? 0 : 1;
    }
};

namespace {

bool IsFileUrl(const std::string& url) {
    if (url.size() < 5) return false;
    std::string scheme = url.substr(0, 5);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return scheme == "file:";
}

// The texts the engine's web request gives for its failures.
std::string EngineErrorText(CURLcode code, const char* detail) {
    // Codes without a text of their own fall through to the checks below: first the TLS failures
    // as a group, then libcurl's detail for this transfer, or its general text when that detail is
    // empty.
    switch (code) {
        case CURLE_OPERATION_TIMEDOUT:
            return "Request timeout";
        case CURLE_COULDNT_RESOLVE_HOST:
            return "Cannot resolve destination host";
        case CURLE_COULDNT_RESOLVE_PROXY:
            return "Cannot resolve proxy";
        case CURLE_COULDNT_CONNECT:
            return "Cannot connect to destination host";
        case CURLE_GOT_NOTHING:
            return "Received no data in response";
        case CURLE_RECV_ERROR:
        case CURLE_PARTIAL_FILE:
            return "Failed to receive data";
        case CURLE_SEND_ERROR:
            return "Failed to send data";
        case CURLE_TOO_MANY_REDIRECTS:
            return "Redirect limit exceeded";
        case CURLE_URL_MALFORMAT:
            return "Malformed URL";
        case CURLE_UNSUPPORTED_PROTOCOL:
            return "Unsupported Protocol";
        case CURLE_FILE_COULDNT_READ_FILE:
            return "Cannot read file";
        default:
            break;
    }
    if (detail::ClassifyCurlError(code) == HttpFailure::TlsFailed) return "Unable to complete SSL connection";
    return std::string("Unknown Error: ") + (detail && *detail ? detail : curl_easy_strerror(code));
}

}  // namespace

// --- construction ---

WebRequest::WebRequest(std::string url, std::string method)
    : _url(std::move(url)), _method(std::move(method)) {}

// The transfer is a complete type only in this file, so its owner has to be destroyed here. No
// poller entry holds the request any more, so its handle has already left the multi handle.
WebRequest::~WebRequest() {
    ReleaseTransfer();
}

std::shared_ptr<WebRequest> WebRequest::Create(std::string url, std::string method) {
    return std::shared_ptr<WebRequest>(new WebRequest(std::move(url), std::move(method)));
}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
    auto r = Create(std::move(url), "GET");
    r->SetDownloadHandler(std::make_shared<DownloadHandlerBuffer>());
    return r;
}

std::shared_ptr<WebRequest> WebRequest::Delete(std::string url) {
    return Create(std::move(url), "DELETE");
}

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, const WebForm& form) {
    auto r = Create(std::move(url), "POST");
    // Body and content type come from the same form, so a multipart boundary named in the header
    // is the one used in the body.
    r->SetUploadData(form.Data(), form.ContentType());
    r->SetDownloadHandler(std::make_shared<DownloadHandlerBuffer>());
    return r;
}

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, std::vector<uint8_t> data,
                                             std::string contentType) {
    auto r = Create(std::move(url), "POST");
    r->SetUploadData(std::move(data), std::move(contentType));
    r->SetDownloadHandler(std::make_shared<DownloadHandlerBuffer>());
    return r;
}

std::shared_ptr<WebRequest> WebRequest::Put(std::string url, std::vector<uint8_t> data) {
    auto r = Create(std::move(url), "PUT");
    r->SetUploadData(std::move(data));
    r->SetDownloadHandler(std::make_shared<DownloadHandlerBuffer>());
    return r;
}

// --- configuration ---

bool WebRequest::CheckNotSent(const char* what) const {
    if (_phase == Phase::Idle) return true;
    Debug::LogError(std::string("WebRequest: ") + what + " cannot be changed once the request was sent.");
    return false;
}

void WebRequest::SetUrl(std::string url) {
    if (CheckNotSent("the URL")) _url = std::move(url);
}

void WebRequest::SetMethod(std::string method) {
    if (CheckNotSent("the method")) _method = std::move(method);
}

void WebRequest::SetRequestHeader(const std::string& name, const std::string& value) {
    if (!CheckNotSent("a request header")) return;
    // Names match without regard to case. Setting "content-type" after "Content-Type" replaces the
    // value but keeps the first spelling and position, so a name is not sent twice.
    for (auto& [k, v] : _requestHeaders) {
        if (k.size() == name.size() && std::equal(k.begin(), k.end(), name.begin(), [](char a, char b) {
                return std::tolower(static_cast<unsigned char>(a)) ==
                       std::tolower(static_cast<unsigned char>(b));
            })) {
            v = value;
            return;
        }
    }
    _requestHeaders.emplace_back(name, value);
}

std::string WebRequest::GetRequestHeader(const std::string& name) const {
    return FindHeader(_requestHeaders, name);
}

void WebRequest::SetUploadData(std::vector<uint8_t> data, std::string contentType) {
    if (!CheckNotSent("the upload")) return;
    _upload = std::move(data);
    _uploadContentType = std::move(contentType);
    // Kept apart from the bytes because an empty body is still an upload: it gets a length of 0
    // and takes the upload path in Prepare.
    _hasUpload = true;
}

void WebRequest::SetDownloadHandler(std::shared_ptr<DownloadHandler> handler) {
    if (CheckNotSent("the download handler")) _download = std::move(handler);
}

void WebRequest::SetTimeout(int seconds) {
    // Negative values become 0, which means no limit.
    if (CheckNotSent("the time-out")) _timeoutSeconds = std::max(0, seconds);
}

void WebRequest::SetStallTimeout(int seconds) {
    if (CheckNotSent("the stall limit")) _stallSeconds = std::max(0, seconds);
}

void WebRequest::SetUseHttpContinue(bool use) {
    if (CheckNotSent("the 100-continue switch")) _useHttpContinue = use;
}

// --- running ---

void* WebRequest::EasyHandle() const {
    return _transfer ? _transfer->easy : nullptr;
}

// Builds the easy handle and its header list without starting anything. The transfer is handed to
// `_transfer` only at the end, so an early return frees what was made and leaves the request
// without one.
bool WebRequest::Prepare(std::string& error) {
    auto t = std::make_unique<Transfer>();
    t->isFile = IsFileUrl(_url);
    if (t->isFile && (_method != "GET" || _hasUpload)) {
        error = "file URLs support GET only";
        return false;
    }
    t->easy = curl_easy_init();
    if (!t->easy) {
        error = "Could not create a transfer";
        return false;
    }
    CURL* easy = t->easy;
    curl_easy_setopt(easy, CURLOPT_URL, _url.c_str());
    detail::ApplyCommonOptions(easy, "http,https,file");
    detail::ApplyConnectionReuse(easy, _method);
    // The buffer lives in the heap-allocated Transfer, so its address stays the same when the
    // owning pointer is moved below.
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t->errorBuffer);
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, HttpRequest::kMaxRedirects);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &Transfer::OnProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, this);
    // libcurl calls the progress function only with this switched off; the stall limit and the
    // upload count depend on it.
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    if (_timeoutSeconds > 0) curl_easy_setopt(easy, CURLOPT_TIMEOUT, static_cast<long>(_timeoutSeconds));

    if (_hasUpload) {
        // The body stays put: configuration is frozen once sent.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(_upload.size()));
        // libcurl does not copy these bytes. An empty vector may have a null data pointer, which
        // libcurl would not take as an empty body, hence the "".
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS,
                         _upload.empty() ? "" : reinterpret_cast<const char*>(_upload.data()));
        // Setting the post fields already makes the request a POST, so another method such as PUT
        // only replaces the verb.
        if (_method != "POST") curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, _method.c_str());
        _uploadTotal = _upload.size();
    } else if (_method == "HEAD") {
        // With only the verb changed to HEAD, libcurl would wait for a body that does not come.
        curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    } else if (_method != "GET") {
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, _method.c_str());
    }

    if (!t->isFile) {
        // A Content-Length set by the caller is left out, because libcurl writes its own from the
        // body size.
        for (auto& [name, value] : _requestHeaders)
            if (!HasHeader({{name, value}}, "Content-Length")) detail::AppendHeader(t->headers, name, value);
        if (_hasUpload && !HasHeader(_requestHeaders, "Content-Type"))
            detail::AppendHeader(t->headers, "Content-Type", _uploadContentType);  // empty: none at all
        // "Expect:" without a value removes the header that libcurl may otherwise add for a body
        // by itself.
        t->headers = curl_slist_append(t->headers,
                                       _useHttpContinue && _hasUpload ? "Expect: 100-continue" : "Expect:");
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, t->headers);
    }
    _transfer = std::move(t);
    return true;
}

// Starts the request once and returns its operation. The operation owns the request while the
// request keeps only a weak reference back, which avoids an ownership cycle. Failures to start are
// reported through the request's state, not by a null return.
std::shared_ptr<WebRequestAsyncOperation> WebRequest::SendWebRequest() {
    if (_phase != Phase::Idle) {
        Debug::LogError("WebRequest: the request to " + _url + " was already sent.");
        // The poller keeps the operation until the request has ended, so this finds it while
        // running. If it is gone, the new one still reports state and progress, but no poller
        // entry raises its `completed`.
        if (auto op = _operation.lock()) return op;
        return std::make_shared<WebRequestAsyncOperation>(shared_from_this());
    }
    auto self = shared_from_this();
    auto op = std::make_shared<WebRequestAsyncOperation>(self);
    _operation = op;
    _phase = Phase::Running;
    auto* poller = detail::WebRequestPoller::ForCurrentEngine();
    // The returned operation is already done; without a poller there is no entry to raise
    // `completed`.
    if (!poller) {
        Debug::LogError("WebRequest: no engine is running; the request to " + _url + " was not sent.");
        FailBeforeStart("No engine is running", HttpFailure::Other);
        return op;
    }
    std::string error;
    if (!Prepare(error)) {
        FailBeforeStart(std::move(error), HttpFailure::Other);
        // Queued as already ended, so `completed` comes in a later poll and the caller has time to
        // add its handler to the returned operation.
        poller->StartFinished(self, op);
        return op;
    }
    if (!poller->Start(self, op)) {
        // Start leaves its entry behind on failure. Marking it ended releases the transfer and
        // lets the next poll raise `completed`.
        poller->Ended(this);
        FailBeforeStart("Could not start the transfer", HttpFailure::Other);
    }
    return op;
}

void WebRequest::FailBeforeStart(std::string error, HttpFailure failure) {
    _phase = Phase::Done;
    _networkError = true;
    _failure = failure;
    _error = std::move(error);
    if (auto handler = _download) handler->Abandon();
}

// Calls the handler's Begin once, before any data. The final headers, the first body block and the
// finish each ask for it, so a transfer without a header block or body still begins its handler.
// Returns false only from the call in which Begin refused.
bool WebRequest::EnsureBegun() {
    if (_begun) return true;
    // Set before Begin runs, so a nested call does not begin the handler twice.
    _begun = true;
    if (_transfer) {
        // Stays negative when the length is unknown, and _downloadTotal then keeps its value.
        curl_off_t declared = -1;
        if (curl_easy_getinfo(_transfer->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &declared) == CURLE_OK &&
            declared >= 0)
            _downloadTotal = static_cast<long long>(declared);
    }
    std::shared_ptr<DownloadHandler> handler = _download;
    if (handler && !handler->Begin(_downloadTotal)) {
        if (_transfer) _transfer->handlerRefused = true;
        return false;
    }
    return true;
}

// Settles the outcome from libcurl's result code. A complete answer with status 404 is no network
// error: its handler is completed like that of a 200, and only the error text is set.
void WebRequest::FinishFromCurl(int resultCode) {
    if (_phase != Phase::Running || !_transfer) return;
    auto code = static_cast<CURLcode>(resultCode);
    Transfer& t = *_transfer;
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    // File transfers have no status line, so a successful read is given 200.
    if (code == CURLE_OK && t.isFile && status == 0) status = 200;
    _responseCode = status;
    if (code == CURLE_OK && !EnsureBegun()) code = CURLE_WRITE_ERROR;
    // Done before the handler is told to complete: a Dispose from inside Complete then finds
    // nothing to abort, and the transfer that `t` refers to stays in place.
    _phase = Phase::Done;
    std::shared_ptr<DownloadHandler> handler = _download;
    if (code == CURLE_OK) {
        if (handler) handler->Complete();
        if (status >= 400) {
            // Version "HTTP/1.1", status 404 and reason "Not Found" give "HTTP/1.1 404 Not Found".
            // HTTP/2 sends no reason, so the text then ends with the number.
            const auto& answer = t.finalBlock;
            _error = (answer.version.empty() ? std::string("HTTP/1.1") : answer.version) + " " +
                     std::to_string(status) + (answer.reason.empty() ? std::string() : " " + answer.reason);
        }
        return;
    }
    _networkError = true;
    std::string refusal = handler ? handler->RefusalText() : std::string();
    // Checked first, because libcurl reports a stall only as stopped by a callback. A handler's
    // refusal comes next: with a text it is a failed transfer, without one a cancelled request.
    if (t.stalled) {
        _failure = HttpFailure::TimedOut;
        _error = "Request timeout";
    } else if (t.handlerRefused && !refusal.empty()) {
        _failure = HttpFailure::TransferFailed;
        _error = std::move(refusal);
    } else if (t.handlerRefused) {
        _failure = HttpFailure::Cancelled;
        _error = "Request aborted";
    } else {
        _failure = detail::ClassifyCurlError(code);
        _error = EngineErrorText(code, t.errorBuffer);
    }
    if (handler) handler->Abandon();
}

// Sets the outcome at once, whatever libcurl is doing. Outside a running request it does nothing,
// so repeated calls are harmless to the state.
void WebRequest::Abort() {
    if (_phase != Phase::Running) return;
    _phase = Phase::Done;
    _networkError = true;
    _failure = HttpFailure::Cancelled;
    _error = "Request aborted";
    if (auto handler = _download) handler->Abandon();
    // The entry stays with the poller until the next poll, which raises `completed` from it.
    if (_poller) _poller->Ended(this);
}

void WebRequest::Dispose() {
    // Set before Abort, as the poller checks it before raising `completed`.
    _disposed = true;
    Abort();
    _download.reset();
    _upload.clear();
    _upload.shrink_to_fit();
}

void WebRequest::ReleaseTransfer() {
    _transfer.reset();
}

// --- state ---

float WebRequest::DownloadProgress() const {
    // A failed request keeps the share it reached: 512 of 2048 bytes stays at 0.25.
    if (IsDone() && !_networkError) return 1.0f;
    if (_downloadTotal > 0)
        return std::min(1.0f, static_cast<float>(static_cast<double>(_downloadedBytes) /
                                                 static_cast<double>(_downloadTotal)));
    return 0.0f;
}

float WebRequest::UploadProgress() const {
    // Without a body this is 0 until the request is done and then 1, even after a network error.
    // With a body, a network error leaves the share that was sent.
    if (!_hasUpload || (IsDone() && !_networkError)) return IsDone() ? 1.0f : 0.0f;
    if (_uploadTotal > 0)
        return std::min(1.0f, static_cast<float>(static_cast<double>(_uploadedBytes) /
                                                 static_cast<double>(_uploadTotal)));
    return 0.0f;
}

float WebRequest::Progress() const {
    return _hasUpload ? UploadProgress() : DownloadProgress();
}

bool WebRequestAsyncOperation::IsDone() const {
    return _request && _request->IsDone();
}
float WebRequestAsyncOperation::Progress() const {
    return _request ? _request->Progress() : 0.0f;
}

}  // namespace engine::net
