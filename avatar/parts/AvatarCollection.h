#pragma once
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "avatar/parts/AvatarPartSlot.h"
#include "avatar/parts/CategoryCollection.h"
#include "avatar/parts/FullAvatarPreset.h"
#include "engine/content/AsyncOperationHandle.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/json/JsonField.h"

namespace backend {
struct PayloadAvatar;
struct PayloadAvatarItem;
}  // namespace backend
namespace selector {
class AssetBundleLoader;
}

namespace avatar {

class AvatarPart;
class IAvatarPart;

// The catalogue of every avatar part: the sixteen categories, the ready-made outfits, and at run
// time the registries of categories and parts by id. Loaded either whole from the content label
// "AvatarParts" (the avatar creator), or one avatar at a time by id (avatars in games).
class AvatarCollection {
public:
    static constexpr const char* CatalogLabel = "AvatarParts";

    using Callback = engine::Handler<void()>;
    using FailureCallback = engine::Handler<void(const std::string& error)>;

    std::shared_ptr<CategoryCollection> ComingSoon, Body, Top, Bottom, Outfit, Costume, Hair, Eyes, Eyebrows, Face,
        Accessories, Shoes, Animations, StickersFullShot, StickersHalfShot, Backgrounds;
    std::vector<std::shared_ptr<FullAvatarPreset>> FullPresets;

    AvatarCollection();
    ~AvatarCollection();
    AvatarCollection(const AvatarCollection&) = delete;
    AvatarCollection& operator=(const AvatarCollection&) = delete;

    // --- registries ---
    // With loadAssetBundleCatalog the whole catalogue is loaded (worn parts of loadedAvatar first)
    // and onCompleted runs once when the worn parts are in; a catalogue or dependency error goes to
    // onFailed instead. Without it the registries start empty and onCompleted runs at once.
    void Initialize(Callback onCompleted, bool loadAssetBundleCatalog,
                    std::shared_ptr<const backend::PayloadAvatar> loadedAvatar, FailureCallback onFailed = {});
    // Releases the parts' assets, empties the part registry and the categories' tables, and drops
    // every load in flight (their completions are ignored).
    void Cleanup();
    void AddAllPartsInCollection(CategoryCollection* category, bool loadAssetBundleCatalog);
    void AddCategoryCollection(CategoryCollection* category);
    void AddPart(IAvatarPart* part);
    void AddAssetBundlePart(const std::shared_ptr<AvatarPart>& part);
    void AddToUnlockedParts(const std::string& id) { _unlockedParts.insert(id); }
    bool IsPartUnlocked(const std::string& id) const { return _unlockedParts.count(id) > 0; }

    ICategoryCollection* GetCategory(const std::string& id) const;
    IAvatarPart* GetPart(const std::string& id) const;
    IAvatarPart* GetPartByName(const std::string& name) const;
    ICategoryCollection* SlotToCategory(AvatarPartSlot::AsEnum slot) const;
    static ICategoryCollection* SlotToSubCategory(ICategoryCollection* category, AvatarPartSlot::AsEnum slot);
    ICategoryCollection* GetPartCategory(const IAvatarPart* part) const;
    // Every registered part, in registration order.
    std::vector<IAvatarPart*> AllParts() const;
    size_t PartCount() const { return _allParts.size(); }
    bool IsReady() const { return _isReady; }

    CategoryCollection* GetComingSoonCategory() const { return ComingSoon.get(); }
    CategoryCollection* GetBodyCategory() const { return Body.get(); }
    CategoryCollection* GetTopCategory() const { return Top.get(); }
    CategoryCollection* GetBottomCategory() const { return Bottom.get(); }
    CategoryCollection* GetOutfitCategory() const { return Outfit.get(); }
    CategoryCollection* GetCostumeCategory() const { return Costume.get(); }
    CategoryCollection* GetEyesCategory() const { return Eyes.get(); }
    CategoryCollection* GetEyebrowsCategory() const { return Eyebrows.get(); }
    CategoryCollection* GetHairCategory() const { return Hair.get(); }
    CategoryCollection* GetFacialHairCategory() const { return Face.get(); }
    CategoryCollection* GetAccessoriesCategory() const { return Accessories.get(); }
    CategoryCollection* GetShoesCategory() const { return Shoes.get(); }
    CategoryCollection* GetStickersFullShotCategory() const { return StickersFullShot.get(); }
    CategoryCollection* GetStickersHalfShotCategory() const { return StickersHalfShot.get(); }
    CategoryCollection* GetAnimationsCategory() const { return Animations.get(); }
    CategoryCollection* GetBackgroundsCategory() const { return Backgrounds.get(); }

    // The slot of the category on screen; the download queue favours it.
    AvatarPartSlot::AsEnum ActiveCategory = AvatarPartSlot::NONE;

    // --- loading ---
    engine::Delegate<void(float)> OnAssetBundleProgress;
    engine::Delegate<void()> OnAssetBundlesLoaded;
    // Raised once per payload load with every part, in equip order.
    engine::Delegate<void(const std::vector<AvatarPart*>&)> OnPlayerAvatarLoaded;

