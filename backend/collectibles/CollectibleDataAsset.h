#pragma once
#include <memory>
#include <optional>
#include <string>
#include <tuple>

#include "backend/collectibles/CollectibleImageDownloader.h"
#include "backend/collectibles/CollectibleVideoDownloader.h"
#include "backend/content/ItemDataAsset.h"
#include "backend/legacy/ILegacyCollectible.h"
#include "backend/payloads/PayloadTypes.h"
#include "backend/textures/DownloadedTexture.h"
#include "engine/content/AsyncOperationHandle.h"
#include "engine/core/Object.h"
#include "engine/json/JsonField.h"

namespace engine {
class Sprite;
}

namespace backend {

// The definition of one collectible of the older games: its backend id, image, optional template
// in the asset bundles and optional intro and outro videos. Initialize takes the display name and
// the required spendables from the current game's item tables and starts the image through the
// downloaded texture queue; the asset then reports readiness and one download progress over
// template and videos. Each game derives its own kind. Main thread only.
//
// Data assets get no engine callback when they are destroyed: whoever destroys one calls
// WhenDestroyed first, so the texture queue stops calling it and its downloaded image goes.
class CollectibleDataAsset : public ItemDataAsset, public ILegacyCollectible, public engine::Object {
public:
    using ImageStatusValues = DownloadedTexture::StatusValues;

    static constexpr const char* ImageFolder = "images/collectibles/";
    static constexpr float TemplateWeight = 0.7f;
    static constexpr float VideoWeight = 0.3f;

    ~CollectibleDataAsset() override = default;
    CollectibleDataAsset(const CollectibleDataAsset&) = delete;
    CollectibleDataAsset& operator=(const CollectibleDataAsset&) = delete;

    // What the player must hold to play for the collectible; none until Initialize built it.
    std::optional<IdCounts> SpendablesRequired;
    // The asset-bundle key of the collectible's template; empty when it has none.
    std::string TemplateAssetBundleName;
    // Set in the asset, or the texture queue's placeholder and then the downloaded sprite.
    std::shared_ptr<engine::Sprite> Image;
    ImageStatusValues ImageStatus = ImageStatusValues::Initializing;
    // Whether each video exists as a download, and whether it is to be played.
    bool IsIntroVideoDownloaded = false;
    bool IsIntroVideoPlayable = false;
    bool IsOutroVideoDownloaded = false;
    bool IsOutroVideoPlayable = false;

    // Set by the code that loads the template; invalid and false until then.
    const engine::content::AsyncOperationHandle<>& TemplateLoader() const { return _templateLoader; }
    void SetTemplateLoader(engine::content::AsyncOperationHandle<> handle) { _templateLoader = std::move(handle); }
    virtual bool IsTemplateDownloaded() const { return _isTemplateDownloaded; }
    virtual void SetIsTemplateDownloaded(bool value) { _isTemplateDownloaded = value; }
    virtual std::shared_ptr<CollectibleVideoDownloader> GetCollectibleVideoDownloader() const {
        return _collectibleVideoDownloader;
    }
    virtual void SetCollectibleVideoDownloader(std::shared_ptr<CollectibleVideoDownloader> downloader) {
        _collectibleVideoDownloader = std::move(downloader);
    }
    virtual std::shared_ptr<CollectibleImageDownloader> GetCollectibleImageDownloader() const {
        return _collectibleImageDownloader;
    }
    virtual void SetCollectibleImageDownloader(std::shared_ptr<CollectibleImageDownloader> downloader) {
        _collectibleImageDownloader = std::move(downloader);
    }

    // Makes fresh downloaders (handlers set on earlier ones are lost), then, for an asset with an
    // id and a spendable requirement, sets its name and starts its image. False when the asset is
    // not usable: no id (logged) or no requirement known.
    bool Initialize() override;
    // Each replaces its downloader by a new one bound to this asset and sets it up, cleaning up
    // the one it replaces.
    void SetupImageDownloader();
    void SetupVideoDownloader();

    // 0 to 1: the template counts 0.7, the videos 0.3; the image does not count. Meaningful once
    // Initialize has run (0 and false before).
    float GetDownloadProgress() const;
    // The videos are done (fetched or failed), the template is on the device or there is none,
    // and the image is ready.
    bool IsReady() const;
    bool IsDownloading() const;

    // Stops listening to the texture queue, gives up the downloaded image (never the queue's
    // placeholder or an image set in the asset) and cleans up the video downloader.
    virtual void WhenDestroyed();

    std::string CollectibleId() const override { return Id; }
    const IdCounts* RequiredSpendables() const override {
        return SpendablesRequired ? &*SpendablesRequired : nullptr;
    }

    static constexpr auto JsonFields() {
        return engine::json::Fields<ItemDataAsset>(
            engine::json::Field("TemplateAssetBundleName", &CollectibleDataAsset::TemplateAssetBundleName),
            engine::json::Field("IsIntroVideoDownloaded", &CollectibleDataAsset::IsIntroVideoDownloaded),
            engine::json::Field("IsIntroVideoPlayable", &CollectibleDataAsset::IsIntroVideoPlayable),
            engine::json::Field("IsOutroVideoDownloaded", &CollectibleDataAsset::IsOutroVideoDownloaded),
            engine::json::Field("IsOutroVideoPlayable", &CollectibleDataAsset::IsOutroVideoPlayable));
    }

protected:
    CollectibleDataAsset() = default;

    // The backend's requirement for the id, replaced by a fixed one for a few collectibles; true
    // when one is known (an empty one counts).
    virtual bool InitializeRequiredSpendables();

private:
    void StartImage();
    void DoReady(const std::shared_ptr<DownloadedTexture>& handle);
    void CleanupVideoDownloader();
    void CleanupImageDownloader();

    engine::content::AsyncOperationHandle<> _templateLoader;
    bool _isTemplateDownloaded = false;
    std::shared_ptr<CollectibleVideoDownloader> _collectibleVideoDownloader;
    std::shared_ptr<CollectibleImageDownloader> _collectibleImageDownloader;
    // The texture queue's handle of the image this asset requested; null when it requested none.
    std::shared_ptr<DownloadedTexture> _imageHandle;
};

}  // namespace backend
