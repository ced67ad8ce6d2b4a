/*
 * Downloads one image through a cached request and turns the request's callbacks into a status, a
 * progress figure and one closing event. DownloadImages builds the request, binds its handlers and
 * sends it; the answers come back through DoMainImageProgress, DownloadMainImageDone,
 * DoMainImageError or DoMainImageTimeout. The member _requestMainImage also decides whose answers
 * count, so replacing or clearing it silences an older request. Setup belongs before a download,
 * since it clears the image data.
 */
#include "backend/collectibles/CollectibleImageDownloader.h"

#include "backend/collectibles/CollectibleDataAsset.h"
#include "backend/requests/RequestCachedImage.h"
#include "engine/core/Log.h"

namespace backend {

CollectibleImageDownloader::CollectibleImageDownloader(CollectibleDataAsset* collectible) : Collectible(collectible) {}

void CollectibleImageDownloader::CleanupDependencies() { _dependencies.Cleanup(); }

void CollectibleImageDownloader::SetupDependencies() { _dependencies.Setup(); }

void CollectibleImageDownloader::Setup() {
    SetupDependencies();
    MainImageData.reset();
}

void CollectibleImageDownloader::Cleanup() {
    CleanupDependencies();
    DisposeRequest();
    MainImageData.reset();
}

bool CollectibleImageDownloader::IsReady() const {
    return Status == StatusValues::Loaded || Status == StatusValues::Error || Status == StatusValues::Timeout;
}

void CollectibleImageDownloader::DisposeRequest() {
    // Moved out first: disposing may run code that reaches this downloader again.
    if (std::shared_ptr<RequestCollectibleMainImage> request = std::move(_requestMainImage)) request->Dispose();
    // The move has already emptied the member; this drops a request that code run by Dispose may
    // have stored meanwhile.
    _requestMainImage.reset();
}

void CollectibleImageDownloader::DownloadImages() {
    // An event handler may drop the owner's reference to this downloader.
    std::shared_ptr<CollectibleImageDownloader> keep = weak_from_this().lock();
    // Set before the early exits: DownloadImagesDone reports success only from Loading, so a
    // repeat download would otherwise end without an event.
    Status = StatusValues::Loading;
    CollectibleDataAsset* collectible = Collectible.Get();
    if (!collectible) {
        engine::Debug::LogError("CollectibleImageDownloader: its collectible is gone; nothing to download");
        DoMainImageError();
        return;
    }
    // OnSuccess can therefore arrive with MainImageData still null.
    if (collectible->TemplateAssetBundleName.empty()) {
        DownloadImagesDone();
        return;
    }
    DisposeRequest();
    auto request = std::make_shared<RequestCollectibleMainImage>(collectible->Id);
    request->retries = 0;
    // Answers reach this downloader only while it lives and the request is still its current one.
    std::weak_ptr<CollectibleImageDownloader> weak = weak_from_this();
    // Only compared, never dereferenced. Capturing the shared pointer instead would make the
    // request own itself through its own handlers.
    const RequestCollectibleMainImage* identity = request.get();
    auto current = [weak, identity]() -> std::shared_ptr<CollectibleImageDownloader> {
        std::shared_ptr<CollectibleImageDownloader> self = weak.lock();
        return self && self->_requestMainImage.get() == identity ? self : nullptr;
    };
    auto done = [current](std::shared_ptr<CachedFileData> data) {
        if (auto self = current()) self->DownloadMainImageDone(data);
    };
    auto error = [current](IWebService*) {
        if (auto self = current()) self->DoMainImageError();
    };
    request->onError = error;
    // The HTTP transport reports no drops and cancels only on shutdown; were either to come, the
    // download still has to end in one of its three events.
    request->onDrop = error;
    request->onCancelled = error;
    request->onTimeout = [current](IWebService*) {
        if (auto self = current()) self->DoMainImageTimeout();
    };
    request->onSuccess = done;
    // Cached and fetched files end the same way. Should both callbacks fire, the second finds
    // _requestMainImage cleared and is ignored.
    request->onCacheLoaded = done;
    request->onProgress = [current](float percent) {
        if (auto self = current()) self->DoMainImageProgress(percent);
    };
    // Stored before Send, because an answer given inside Send must already match the member. The
    // local pointer keeps the request alive when that answer clears the member.
    _requestMainImage = request;
    request->Send();
}

void CollectibleImageDownloader::DoMainImageProgress(float percent) {
    mainImageProgress = CollectibleDownloaderDependencies::ProgressFraction(percent);
    if (OnProgress) OnProgress(mainImageProgress);
}

void CollectibleImageDownloader::DownloadMainImageDone(const std::shared_ptr<CachedFileData>& data) {
    // Stored before the first event, so an OnProgress handler already finds the image, though
    // Status is still Loading.
    MainImageData = data;
    mainImageProgress = 1.0f;
    if (OnProgress) OnProgress(mainImageProgress);
    DownloadImagesDone();
}

void CollectibleImageDownloader::DoMainImageError() {
    mainImageProgress = 1.0f;
    // Set before both events, so their handlers already see IsReady return true.
    Status = StatusValues::Error;
    if (OnProgress) OnProgress(mainImageProgress);
    if (OnError) OnError();
}

void CollectibleImageDownloader::DoMainImageTimeout() {
    mainImageProgress = 1.0f;
    Status = StatusValues::Timeout;
    if (OnProgress) OnProgress(mainImageProgress);
    if (OnTimeout) OnTimeout();
}

void CollectibleImageDownloader::DownloadImagesDone() {
    // Released before OnSuccess, so a handler that starts another download there keeps its new
    // request.
    _requestMainImage.reset();
    if (Status != StatusValues::Loading) return;
    Status = StatusValues::Loaded;
    if (OnSuccess) OnSuccess();
}

}  // namespace backend