    void SortPartsWithAssetBundleAssets();
    // Once the catalogue is in: the outfit's parts go to the front of the download queue from the
    // next finished download on (the download in flight is never moved).
    void PrioritizeDownloadsOf(std::shared_ptr<const backend::PayloadAvatar> outfit);
    // The queue is dropped at the next finished download.
    void AbortRemoteAssetsDownload();
    // Loads the eleven parts of the avatar (a copy: the caller's record is not changed), each
    // missing or failing id replaced by its category's fallback.
    void LoadAvatarFromPayload(std::shared_ptr<const backend::PayloadAvatar> payload);
    // Some content locator lists the key.
    static bool AssetBundleResourceExists(const std::string& key);

    struct DownloadComparer {
        AvatarPartSlot::AsEnum PrioritizedCategory = AvatarPartSlot::NONE;
        std::shared_ptr<const backend::PayloadAvatar> LoadedAvatar;
        int Compare(const IAvatarPart* x, const IAvatarPart* y) const;
    };
    const std::vector<IAvatarPart*>& DownloadQueue() const { return _partsWithAssetBundleAssets; }
    int WornPartsToLoad() const { return _wornPartsToLoad; }
    // Catalogue locations whose loaders are still busy.
    size_t PendingLoaderCount() const { return _loaders.size(); }

    static constexpr auto JsonFields() {
        using T = AvatarCollection;
        return std::tuple{engine::json::Field("comingSoon", &T::ComingSoon), engine::json::Field("body", &T::Body),
                          engine::json::Field("top", &T::Top), engine::json::Field("bottom", &T::Bottom),
                          engine::json::Field("outfit", &T::Outfit), engine::json::Field("costume", &T::Costume),
                          engine::json::Field("hair", &T::Hair), engine::json::Field("eyes", &T::Eyes),
                          engine::json::Field("eyebrows", &T::Eyebrows), engine::json::Field("face", &T::Face),
                          engine::json::Field("accessories", &T::Accessories), engine::json::Field("shoes", &T::Shoes),
                          engine::json::Field("animations", &T::Animations),
                          engine::json::Field("stickersFullShot", &T::StickersFullShot),
                          engine::json::Field("stickersHalfShot", &T::StickersHalfShot),
                          engine::json::Field("backgrounds", &T::Backgrounds),
                          engine::json::Field("fullPresets", &T::FullPresets)};
    }

private:
    struct CatalogLoad;
    struct PayloadLoad;

    // The fifteen registered categories, in registration order.
    std::vector<CategoryCollection*> RegisteredCategories() const;
    void InitializeAssetBundles(Callback onCompleted, FailureCallback onFailed);
    void EndCatalogServiceHandlers();
    void LoadCatalog(uint64_t generation);
    void OnLocationLoaded(uint64_t generation, selector::AssetBundleLoader* loader);
    void OnLocationFailed(uint64_t generation, selector::AssetBundleLoader* loader);
    void CheckCatalogComplete(uint64_t generation);
    void LoadingCatalogDone(Callback onCompleted);
    void LoadAssetBundleAssetsForPartsAsync(Callback onWornReady, Callback onFinal);
    void OnPartDownloadFinished(uint64_t queueGeneration, Callback onWornReady, Callback onFinal);
    // The finish step of the head's download (the worn-ready callback is taken when it runs);
    // false when the queue stops there.
    bool FinishHeadDownload(uint64_t generation, Callback& onWornReady);
    void LoadAssetBundlePartAsync(uint64_t generation, size_t slotIndex, backend::PayloadAvatarItem item,
                                  std::string fallbackId);
    void OnPayloadPartLoaded(uint64_t generation, size_t slotIndex, const backend::PayloadAvatarItem& item,
                             const std::string& fallbackId, engine::content::AsyncOperationHandle<> handle);
    void PayloadItemEnded(uint64_t generation);
    void LoadAvatarFromPayloadDone(uint64_t generation);
    void ReleaseHeld();

    std::set<std::string> _unlockedParts;
    std::unordered_map<std::string, ICategoryCollection*> _allCategories;
    std::vector<std::string> _partOrder;
    std::unordered_map<std::string, IAvatarPart*> _allParts;
    // Parts that arrived from content, kept alive while registered.
    std::vector<std::shared_ptr<AvatarPart>> _heldParts;
    std::vector<engine::content::AsyncOperationHandle<>> _heldHandles;
    bool _isReady = false;
    bool _initialized = false;

    std::vector<engine::Ref<selector::AssetBundleLoader>> _loaders;
    std::vector<IAvatarPart*> _partsWithAssetBundleAssets;
    AvatarPartSlot::AsEnum _downloadsPrioritizeCategory = AvatarPartSlot::NONE;
    DownloadComparer _partsDownloadComparer;
    int _wornPartsToLoad = 0;
    bool _isAbortingAssetsDownload = false;
    bool _isDownloadQueueSorted = false;
    bool _downloadInFlight = false;
    bool _downloadLoopRunning = false;
    bool _downloadCompletedInside = false;

    // A generation per load: completions of an older one are dropped.
    uint64_t _generation = 0;
    std::unique_ptr<CatalogLoad> _catalogLoad;
    std::unique_ptr<PayloadLoad> _payloadLoad;
    std::shared_ptr<bool> _alive;
};

}  // namespace avatar
