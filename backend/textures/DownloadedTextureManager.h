#pragma once
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/legacy/DatabaseManagerConfig.h"
#include "backend/textures/DownloadedTexture.h"
#include "backend/textures/DownloadedTextureInternal.h"
#include "core/Singleton.h"
#include "engine/core/Routine.h"

namespace backend {

// Downloads images from the content host one at a time and keeps each file under
// persistent-data/"DownloadedTextures"/<relative path>. Every request gets a handle that shows the
// placeholder at once and receives the texture when its file is loaded (from the folder when it
// is there, else from the content host, then written to the folder: to a temporary name first,
// then renamed). Waiting requests for the same path share one handle. A failed load is tried
// three times, one second of real time apart; then the handle is reported in Error. A file in the
// folder that does not load is deleted and fetched again. One instance, on a scene object of the
// "Main" scene. Main thread only.
class DownloadedTextureManager : public core::Singleton<DownloadedTextureManager> {
public:
    using BuildType = DatabaseManagerConfig::BuildType;
    using Handle = std::shared_ptr<DownloadedTexture>;

    static constexpr const char* CacheRoot = "DownloadedTextures";
    static constexpr int MaxAttempts = 3;
    static constexpr float RetryPauseSeconds = 1.0f;

    // The placeholder image, set on the scene object; LoadingTexture is its texture.
    const std::shared_ptr<engine::Sprite>& LoadingSprite() const { return _loadingSprite; }
    void SetLoadingSprite(std::shared_ptr<engine::Sprite> sprite) { _loadingSprite = std::move(sprite); }
    std::shared_ptr<engine::Texture2D> LoadingTexture() const;

    // Registers the singleton, then makes the empty queue.
    void WhenCreated() override;

    // Requests an image with a sprite over it / without one. The sort key defaults to the path;
    // onReady (when given) is added to the handle's OnTextureReady. A waiting entry of the same
    // path is shared and keeps the sprite choice of its first requester.
    Handle GetSprite(const std::string& relativeUrl, const std::optional<std::string>& sortKey = std::nullopt,
                     DownloadedTexture::ReadyCallback onReady = {});
    Handle GetTexture(const std::string& relativeUrl,
                      const std::optional<std::string>& sortKey = std::nullopt,
                      DownloadedTexture::ReadyCallback onReady = {});
    // Moves the waiting entries whose sort keys are listed to the front, in the list's order (all
    // entries of one key, in their queue order); the others follow in their former order.
    void ReprioritizeSortKeys(const std::vector<std::string>& priorityList);
    // Deletes the folder of downloaded files.
    static void ClearCache();

    // The content host of each build type (each ends with "/"; one is added when missing). Kept
    // per engine; empty until configured.
    static void SetContentHost(BuildType buildType, const std::string& url);
    static std::string ContentHost(BuildType buildType);
    // The host of the legacy data manager's build type (Develop without a manager).
    static std::string ContentHost();

    const std::deque<std::shared_ptr<DownloadedTextureInternal>>& DownloadQueue() const {
        return _downloadQueue;
    }
    bool IsProcessingQueue() const { return _isProcessingQueue; }

private:
    struct WorkerScope;

    Handle Request(const std::string& relativeUrl, const std::optional<std::string>& sortKey,
                   DownloadedTexture::ReadyCallback onReady, bool createSprite);
    engine::Routine ProcessQueue();
    // One attempt: the texture request for url; with writeToCache the bytes go to the entry's file.
    engine::Routine Load(std::shared_ptr<DownloadedTextureInternal> entry, std::string url, bool writeToCache,
                         std::shared_ptr<bool> loaded);
    void TextureReady(const std::shared_ptr<DownloadedTextureInternal>& entry);

    std::shared_ptr<engine::Sprite> _loadingSprite;
    std::deque<std::shared_ptr<DownloadedTextureInternal>> _downloadQueue;
    bool _isProcessingQueue = false;
    // The entry the worker is on; it goes back to the front when the worker is stopped.
    std::shared_ptr<DownloadedTextureInternal> _current;
};

}  // namespace backend
