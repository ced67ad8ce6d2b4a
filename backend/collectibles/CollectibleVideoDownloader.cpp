/*
 * Runs up to two video requests one after the other and merges them into one status, one progress
 * figure and one closing event. DownloadVideos leads to DownloadIntroVideo, then
 * DownloadOutroVideo, then DownloadVideosDone; a video that is not wanted is passed over, and a
 * failure goes to Failed, which ends the chain. Start binds the same handlers for both videos,
 * with Part choosing the fields they touch. The request members also decide whose answers count.
 * Both requests are built with gameId, so it must be set before DownloadVideos.
 */
#include "backend/collectibles/CollectibleVideoDownloader.h"

#include <type_traits>

#include "backend/collectibles/CollectibleDataAsset.h"
#include "backend/requests/RequestCachedFile.h"
#include "core/IAppDataManager.h"
#include "engine/core/Log.h"

namespace backend {

CollectibleVideoDownloader::CollectibleVideoDownloader(CollectibleDataAsset* collectible) : Collectible(collectible) {}

void CollectibleVideoDownloader::CleanupDependencies() { _dependencies.Cleanup(); }

void CollectibleVideoDownloader::SetupDependencies() { _dependencies.Setup(); }

void CollectibleVideoDownloader::Setup() {
    SetupDependencies();
    // This overwrites gameId, so a caller that wants another game must set it after Setup. Without
    // the manager the earlier value stays.
    if (_dependencies.appDataManager) gameId = _dependencies.appDataManager->GetGameIdSelected();
    IntroVideoData.reset();
    OutroVideoData.reset();
}

void CollectibleVideoDownloader::Cleanup() {
    CleanupDependencies();
    DisposeRequests();
    IntroVideoData.reset();
    OutroVideoData.reset();
}

// With both videos playable, a finished intro and an outro at 0.4 give (1 + 0.4) * 0.5 = 0.7; with
// only the outro playable the same state gives 0.4. With neither playable, or the collectible
// gone, the result is 0 whatever the status, so the end of a download must be read from Status or
// IsReady.
float CollectibleVideoDownloader::GetProgress() const {
    const CollectibleDataAsset* collectible = Collectible.Get();
    bool introPlayable = collectible && collectible->IsIntroVideoPlayable;
    bool outroPlayable = collectible && collectible->IsOutroVideoPlayable;
    float intro = introPlayable ? introVideoProgress : 0.0f;
    float outro = outroPlayable ? outroVideoProgress : 0.0f;
    return introPlayable && outroPlayable ? (intro + outro) * 0.5f : intro + outro;
}

bool CollectibleVideoDownloader::IsReady() const {
    return Status == StatusValues::Loaded || Status == StatusValues::Error || Status == StatusValues::Timeout;
}

void CollectibleVideoDownloader::DisposeRequests() {
    // Moved out first: disposing may run code that reaches this downloader again.
    if (auto intro = std::move(requestIntroVideo)) intro->Dispose();
    if (auto outro = std::move(requestOutroVideo)) outro->Dispose();
    // Both members are already empty after the moves; these lines drop requests that code run by
    // Dispose may have stored meanwhile.
    requestIntroVideo.reset();
    requestOutroVideo.reset();
}

void CollectibleVideoDownloader::DownloadVideos() {
    // An event handler may drop the owner's reference to this downloader.
    std::shared_ptr<CollectibleVideoDownloader> keep = weak_from_this().lock();
    // Needed before the chain starts, since DownloadVideosDone reports success only from Loading.
    Status = StatusValues::Loading;
    DisposeRequests();
    DownloadIntroVideo();
}

void CollectibleVideoDownloader::DownloadIntroVideo() {
    CollectibleDataAsset* collectible = Collectible.Get();
    if (!collectible) {
        engine::Debug::LogError("CollectibleVideoDownloader: its collectible is gone; nothing to download");
        Failed(Part::Intro, StatusValues::Error);
        return;
    }
    // Both flags must hold. Otherwise the outro is tried within the same call, and when that is
    // not wanted either, OnSuccess is raised before DownloadVideos returns.
    if (collectible->IsIntroVideoPlayable && collectible->IsIntroVideoDownloaded) {
        Start(std::make_shared<RequestCollectibleIntroVideo>(gameId, collectible->Id), Part::Intro);
        return;
    }
    DownloadOutroVideo();
}

void CollectibleVideoDownloader::DownloadOutroVideo() {
    // Looked up afresh, because the collectible may have gone while the intro was loading. It then
    // counts as having no outro, and the download still ends as Loaded.
    CollectibleDataAsset* collectible = Collectible.Get();
    if (collectible && collectible->IsOutroVideoPlayable && collectible->IsOutroVideoDownloaded) {
        Start(std::make_shared<RequestCollectibleOutroVideo>(gameId, collectible->Id), Part::Outro);
        return;
    }
    requestOutroVideo.reset();
    DownloadVideosDone();
}

// Untyped pointers let one test serve both request classes. A cleared member is null and so
// matches no request, which is how answers after the first final one are ignored.
bool CollectibleVideoDownloader::IsCurrent(const void* request, Part part) const {
    const void* current = part == Part::Intro ? static_cast<const void*>(requestIntroVideo.get())
                                              : static_cast<const void*>(requestOutroVideo.get());
    return current == request;
}

// The class R and part must agree: R picks the member that stores the request, part the member
// that IsCurrent checks. An outro request started with Part::Intro would have its answers dropped.
template <class R>
void CollectibleVideoDownloader::Start(const std::shared_ptr<R>& request, Part part) {
    request->retries = 0;
    // Answers reach this downloader only while it lives and the request is still its current one.
    std::weak_ptr<CollectibleVideoDownloader> weak = weak_from_this();
    // Kept as a bare address for comparison only; a shared pointer captured here would make the
    // request own itself through its handlers.
    const void* identity = request.get();
    auto current = [weak, identity, part]() -> std::shared_ptr<CollectibleVideoDownloader> {
        std::shared_ptr<CollectibleVideoDownloader> self = weak.lock();
        return self && self->IsCurrent(identity, part) ? self : nullptr;
    };
    auto done = [current, part](std::shared_ptr<CachedFileData> data) {
        if (auto self = current()) {
            if (part == Part::Intro)
                self->DownloadIntroVideoDone(data);
            else
                self->DownloadOutroVideoDone(data);
        }
    };
    auto error = [current, part](IWebService*) {
        if (auto self = current()) self->Failed(part, StatusValues::Error);
    };
    request->onError = error;
    // The HTTP transport reports no drops and cancels only on shutdown; were either to come, the
    // download still has to end in one of its three events.
    request->onDrop = error;
    request->onCancelled = error;
    request->onTimeout = [current, part](IWebService*) {
        if (auto self = current()) self->Failed(part, StatusValues::Timeout);
    };
    request->onSuccess = done;
    request->onCacheLoaded = done;
    request->onProgress = [current, part](float percent) {
        if (auto self = current()) self->DoProgress(part, percent);
    };
    // The choice has to be made at compile time, since a request of one class cannot be assigned
    // to the other member. It comes before Send so that an answer given inside Send passes
    // IsCurrent.
    if constexpr (std::is_same_v<R, RequestCollectibleIntroVideo>)
        requestIntroVideo = request;
    else
        requestOutroVideo = request;
    // Held here too: a cached file answers inside Send, and its handler drops the member.
    std::shared_ptr<R> sending = request;
    sending->Send();
}

void CollectibleVideoDownloader::DoProgress(Part part, float percent) {
    (part == Part::Intro ? introVideoProgress : outroVideoProgress) =
        CollectibleDownloaderDependencies::ProgressFraction(percent);
    if (OnProgress) OnProgress(GetProgress());
}

void CollectibleVideoDownloader::DownloadIntroVideoDone(const std::shared_ptr<CachedFileData>& data) {
    introVideoProgress = 1.0f;
    IntroVideoData = data;
    if (OnProgress) OnProgress(GetProgress());
    // Cleared before the outro starts, so a repeated answer from the intro request cannot start
    // the outro twice.
    requestIntroVideo.reset();
    DownloadOutroVideo();
}

void CollectibleVideoDownloader::DownloadOutroVideoDone(const std::shared_ptr<CachedFileData>& data) {
    outroVideoProgress = 1.0f;
    OutroVideoData = data;
    if (OnProgress) OnProgress(GetProgress());
    requestOutroVideo.reset();
    DownloadVideosDone();
}

void CollectibleVideoDownloader::DownloadVideosDone() {
    // A status that has already moved on to Error or Timeout stands, and no second closing event
    // follows.
    if (Status != StatusValues::Loading) return;
    Status = StatusValues::Loaded;
    if (OnSuccess) OnSuccess();
}

// The failed video counts as finished. With both playable and the outro at 0, a failed intro
// reports (1 + 0) * 0.5 = 0.5, so the status and not the progress shows that the download is over.
void CollectibleVideoDownloader::Failed(Part part, StatusValues status) {
    (part == Part::Intro ? introVideoProgress : outroVideoProgress) = 1.0f;
    // Set before the events, so their handlers already see the final state.
    Status = status;
    if (OnProgress) OnProgress(GetProgress());
    if (status == StatusValues::Timeout) {
        if (OnTimeout) OnTimeout();
    } else if (OnError) {
        OnError();
    }
}

}  // namespace backend
