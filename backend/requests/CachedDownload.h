#pragma once
#include <memory>

#include "backend/web/CachedFileData.h"
#include "backend/web/Request.h"
#include "engine/compat/TimeSpan.h"

namespace backend {

// The first steps of a file or image request's send: the cachable download of the request's URL
// (shared default parameters, the URL's extension kept, the request's time-out and age). When the
// cache entry is valid the request answers through onCacheLoaded at once and no transport is
// returned; otherwise the caller binds and sends the one returned.
template <class Transport, class FileRequest>
std::shared_ptr<Transport> StartCachedDownload(FileRequest& request) {
    auto webService = std::make_shared<Transport>(Request<>::ParametersBase::Default());
    webService->KeepFileExtention = true;
    webService->SetUrl(request.UrlBuild());
    webService->SetTimeoutDuration(FileRequest::timeout);
    webService->SetCacheFor(engine::compat::TimeSpan::FromDays(FileRequest::cacheDays));
    if (!webService->CacheIsValid()) return webService;
    if (request.onCacheLoaded)
        request.onCacheLoaded(std::make_shared<CachedFileData>(CachedFileData{webService->GetLocalPath()}));
    return nullptr;
}

}  // namespace backend
