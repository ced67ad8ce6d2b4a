#pragma once
#include <memory>

#include "backend/collectibles/CollectibleDownloaderDependencies.h"
#include "backend/web/CachedFileData.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"

namespace backend {

class CollectibleDataAsset;
class RequestCollectibleMainImage;

// Fetches a collectible's main image into the response cache, once per DownloadImages. A
// collectible without a template has no image to fetch and completes at once. A failure is not
// retried: the status tells which, the progress is 1 and the downloader counts as ready, so a
// screen waiting on it goes on without the image. Each download ends with exactly one of
// OnSuccess, OnError or OnTimeout; set them before starting it. Make with std::make_shared (the
// request callbacks reach it weakly). Main thread only.
class CollectibleImageDownloader : public std::enable_shared_from_this<CollectibleImageDownloader> {
public:
    enum class StatusValues { Initializing = 0, Loading = 1, Loaded = 2, Error = 3, Timeout = 4 };

    explicit CollectibleImageDownloader(CollectibleDataAsset* collectible);
    virtual ~CollectibleImageDownloader() = default;
    CollectibleImageDownloader(const CollectibleImageDownloader&) = delete;
    CollectibleImageDownloader& operator=(const CollectibleImageDownloader&) = delete;

    StatusValues Status = StatusValues::Initializing;
    engine::Ref<CollectibleDataAsset> Collectible;
    // Where the cached image lies; null until a download succeeded.
    std::shared_ptr<CachedFileData> MainImageData;
    float mainImageProgress = 0.0f;  // 0 to 1

    engine::Delegate<void()> OnError;
    engine::Delegate<void()> OnTimeout;
    engine::Delegate<void()> OnSuccess;
    engine::Delegate<void(float progress)> OnProgress;

    virtual void CleanupDependencies();
    virtual void SetupDependencies();

    // Takes the dependencies and forgets earlier image data.
    void Setup();
    // Drops the dependencies, disposes the request in flight and forgets the image data.
    void Cleanup();
    void DownloadImages();

    float GetProgress() const { return mainImageProgress; }
    bool IsDownloading() const { return Status == StatusValues::Loading; }
    bool IsReady() const;

    const CollectibleDownloaderDependencies& Dependencies() const { return _dependencies; }

private:
    void DoMainImageProgress(float percent);
    void DownloadMainImageDone(const std::shared_ptr<CachedFileData>& data);
    void DoMainImageError();
    void DoMainImageTimeout();
    void DownloadImagesDone();
    void DisposeRequest();

    std::shared_ptr<RequestCollectibleMainImage> _requestMainImage;
    CollectibleDownloaderDependencies _dependencies;
};

}  // namespace backend
