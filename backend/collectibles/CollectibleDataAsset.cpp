/*
 * Takes a collectible from its id to a usable asset and gives its image back at the end.
 * Initialize settles the requirement and the name at once, but the image may still be on its way
 * when it returns true, so ImageStatus, not that result, tells when it can be shown. DoReady
 * brings in the outcome later, and IsReady combines it with the state of the template and the
 * videos. Since the queue holds a callback into the asset, WhenDestroyed has to run while the
 * asset still exists.
 */
#include "backend/collectibles/CollectibleDataAsset.h"

#include "backend/legacy/DatabaseManager.h"
#include "backend/textures/DownloadedTextureManager.h"
#include "engine/core/Log.h"

namespace backend {

namespace {

// Collectibles whose requirement is fixed here, whatever the backend says.
std::optional<IdCounts> FixedRequirement(const std::string& collectibleId) {
    // Each fixed requirement comes to 20 pieces in all: 20 of one kind, 20 of the other, or 10 of
    // each.
    constexpr const char* kSpendableA = "fda20a7e-4811-4ae5-8cc0-e8bf126c1989";
    constexpr const char* kSpendableB = "108fc22f-f1a0-408c-b394-1debe1078661";
    if (collectibleId == "09a13c2e-7f84-45aa-8682-6ce2e093d075") return IdCounts{{kSpendableA, 20}};
    if (collectibleId == "e249fc6c-d1c4-4c76-bc7c-b9a56d1021bd") return IdCounts{{kSpendableB, 20}};
    if (collectibleId == "b660c8f3-af9c-4633-abe8-834682972fc9")
        return IdCounts{{kSpendableA, 10}, {kSpendableB, 10}};
    // No value means that the tables' answer stands, which differs from an empty list of
    // requirements.
    return std::nullopt;
}

}  // namespace

bool CollectibleDataAsset::Initialize() {
    // Both downloaders are set up before the checks, so an asset that fails them still holds
    // downloaders that need cleaning up.
    SetupImageDownloader();
    SetupVideoDownloader();
    if (Id.empty()) {
        engine::Debug::LogError("WARNING - " + TypeName() + ".Id - string is NULL or EMPTY!!!");
        return false;
    }
    if (!InitializeRequiredSpendables()) return false;
    DatabaseManager* tables = DatabaseManager::Instance();
    // With this class's own requirement step, only an id with a fixed requirement gets here
    // without tables, and the id then serves as the name.
    Name = tables ? tables->GetCollectibleDisplayName(Id) : Id;
    StartImage();
    return true;
}

bool CollectibleDataAsset::InitializeRequiredSpendables() {
    DatabaseManager* tables = DatabaseManager::Instance();
    SpendablesRequired = tables ? tables->GetSpendablesRequired(Id) : std::nullopt;
    // Applied last so that it overrides the tables, and it also works when there are none.
    if (std::optional<IdCounts> fixed = FixedRequirement(Id)) SpendablesRequired = std::move(fixed);
    return SpendablesRequired.has_value();
}

void CollectibleDataAsset::StartImage() {
    // Initialized again while its image is on the way: the handle it holds still reports.
    if (_imageHandle) return;
    // No handle but an image means that the image came with the asset, so there is nothing to
    // download.
    if (Image) {
        ImageStatus = ImageStatusValues::Ready;
        return;
    }
    DownloadedTextureManager* queue = DownloadedTextureManager::Instance();
    if (!queue) {
        engine::Debug::LogError("CollectibleDataAsset: no downloaded texture queue; the image of " + Id +
                                " cannot be fetched");
        ImageStatus = ImageStatusValues::Error;
        return;
    }
    // Set before the request, so that a callback arriving during the call would not have its
    // status overwritten.
    ImageStatus = ImageStatusValues::Loading;
    _imageHandle = queue->GetSprite(ImageFolder + Id + ".png", Id, engine::Bind(this, &CollectibleDataAsset::DoReady));
    Image = _imageHandle->GetSprite();
}

void CollectibleDataAsset::DoReady(const std::shared_ptr<DownloadedTexture>& handle) {
    if (!handle) return;
    ImageStatus = handle->Status();
    // After an error the image already shown stays in place and only the status changes.
    if (ImageStatus != ImageStatusValues::Error) Image = handle->GetSprite();
}

void CollectibleDataAsset::SetupImageDownloader() {
    CleanupImageDownloader();
    _collectibleImageDownloader = std::make_shared<CollectibleImageDownloader>(this);
    _collectibleImageDownloader->Setup();
}

void CollectibleDataAsset::SetupVideoDownloader() {
    CleanupVideoDownloader();
    _collectibleVideoDownloader = std::make_shared<CollectibleVideoDownloader>(this);
    _collectibleVideoDownloader->Setup();
}

void CollectibleDataAsset::CleanupImageDownloader() {
    // Moving the pointer out empties the member before Cleanup runs, while the local share keeps
    // the downloader alive until the call is over.
    if (std::shared_ptr<CollectibleImageDownloader> downloader = std::move(_collectibleImageDownloader))
        downloader->Cleanup();
    _collectibleImageDownloader.reset();
}

void CollectibleDataAsset::CleanupVideoDownloader() {
    if (std::shared_ptr<CollectibleVideoDownloader> downloader = std::move(_collectibleVideoDownloader))
        downloader->Cleanup();
    _collectibleVideoDownloader.reset();
}

float CollectibleDataAsset::GetDownloadProgress() const {
    // A template half loaded with the videos complete gives 0.5 * 0.7 + 0.3 = 0.65. The downloaded
    // flag is asked first, so a finished template counts in full whatever its loader handle says.
    float templatePart = 0.0f;
    if (IsTemplateDownloaded())
        templatePart = TemplateWeight;
    else if (_templateLoader.IsValid())
        templatePart = _templateLoader.PercentComplete() * TemplateWeight;
    float videoPart = _collectibleVideoDownloader ? _collectibleVideoDownloader->GetProgress() * VideoWeight : 0.0f;
    return templatePart + videoPart;
}

bool CollectibleDataAsset::IsReady() const {
    return _collectibleVideoDownloader && _collectibleVideoDownloader->IsReady() &&
           (IsTemplateDownloaded() || TemplateAssetBundleName.empty()) && ImageStatus == ImageStatusValues::Ready;
}

bool CollectibleDataAsset::IsDownloading() const {
    return (_collectibleImageDownloader && _collectibleImageDownloader->IsDownloading()) ||
           (_collectibleVideoDownloader && _collectibleVideoDownloader->IsDownloading()) || _templateLoader.IsValid();
}

void CollectibleDataAsset::WhenDestroyed() {
    // Taking the handle out of the member makes a second call skip this block. Whether the image
    // is the downloaded one must be settled before Release, while the handle can still be compared
    // with it.
    if (std::shared_ptr<DownloadedTexture> handle = std::move(_imageHandle)) {
        handle->OnTextureReady -= engine::Bind(this, &CollectibleDataAsset::DoReady);
        // Before it is ready the handle shows the shared placeholder, which is never destroyed.
        bool downloaded = handle->Status() == ImageStatusValues::Ready && Image && Image == handle->GetSprite();
        // The last share of the handle destroys the sprite and texture it downloaded.
        handle->Release();
        if (downloaded) Image.reset();
    }
    CleanupVideoDownloader();
}

}  // namespace backend
