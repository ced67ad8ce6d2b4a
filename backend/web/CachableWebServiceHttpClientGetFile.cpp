/*
 * Streams a download into the entry's path and turns its end into one outcome. RequestTask starts
 * the exchange and takes a send id; progress reports and the completion check that id, so late
 * events of a send that is no longer live are ignored. Once the file is in place, the response
 * getters read it from disk.
 */
#include "backend/web/CachableWebServiceHttpClientGetFile.h"

#include "backend/web/HttpClientProgressExtensions.h"
#include "engine/net/HttpClient.h"
#include "engine/services/FileUtil.h"

namespace backend {

void CachableWebServiceHttpClientGetFile::RequestTask() {
    int sendId = BeginExchange();
    _progress = 0;
    engine::net::HttpRequest request = engine::net::HttpRequest::Get(_url);
    // The download carries the web service's headers too (the client version when it has a
    // parameter record); the content host ignores them.
    BuildHeaders(request);
    // A copy is kept in the member because the local request is moved into the download below.
    _httpRequest = request;
    std::shared_ptr<IWebService> self = HoldForExchange();
    // Without a hold on the object the transfer is not started, since its continuation would have
    // nothing to keep it alive.
    if (!self) return;
    // Progress reports hold the web service weakly: they must not keep a disposed one.
    std::weak_ptr<IWebService> weak = self;
    engine::Delegate<void(float)> progress = [weak, this, sendId](float percent) {
        std::shared_ptr<IWebService> alive = weak.lock();
        if (alive && IsLive(sendId)) DoUpdateProgress(percent);
    };
    engine::Task<engine::net::HttpResponse> task = HttpClientProgressExtensions::DownloadDataAsync(
        *_client, std::move(request), _entry.localCachePath, progress, _cancelTasksToken->Token());
    // Unlike the progress delegate, the continuation holds the web service strongly, so the object
    // outlives the download and can deliver its outcome.
    task.ContinueWith([self, this, sendId](const engine::Task<engine::net::HttpResponse>& t) {
        OnDownloadDone(sendId, t.Result());
    });
}

// Sorts the end of a download: a 404 becomes an HTTP error with the body as text, a 200 with 0
// bytes an EmptyDownload error, a 200 with 10 bytes a success, and no answer at all goes to
// HandleFailure. Each path finishes with EndSend.
void CachableWebServiceHttpClientGetFile::OnDownloadDone(int sendId,
                                                         const engine::net::HttpResponse& response) {
    if (!IsLive(sendId)) {
        EndSend();  // disposed: the temporary file is gone already, no outcome
        return;
    }
    if (response.HasAnswer()) {
        _httpResponse = response;
        if (!response.IsSuccessStatusCode()) {
            _error = response.Text();
            RequestError(WebServiceFailure::HttpError(_error));
        } else if (response.bytesReceived <= 0) {
            RequestError({"EmptyDownload", "The download of " + _url + " wrote nothing.", nullptr});
        } else {
            RequestSuccess();
        }
    } else {
        HandleFailure(response);
    }
    EndSend();
}

std::string CachableWebServiceHttpClientGetFile::GetResponseText() const {
    // The body was never kept in memory for this class, so the text comes from the entry, or is
    // empty when there is no file.
    if (!IsCached()) return {};
    return engine::File::ReadAllText(_entry.localCachePath).value_or(std::string());
}

std::vector<uint8_t> CachableWebServiceHttpClientGetFile::GetResponseData() const {
    if (!IsCached()) return {};
    return engine::File::ReadAllBytes(_entry.localCachePath).value_or(std::vector<uint8_t>());
}

void CachableWebServiceHttpClientGetFile::DoUpdateProgress(float value) {
    // Stored before the callback, so GetProgress returns the new value inside OnProgress.
    _progress = value;
    if (OnProgress) OnProgress(this);
}

}  // namespace backend
