/*
 * Downloads files through a local cache and hands the caller a path instead of bytes. Send lets
 * StartCachedDownload try the cache first; on a miss it binds the returned transport and reports
 * progress while that runs. Success then saves the download before giving out its path. The
 * UrlBuild methods at the end supply the addresses of particular kinds of file.
 */
#include "backend/requests/RequestCachedFile.h"

#include "backend/legacy/DatabaseManager.h"
#include "backend/requests/CachedDownload.h"
#include "backend/web/CachableWebServiceHttpClientGetFile.h"
#include "backend/web/RequestImpl.h"
#include "engine/compat/Format.h"

namespace backend {

void RequestCachedFile::Send() {
    auto webService = StartCachedDownload<CachableWebServiceHttpClientGetFile>(*this);
    if (!webService) return;  // served from the cache; no transport is kept
    BindWebService(webService);
    // The callback's copy keeps the request alive for as long as the transport holds the callback.
    // This needs a request owned by a shared_ptr; otherwise lock gives null and protects nothing.
    std::shared_ptr<Request<>> self = weak_from_this().lock();
    webService->OnProgress = [self, this](IWebServiceProgress* w) { DoProgress(w); };
    webService->Send();
}

void RequestCachedFile::DoProgress(IWebServiceProgress* webService) {
    if (webService && onProgress) onProgress(webService->GetProgress());
}

void RequestCachedFile::Success(IWebService* webService) {
    // Only this transport type can save to the cache; for another type, or null, the base class
    // handles the success.
    auto* download = dynamic_cast<CachableWebServiceHttpClientGetFile*>(webService);
    if (!download) {
        CachedRequest<CachedFileData>::Success(webService);
        return;
    }
    download->DisposeLocalRequest();
    // Dropped because this request is now answered through onSuccess, not as a cache hit.
    onCacheLoaded = nullptr;
    download->SaveToCache();
    // The path is given out only after SaveToCache has run, so a handler does not open it too
    // early.
    if (onSuccess) onSuccess(std::make_shared<CachedFileData>(CachedFileData{download->GetLocalPath()}));
}

void RequestCachedFile::LogError(IWebService* webService) {
    // A null service still logs, with an empty URL. Errors use the error level, drops and
    // time-outs the warning level.
    DatabaseManager::LogError("Request Error - URL: " + (webService ? webService->Url() : std::string()) + " ");
}

void RequestCachedFile::LogDrop(IWebService* webService) {
    DatabaseManager::LogWarning("Request Drop - URL: " + (webService ? webService->Url() : std::string()) + " ");
}

void RequestCachedFile::LogTimeout(IWebService* webService) {
    DatabaseManager::LogWarning("Request Timeout - URL: " + (webService ? webService->Url() : std::string()) + " ");
}

std::string RequestCollectibleIntroVideo::UrlBuild() const {
    // The base URL comes from the shared default parameters, as in StartCachedDownload; the two
    // ids fill the places after it.
    return engine::compat::Format(url, ParametersBase::Default()->baseUrl(), gameId, collectibleId);
}

std::string RequestCollectibleOutroVideo::UrlBuild() const {
    return engine::compat::Format(url, ParametersBase::Default()->baseUrl(), gameId, collectibleId);
}

std::string RequestRequiredFile::UrlBuild() const {
    // The path is inserted as given, with no check for an empty one.
    return engine::compat::Format(url, ParametersBase::Default()->baseUrl(), path);
}

}  // namespace backend
