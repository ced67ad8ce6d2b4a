#pragma once
#include <memory>
#include <string>

#include "backend/collectibles/CollectibleDownloaderDependencies.h"
#include "backend/web/CachedFileData.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"

namespace backend {

class CollectibleDataAsset;
class RequestCollectibleIntroVideo;
class RequestCollectibleOutroVideo;

// Fetches a collectible's intro video and then its outro video into the response cache, each only
// when the collectible marks it both playable and downloaded. A failure of either is not retried
// and ends the download (an intro failure leaves the outro unfetched); the status tells which,
// and the downloader counts as ready. Each download ends with exactly one of OnSuccess, OnError
// or OnTimeout; set them before starting it. Make with std::make_shared (the request callbacks
// reach it weakly). Main thread only.
class CollectibleVideoDownloader : public std::enable_shared_from_this<CollectibleVideoDownloader> {
public:
    enum class StatusValues { Initializing = 0, Loading = 1, Loaded = 2, Error = 3, Timeout = 4 };

    explicit CollectibleVideoDownloader(CollectibleDataAsset* collectible);
    virtual ~CollectibleVideoDownloader() = default;
    CollectibleVideoDownloader(const CollectibleVideoDownloader&) = delete;
    CollectibleVideoDownloader& operator=(const CollectibleVideoDownloader&) = delete;

    StatusValues Status = StatusValues::Initializing;
    // The game whose videos are fetched: the selected game at Setup; the offline download sets the
    // game it downloads.
    std::string gameId;
    // The requests in flight; null when none.
    std::shared_ptr<RequestCollectibleIntroVideo> requestIntroVideo;
    std::shared_ptr<RequestCollectibleOutroVideo> requestOutroVideo;
    engine::Ref<CollectibleDataAsset> Collectible;
    // Where the cached videos lie; null until fetched.
    std::shared_ptr<CachedFileData> IntroVideoData;
    std::shared_ptr<CachedFileData> OutroVideoData;
    float introVideoProgress = 0.0f;  // 0 to 1
    float outroVideoProgress = 0.0f;  // 0 to 1

    engine::Delegate<void()> OnError;
    engine::Delegate<void()> OnTimeout;
    engine::Delegate<void()> OnSuccess;
    // The combined progress (GetProgress).
    engine::Delegate<void(float progress)> OnProgress;

    virtual void CleanupDependencies();
    virtual void SetupDependencies();

    // Takes the dependencies and the selected game's id, and forgets earlier video data.
    void Setup();
    // Drops the dependencies, disposes both requests and forgets the video data.
    void Cleanup();
    void DownloadVideos();

    // Each playable video's progress counts; two playable videos count half each.
    float GetProgress() const;
    bool IsDownloading() const { return Status == StatusValues::Loading; }
    bool IsReady() const;

    const CollectibleDownloaderDependencies& Dependencies() const { return _dependencies; }

private:
    enum class Part { Intro, Outro };

    void DownloadIntroVideo();
    void DownloadOutroVideo();
    // Sends the request of one video with this downloader's handlers bound.
    template <class R>
    void Start(const std::shared_ptr<R>& request, Part part);
    void DoProgress(Part part, float percent);
    void DownloadIntroVideoDone(const std::shared_ptr<CachedFileData>& data);
    void DownloadOutroVideoDone(const std::shared_ptr<CachedFileData>& data);
    void DownloadVideosDone();
    void Failed(Part part, StatusValues status);
    bool IsCurrent(const void* request, Part part) const;
    void DisposeRequests();

    CollectibleDownloaderDependencies _dependencies;
};

}  // namespace backend
