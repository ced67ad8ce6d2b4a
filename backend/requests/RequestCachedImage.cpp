/*
 * Fetches an image through the cache and answers with the path of the local file. Send lets
 * StartCachedDownload choose: null means the cache has already answered, otherwise it binds the
 * returned transport, hooks up progress and starts it. When the download completes, Success hands
 * the transport's local path to onSuccess.
 */
#include "backend/requests/RequestCachedImage.h"

#include "backend/requests/CachedDownload.h"
#include "backend/web/CachableWebServiceHttpClientGetImageFile.h"
#include "backend/web/RequestImpl.h"
#include "engine/compat/Format.h"

namespace backend {

std::shared_ptr<RequestCachedImageFromURL> RequestCachedImage::FromURL(const std::string& url) {
    return std::make_shared<RequestCachedImageFromURL>(url);
}

void RequestCachedImage::Send() {
    auto webService = StartCachedDownload<CachableWebServiceHttpClientGetImageFile>(*this);
    if (!webService) return;  // served from the cache; no transport is kept
    BindWebService(webService);
    if (auto* progress = dynamic_cast<IWebServiceProgress*>(webService.get())) {
        // The hook holds a shared pointer to the request, so the raw "this" stays valid even if
        // the caller drops its own reference while the download runs.
        std::shared_ptr<Request<>> self = weak_from_this().lock();
        progress->OnProgress = [self, this](IWebServiceProgress* w) { DoProgress(w); };
    }
    webService->Send();
}

void RequestCachedImage::DoProgress(IWebServiceProgress* webService) {
    if (webService && onProgress) onProgress(webService->GetProgress());
}

void RequestCachedImage::Success(IWebService* webService) {
    auto* download = dynamic_cast<CachableWebServiceHttpClientGetImageFile*>(webService);
    if (!download) {
        CachedRequest<CachedFileData>::Success(webService);
        return;
    }
    download->DisposeLocalRequest();
    // Cleared before onSuccess runs, so this request cannot answer a second time through the cache
    // callback.
    onCacheLoaded = nullptr;
    if (onSuccess) onSuccess(std::make_shared<CachedFileData>(CachedFileData{download->GetLocalPath()}));
}

std::string RequestCollectibleMainImage::UrlBuild() const {
    return engine::compat::Format(url, ParametersBase::Default()->baseUrl(), collectibleId);
}

}  // namespace backend
