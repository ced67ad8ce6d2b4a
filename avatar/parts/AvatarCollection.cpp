/*
 * Keeps the registry of avatar parts and categories and fills it from the collections' own parts
 * or from a downloaded catalogue. Initialize registers the categories; a catalogue load then walks
 * its locations, adds the parts and queues worn ones and those with assets for download, one at a
 * time. LoadAvatarFromPayload instead loads one avatar's items by id, with fallbacks, then uses
 * the same queue. Both routes stamp their work with a generation number, and callbacks with an
 * outdated stamp stop early. Registries hold raw pointers, while _heldParts and _heldHandles keep
 * loaded objects alive until Cleanup.
 */
#include "avatar/parts/AvatarCollection.h"

#include <algorithm>

#include "avatar/parts/AvatarPart.h"
#include "avatar/parts/AvatarPartPresets.h"
#include "avatar/parts/PartRecords.h"
#include "backend/payloads/PayloadAvatar.h"
#include "backend/web/BackendServices.h"
#include "core/IAppController.h"
#include "core/assets/AssetBundleService.h"
#include "engine/content/AssetTypeRegistry.h"
#include "engine/content/ContentSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "selector/content/AssetBundleLoader.h"
#include "selector/offline/OfflineAssetsManager.h"

namespace avatar {

using Slot = AvatarPartSlot;

// One catalogue load: the service handlers it added, the locations it walks and its callbacks.
struct AvatarCollection::CatalogLoad {
    // Copied from _generation when the load starts; callbacks compare their own copy with it to
    // tell whether this load is still the current one.
    uint64_t generation = 0;
    Callback onCompleted;
    FailureCallback onFailed;
    engine::Handler<void()> dependenciesDone;
    engine::Handler<void(float)> catalogProgress;
    engine::Handler<void(float)> dependenciesProgress;
    engine::Handler<void(std::exception_ptr)> catalogError;
    engine::Handler<void(std::exception_ptr)> dependenciesError;
    bool serviceHandlers = false;
    std::vector<engine::content::ResourceLocation> locations;
    // Keeps entries that _loaders has dropped, so a failed loader's key can be logged and Cleanup
    // can still destroy loaders that have finished.
    std::vector<std::pair<engine::Ref<selector::AssetBundleLoader>, std::string>> loaderKeys;
    size_t handled = 0;
    bool walking = false;
    bool complete = false;
};

// One payload load: the items still to end and the parts loaded so far.
struct AvatarCollection::PayloadLoad {
    uint64_t generation = 0;
    // Falls by one as each item ends, with a part or without; a retry with the fallback does not
    // lower it.
    int itemsToEnd = 0;
    std::vector<AvatarPart*> result;
    std::vector<engine::content::AsyncOperationHandle<>> pending;
};

namespace {

std::string ErrorText(std::exception_ptr error) {
    if (!error) return "unknown error";
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

bool IsWorn(const backend::PayloadAvatar* avatar, const IAvatarPart* part) {
    return avatar && part && avatar->IsWearing(part->Id());
}

// An absent category yields an empty id after the log entry. OnPayloadPartLoaded sees the empty
// fallback and ends the item without a retry.
std::string FallbackIdOf(ICategoryCollection* category, const char* what) {
    if (category) return category->FallbackPart();
    engine::Debug::LogError(std::string("AvatarCollection: the content has no ") + what +
                            " category; its item has no fallback.");
    return {};
}

}  // namespace

// Callbacks that can outlive this object hold a weak_ptr to _alive and stop when it has expired,
// before they touch a member.
AvatarCollection::AvatarCollection() : _alive(std::make_shared<bool>(true)) {}

AvatarCollection::~AvatarCollection() {
    EndCatalogServiceHandlers();
    ReleaseHeld();
    // A part's loader handle holds the part: without a clean-up the pair would keep each other.
    for (const auto& part : _heldParts)
        if (part) part->SetLoader({});
}

// --- registries -----------------------------------------------------------------------------

std::vector<CategoryCollection*> AvatarCollection::RegisteredCategories() const {
    std::vector<CategoryCollection*> list;
    for (const auto* c : {&Body, &Top, &Bottom, &Outfit, &Costume, &Eyes, &Eyebrows, &Hair, &Face, &Accessories,
                          &Shoes, &StickersFullShot, &StickersHalfShot, &Animations, &Backgrounds})
        if (*c) list.push_back(c->get());
    return list;
}

// Starts over: older loads lose their generation and the registries are emptied before the
// categories are read again. Without the catalogue everything is ready on return and onCompleted
// runs inside the call; with it, readiness comes later and failures go to onFailed. loadedAvatar
// is used in the catalogue case alone, to put worn parts first in the download queue.
void AvatarCollection::Initialize(Callback onCompleted, bool loadAssetBundleCatalog,
                                  std::shared_ptr<const backend::PayloadAvatar> loadedAvatar,
                                  FailureCallback onFailed) {
    RegisterAvatarPartRecords();
    ++_generation;
    // Must precede the reset: the handlers to remove are stored in the load itself.
    EndCatalogServiceHandlers();
    _catalogLoad.reset();
    _payloadLoad.reset();
    _unlockedParts.clear();
    _allCategories.clear();
    _allParts.clear();
    _partOrder.clear();
    _partsWithAssetBundleAssets.clear();
    _wornPartsToLoad = 0;
    _isAbortingAssetsDownload = false;
    _initialized = true;
    for (CategoryCollection* category : RegisteredCategories())
        AddAllPartsInCollection(category, loadAssetBundleCatalog);
    if (loadAssetBundleCatalog) {
        _partsDownloadComparer.LoadedAvatar = std::move(loadedAvatar);
        InitializeAssetBundles(std::move(onCompleted), std::move(onFailed));
        return;
    }
    _isReady = true;
    if (onCompleted) onCompleted();
}

// Walks a category and its sub-categories depth first. With the catalogue, it registers the
// categories but no parts, because those arrive later through AddAssetBundlePart.
void AvatarCollection::AddAllPartsInCollection(CategoryCollection* category, bool loadAssetBundleCatalog) {
    if (!category) return;
    _allCategories[category->Id()] = category;
    category->Initialize(true);
    if (!loadAssetBundleCatalog) {
        std::vector<IAvatarPart*> parts;
        for (const auto& [id, part] : category->Parts()) parts.push_back(part);
        for (IAvatarPart* part : parts) AddPart(part);
    }
    for (const auto& sub : category->OwnedSubCategories()) AddAllPartsInCollection(sub.get(), loadAssetBundleCatalog);
}

// Registers ids for the whole subtree and, unlike AddAllPartsInCollection, neither initialises the
// collections nor adds their parts.
void AvatarCollection::AddCategoryCollection(CategoryCollection* category) {
    if (!category) return;
    _allCategories[category->Id()] = category;
    for (const auto& sub : category->OwnedSubCategories()) AddCategoryCollection(sub.get());
}

// Registers a part with the presets and sub-part it contains, recursively. The first object to
// claim an id keeps it: a second visit to the same object is ignored, which also stops the
// recursion, and a different object under that id is logged and left out along with its own
// contents.
void AvatarCollection::AddPart(IAvatarPart* part) {
    if (!part) return;
    const std::string id = part->Id();
    if (auto it = _allParts.find(id); it != _allParts.end()) {
        if (it->second != part)
            engine::Debug::LogError("Tried to use the same Id for different objects: [" + id + "] " + part->Name());
        return;
    }
    _allParts[id] = part;
    _partOrder.push_back(id);
    if (auto* list = dynamic_cast<IAvatarPartPresets*>(part)) {
        if (auto* typed = dynamic_cast<AvatarPart*>(part)) (void)typed;
        for (int i = 0; i < list->Count(); ++i) {
            // Reading a preset here means selecting it. The old index is put back before AddPart
            // recurses, so registration leaves the selection unchanged: with index 2 selected,
            // each pass goes to i and returns to 2.
            const int saved = list->CurrentPresetIndex();
            list->SetCurrentPresetIndex(i);
            IAvatarPart* preset = list->CurrentPreset();
            list->SetCurrentPresetIndex(saved);
            AddPart(preset);
        }
    } else if (auto* range = dynamic_cast<IAvatarPartRange*>(part)) {
        AddPart(range->MinPreset());
        AddPart(range->MaxPreset());
        AddPart(range->ValuePreset());
    }
    IAvatarPart* sub = part->SubPart();
    if (sub && sub != part) AddPart(sub);
}

// Takes shared ownership of a catalogue part and registers it. Here a repeated id replaces the
// earlier pointer, the opposite of AddPart, while keeping its place in _partOrder. A null part is
// ignored, so callers may pass a failed load straight in.
void AvatarCollection::AddAssetBundlePart(const std::shared_ptr<AvatarPart>& part) {
    if (!part) return;
    const std::string id = part->Id();
    if (_allParts.find(id) == _allParts.end()) _partOrder.push_back(id);
    _allParts[id] = part.get();
    _heldParts.push_back(part);
    // Records carry their presets and sub-part inline, so they are registered with the part
    // (a separate catalogue entry of the same id keeps its own registration).
    IAvatarPart* sub = part->SubPart();
    if (sub && sub != part.get() && _allParts.find(sub->Id()) == _allParts.end()) AddPart(sub);
    if (ICategoryCollection* category = SlotToCategory(part->CategorySlot())) category->Parts().Set(id, part.get());
}

ICategoryCollection* AvatarCollection::GetCategory(const std::string& id) const {
    if (auto it = _allCategories.find(id); it != _allCategories.end()) return it->second;
    engine::Debug::LogError("Avatar Category id not found: " + id);
    return nullptr;
}

IAvatarPart* AvatarCollection::GetPart(const std::string& id) const {
    if (id.empty() || !_initialized) return nullptr;
    auto it = _allParts.find(id);
    return it == _allParts.end() ? nullptr : it->second;
}

IAvatarPart* AvatarCollection::GetPartByName(const std::string& name) const {
    for (const std::string& id : _partOrder)
        if (IAvatarPart* part = GetPart(id); part && part->Name() == name) return part;
    return nullptr;
}

std::vector<IAvatarPart*> AvatarCollection::AllParts() const {
    std::vector<IAvatarPart*> parts;
    for (const std::string& id : _partOrder)
        if (auto it = _allParts.find(id); it != _allParts.end()) parts.push_back(it->second);
    return parts;
}

// A category without sub-categories stands for its slots itself and is returned whatever the slot.
// One with sub-categories must have a match, otherwise the result is null.
ICategoryCollection* AvatarCollection::SlotToSubCategory(ICategoryCollection* category, Slot::AsEnum slot) {
    if (!category) return nullptr;
    const auto subs = category->SubCategories();
    if (subs.empty()) return category;
    for (ICategoryCollection* sub : subs)
        if (sub->PrimarySlot() == slot) return sub;
    return nullptr;
}

// Several slots share one top-level category, and SlotToSubCategory then picks the branch.
// EyeShape, for instance, leads to Eyes and from there to the sub-category whose primary slot is
// EyeShape. A collection that was not set gives null, as does an unlisted slot.
ICategoryCollection* AvatarCollection::SlotToCategory(Slot::AsEnum slot) const {
    CategoryCollection* category = nullptr;
    switch (slot) {
        case Slot::Accessory: category = Accessories.get(); break;
        case Slot::Body:
        case Slot::BodyArt:
        case Slot::BodyShape: category = Body.get(); break;
        case Slot::Bottom: category = Bottom.get(); break;
        case Slot::Eyebrows: category = Eyebrows.get(); break;
        case Slot::Eyes:
        case Slot::Eyewear:
        case Slot::EyeShape: category = Eyes.get(); break;
        case Slot::Hair: category = Hair.get(); break;
        case Slot::Shoes: category = Shoes.get(); break;
        case Slot::Top: category = Top.get(); break;
        case Slot::Animation: category = Animations.get(); break;
        case Slot::Background: category = Backgrounds.get(); break;
        case Slot::Costume: category = Costume.get(); break;
        case Slot::StickerFullShot: category = StickersFullShot.get(); break;
        case Slot::StickerHalfShot: category = StickersHalfShot.get(); break;
        case Slot::FacialHair:
        case Slot::FacialJewelry: category = Face.get(); break;
        case Slot::Outfit: category = Outfit.get(); break;
        default: return nullptr;
    }
    return SlotToSubCategory(category, slot);
}

ICategoryCollection* AvatarCollection::GetPartCategory(const IAvatarPart* part) const {
    if (!part) return nullptr;
    const auto primary = part->PrimarySlot();
    return primary ? SlotToCategory(primary->Slot()) : nullptr;
}

void AvatarCollection::ReleaseHeld() {
    for (auto& handle : _heldHandles)
        if (handle.IsValid()) handle.Release();
    _heldHandles.clear();
    if (_payloadLoad)
        for (auto& handle : _payloadLoad->pending)
            if (handle.IsValid()) handle.Release();
}

// The order matters. Raising the generation first turns late callbacks away; parts are cleaned
// while _heldParts still owns them, since _allParts has only raw pointers; handles and owners go
// after that, and the category collections last.
void AvatarCollection::Cleanup() {
    ++_generation;
    EndCatalogServiceHandlers();
    if (_catalogLoad)
        for (auto& [loader, key] : _catalogLoad->loaderKeys)
            if (selector::AssetBundleLoader* l = loader.Get()) engine::Destroy(l);
    _catalogLoad.reset();
    _loaders.clear();
    _partsWithAssetBundleAssets.clear();
    _wornPartsToLoad = 0;
    for (const std::string& id : _partOrder)
        if (auto it = _allParts.find(id); it != _allParts.end() && it->second) it->second->Cleanup();
    _allParts.clear();
    _partOrder.clear();
    ReleaseHeld();
    _payloadLoad.reset();
    _heldParts.clear();
    for (CategoryCollection* category : RegisteredCategories()) category->Cleanup();
}

// --- catalogue load -------------------------------------------------------------------------

void AvatarCollection::InitializeAssetBundles(Callback onCompleted, FailureCallback onFailed) {
    core::AssetBundleService* service = core::AssetBundleService::InstanceLazy();
    if (!service) {
        engine::Debug::LogError("AssetBundleService not found!");
        if (onFailed) onFailed("AssetBundleService not found!");
        return;
    }
    // The catalogue takes the service like a game's content load: a running offline download
    // gives way first.
    core::IAppController* app = backend::BackendServices::GetAppController();
    selector::OfflineAssetsManager* offline = app ? app->GetOfflineAssetsManager() : nullptr;
    if (offline && offline->IsAnyGameDownloading()) offline->CancelAllDownloads();

    auto load = std::make_unique<CatalogLoad>();
    load->generation = _generation;
    load->onCompleted = std::move(onCompleted);
    load->onFailed = std::move(onFailed);
    const uint64_t generation = _generation;
    std::weak_ptr<bool> alive = _alive;
    // True while this object lives and this very load is still in place. The alive test comes
    // first so that a destroyed collection is not read.
    auto current = [this, alive, generation] {
        return !alive.expired() && _catalogLoad && _catalogLoad->generation == generation;
    };
    auto fail = [this, current](const std::string& text) {
        if (!current()) return;
        engine::Debug::LogError(text);
        // The callback is moved out before the load that holds it is destroyed, and runs last
        // because it may start a new load.
        FailureCallback onFailedCb = std::move(_catalogLoad->onFailed);
        EndCatalogServiceHandlers();
        _catalogLoad.reset();
        if (onFailedCb) onFailedCb(text);
    };
    load->dependenciesDone = [this, current, generation] {
        if (current()) LoadCatalog(generation);
    };
    load->catalogProgress = [this, current](float p) {
        // The catalogue takes the first 5% of the bar and the bundles the other 95%: p = 0.5
        // reports 0.025 here and 0.525 in the handler below.
        if (current() && OnAssetBundleProgress) OnAssetBundleProgress(p * 0.05f);
    };
    load->dependenciesProgress = [this, current](float p) {
        if (current() && OnAssetBundleProgress) OnAssetBundleProgress(0.05f + p * 0.95f);
    };
    load->catalogError = [fail](std::exception_ptr error) { fail(ErrorText(error) + "\n"); };
    load->dependenciesError = [fail](std::exception_ptr error) {
        fail("AvatarCollection: the catalogue's bundles could not be downloaded: " + ErrorText(error));
    };
    service->OnLoadDependenciesSuccess += load->dependenciesDone;
    service->OnLoadCatalogProgress += load->catalogProgress;
    service->OnLoadDependenciesProgress += load->dependenciesProgress;
    service->OnLoadCatalogError += load->catalogError;
    service->OnLoadDependenciesError += load->dependenciesError;
    load->serviceHandlers = true;
    // Stored before the service is called, because a handler that fires inside LoadCatalog needs
    // _catalogLoad to pass its current() test.
    _catalogLoad = std::move(load);
    service->LoadCatalog(CatalogLabel, true);
}

void AvatarCollection::EndCatalogServiceHandlers() {
    if (!_catalogLoad || !_catalogLoad->serviceHandlers) return;
    _catalogLoad->serviceHandlers = false;
    core::AssetBundleService* service = core::AssetBundleService::Instance();
    if (!service) return;
    service->OnLoadDependenciesSuccess -= _catalogLoad->dependenciesDone;
    service->OnLoadCatalogProgress -= _catalogLoad->catalogProgress;
    service->OnLoadDependenciesProgress -= _catalogLoad->dependenciesProgress;
    service->OnLoadCatalogError -= _catalogLoad->catalogError;
    service->OnLoadDependenciesError -= _catalogLoad->dependenciesError;
}

// Starts one loader for each catalogue location that holds an AvatarPart and counts the others as
// handled. Loaders report back through OnLocationLoaded or OnLocationFailed, possibly while the
// loop still runs.
void AvatarCollection::LoadCatalog(uint64_t generation) {
    EndCatalogServiceHandlers();
    core::AssetBundleService* service = core::AssetBundleService::Instance();
    if (!service || !_catalogLoad) return;
    CatalogLoad& load = *_catalogLoad;
    load.locations = service->GetCatalog();
    load.handled = 0;
    load.walking = true;
    _loaders.clear();
    std::weak_ptr<bool> alive = _alive;
    const auto& types = engine::content::AssetTypes();
    // A local copy, because a callback inside the loop can replace _catalogLoad and destroy the
    // list being walked. The generation test at the top of each pass catches that.
    const std::vector<engine::content::ResourceLocation> locations = load.locations;
    for (const auto& location : locations) {
        if (!_catalogLoad || _catalogLoad->generation != generation) return;
        if (!types.IsA(location.ResourceType(), typeid(AvatarPart))) {
            ++_catalogLoad->handled;
            continue;
        }
        auto* loader = service->GetSceneObject()->AddComponent<selector::AssetBundleLoader>();
        _loaders.emplace_back(loader);
        _catalogLoad->loaderKeys.emplace_back(loader, location.PrimaryKey());
        loader->OnLoadComplete += [this, alive, generation](selector::AssetBundleLoader* l) {
            if (!alive.expired()) OnLocationLoaded(generation, l);
        };
        loader->OnError += [this, alive, generation](selector::AssetBundleLoader* l) {
            if (!alive.expired()) OnLocationFailed(generation, l);
        };
        loader->LoadResourceLoc<AvatarPart>(location);
    }
    if (!_catalogLoad || _catalogLoad->generation != generation) return;
    // From here on the last callback may complete the load. The check below covers the cases where
    // the loaders have all reported already, or the catalogue held no parts.
    _catalogLoad->walking = false;
    CheckCatalogComplete(generation);
}

void AvatarCollection::OnLocationLoaded(uint64_t generation, selector::AssetBundleLoader* loader) {
    std::shared_ptr<AvatarPart> part = loader ? loader->LoadedResourceAs<AvatarPart>() : nullptr;
    if (!_catalogLoad || _catalogLoad->generation != generation) {
        // A completion of a load that was replaced: only its own handle goes.
        if (part && part->Loader().IsValid()) part->Loader().Release();
        return;
    }
    AddAssetBundlePart(part);
    const bool worn = IsWorn(_partsDownloadComparer.LoadedAvatar.get(), part.get());
    // A worn part is queued even without assets of its own. The search keeps a part from being
    // queued twice, which would also raise the worn count twice.
    if (part && (worn || part->HasAssetBundleAssets()) &&
        std::find(_partsWithAssetBundleAssets.begin(), _partsWithAssetBundleAssets.end(), part.get()) ==
            _partsWithAssetBundleAssets.end()) {
        _partsWithAssetBundleAssets.push_back(part.get());
        if (worn) ++_wornPartsToLoad;
    }
    _loaders.erase(std::remove_if(_loaders.begin(), _loaders.end(),
                                  [loader](const auto& l) { return !l || l.Get() == loader; }),
                   _loaders.end());
    ++_catalogLoad->handled;
    CheckCatalogComplete(generation);
}

void AvatarCollection::OnLocationFailed(uint64_t generation, selector::AssetBundleLoader* loader) {
    if (!_catalogLoad || _catalogLoad->generation != generation) return;
    std::string key;
    for (const auto& [l, k] : _catalogLoad->loaderKeys)
        if (l.Get() == loader) key = k;
    engine::Debug::LogError("Failed to load: " + key);
    _loaders.erase(std::remove_if(_loaders.begin(), _loaders.end(),
                                  [loader](const auto& l) { return !l || l.Get() == loader; }),
                   _loaders.end());
    if (loader) engine::Destroy(loader);
    ++_catalogLoad->handled;
    CheckCatalogComplete(generation);
}

// Completes the load once, when the loop is over and each location is handled. With 40 locations,
// 10 of them of other types, it takes 30 loader reports. Without worn parts the caller is told at
// once and downloads go on behind; otherwise completion waits for the worn ones.
void AvatarCollection::CheckCatalogComplete(uint64_t generation) {
    if (!_catalogLoad || _catalogLoad->generation != generation) return;
    CatalogLoad& load = *_catalogLoad;
    if (load.walking || load.complete || load.handled < load.locations.size()) return;
    load.complete = true;
    Callback onCompleted = std::move(load.onCompleted);
    load.onCompleted = {};
    const bool wornWait = _wornPartsToLoad > 0;
    if (!wornWait) LoadingCatalogDone(onCompleted);
    // The completion callback may have called Cleanup or started another load; then the queue is
    // no longer this load's to run, and the reference above may be dangling.
    if (_generation != generation) return;
    // New parts were appended since the last sort, and with an unchanged category the sort would
    // otherwise be skipped.
    _isDownloadQueueSorted = false;
    SortPartsWithAssetBundleAssets();
    // With worn parts waiting, the completion runs once their assets are in. OnAssetBundlesLoaded
    // belongs to the completion without worn parts only, but the catalogue is ready either way.
    LoadAssetBundleAssetsForPartsAsync(wornWait ? Callback([this, onCompleted] {
                                           _isReady = true;
                                           if (onCompleted) onCompleted();
                                       })
                                                : Callback{},
                                       {});
}

void AvatarCollection::LoadingCatalogDone(Callback onCompleted) {
    if (OnAssetBundlesLoaded) OnAssetBundlesLoaded();
    _isReady = true;
    if (onCompleted) onCompleted();
}

// --- download queue -------------------------------------------------------------------------

void AvatarCollection::SortPartsWithAssetBundleAssets() {
    // Sorting is skipped while neither the category nor the flag has changed, since this runs
    // after each finished download.
    if (_downloadsPrioritizeCategory == ActiveCategory && _isDownloadQueueSorted) return;
    _downloadsPrioritizeCategory = ActiveCategory;
    _partsDownloadComparer.PrioritizedCategory = ActiveCategory;
    std::stable_sort(_partsWithAssetBundleAssets.begin(), _partsWithAssetBundleAssets.end(),
                     [this](const IAvatarPart* a, const IAvatarPart* b) {
                         return _partsDownloadComparer.Compare(a, b) < 0;
                     });
    _isDownloadQueueSorted = true;
}

// Only marks the order as stale. The running download must stay at the front, because its finish
// step erases the front entry, so the new order waits for the next sort.
void AvatarCollection::PrioritizeDownloadsOf(std::shared_ptr<const backend::PayloadAvatar> outfit) {
    _partsDownloadComparer.LoadedAvatar = std::move(outfit);
    _isDownloadQueueSorted = false;
}

// Negative puts x first. Worn parts lead, then the prioritised base category, then the parts' own
// order. If hair is prioritised and a shoe is worn, the queue runs: worn shoe, hair, the rest.
// When both share a base category or neither is prioritised, CompareTo decides.
int AvatarCollection::DownloadComparer::Compare(const IAvatarPart* x, const IAvatarPart* y) const {
    if (LoadedAvatar) {
        const bool xw = LoadedAvatar->IsWearing(x->Id());
        const bool yw = LoadedAvatar->IsWearing(y->Id());
        if (xw != yw) return xw ? -1 : 1;
    }
    const auto xb = Slot::ToBaseCategory(x->CategorySlot());
    const auto yb = Slot::ToBaseCategory(y->CategorySlot());
    if (xb != yb) {
        if (xb == PrioritizedCategory) return -1;
        if (yb == PrioritizedCategory) return 1;
    }
    return x->CompareTo(*y);
}

// The running download is left to end; its finish step then empties the queue. With an empty queue
// no finish step would clear the flag, and it could cut a later queue short.
void AvatarCollection::AbortRemoteAssetsDownload() {
    if (!_partsWithAssetBundleAssets.empty()) _isAbortingAssetsDownload = true;
}

// Downloads the queue one part at a time. onWornReady runs once when the worn count falls below
// one, onFinal when the loop finds the queue empty. A failed part counts as finished, so it does
// not block those behind it.
void AvatarCollection::LoadAssetBundleAssetsForPartsAsync(Callback onWornReady, Callback onFinal) {
    const uint64_t generation = _generation;
    std::weak_ptr<bool> alive = _alive;
    // Downloads that end inside their starting call are taken by this loop, not by recursion.
    while (true) {
        if (_partsWithAssetBundleAssets.empty()) {
            if (onFinal) onFinal();
            return;
        }
        IAvatarPart* head = _partsWithAssetBundleAssets.front();
        auto state = std::make_shared<int>(0);  // 0 inside, 1 ended inside, 2 returned
        // Serves success and failure alike. In state 0 the starting call has not returned, so it
        // only records the end and leaves the rest to the loop; in state 2 the loop is gone and
        // this call must carry the queue on.
        auto finished = [this, alive, generation, state, onWornReady, onFinal]() {
            if (alive.expired() || _generation != generation) return;
            if (*state == 0) {
                *state = 1;
                return;
            }
            *state = 1;
            OnPartDownloadFinished(generation, onWornReady, onFinal);
        };
        head->LoadAssetBundles(finished, [finished](std::exception_ptr) { finished(); });
        if (*state != 1) {
            *state = 2;
            return;
        }
        if (_generation != generation) return;
        // The download ended inside the call: the finish step, then the next head.
        if (!FinishHeadDownload(generation, onWornReady)) return;
    }
}

void AvatarCollection::OnPartDownloadFinished(uint64_t generation, Callback onWornReady, Callback onFinal) {
    if (FinishHeadDownload(generation, onWornReady)) LoadAssetBundleAssetsForPartsAsync(onWornReady, onFinal);
}

bool AvatarCollection::FinishHeadDownload(uint64_t generation, Callback& onWornReady) {
    if (_partsWithAssetBundleAssets.empty()) return false;
    if (_isAbortingAssetsDownload) {
        _partsWithAssetBundleAssets.clear();
        _wornPartsToLoad = 0;
        _isAbortingAssetsDownload = false;
        return false;
    }
    // The count drops for worn and other parts alike, which relies on worn parts being sorted to
    // the front. With 2 worn ones leading a queue of 5, onWornReady runs after the second
    // download.
    --_wornPartsToLoad;
    _partsWithAssetBundleAssets.erase(_partsWithAssetBundleAssets.begin());
    SortPartsWithAssetBundleAssets();
    if (_wornPartsToLoad < 1 && onWornReady) {
        // Moved out and cleared before the call, so that the callback runs once even if it leads
        // back into the queue. It may also start a new load, hence the generation test after it.
        Callback ready = std::move(onWornReady);
        onWornReady = {};
        ready();
        if (_generation != generation) return false;
    }
    return true;
}

// --- one avatar by id -----------------------------------------------------------------------

bool AvatarCollection::AssetBundleResourceExists(const std::string& key) {
    return !key.empty() && engine::content::Content().Exists(key);
}

// Loads one avatar without the catalogue walk. Eleven items are resolved to a part id or a
// fallback, loaded side by side, sorted into equip order and handed to OnPlayerAvatarLoaded once
// their assets are in. A null payload, like a missing item, leads to the fallback parts.
void AvatarCollection::LoadAvatarFromPayload(std::shared_ptr<const backend::PayloadAvatar> payload) {
    if (!core::AssetBundleService::Instance()) {
        engine::Debug::LogError("AssetBundleService not found!");
        return;
    }
    RegisterAvatarPartRecords();
    // A copy: fallback ids never reach the caller's record, the offline store or a sync upload.
    backend::PayloadAvatar avatar;
    if (!payload) {
        engine::Debug::LogWarning("PayloadAvatar is null. Using fallback avatar.");
        for (auto* item : {&avatar.Accessories, &avatar.Bottom, &avatar.Eyebrows, &avatar.Eyes, &avatar.Eyewear,
                           &avatar.Hair, &avatar.Face, &avatar.Shoes, &avatar.Top, &avatar.Body, &avatar.BodyArt})
            item->emplace();
    } else {
        avatar = *payload;
    }
    ++_generation;
    if (_payloadLoad)
        for (auto& handle : _payloadLoad->pending)
            if (handle.IsValid()) handle.Release();
    _payloadLoad = std::make_unique<PayloadLoad>();
    _payloadLoad->generation = _generation;
    _partsWithAssetBundleAssets.clear();
    _wornPartsToLoad = 0;
    _isAbortingAssetsDownload = false;

    ICategoryCollection* eyes = Eyes.get();
    ICategoryCollection* body = Body.get();
    // Points at the optionals inside the local copy, so these pairs must not be used after this
    // function returns; LoadAssetBundlePartAsync therefore gets its item by value.
    const std::pair<const std::optional<backend::PayloadAvatarItem>*, std::string> items[] = {
        {&avatar.Accessories, FallbackIdOf(Accessories.get(), "accessories")},
        {&avatar.Bottom, FallbackIdOf(Bottom.get(), "bottoms")},
        {&avatar.Eyebrows, FallbackIdOf(Eyebrows.get(), "eyebrows")},
        {&avatar.Eyes, FallbackIdOf(SlotToSubCategory(eyes, Slot::EyeShape), "eye-shape")},
        {&avatar.Eyewear, FallbackIdOf(SlotToSubCategory(eyes, Slot::Eyewear), "eyewear")},
        {&avatar.Hair, FallbackIdOf(Hair.get(), "hair")},
        {&avatar.Face, FallbackIdOf(Face.get(), "face")},
        {&avatar.Shoes, FallbackIdOf(Shoes.get(), "shoes")},
        {&avatar.Top, FallbackIdOf(Top.get(), "tops")},
        {&avatar.Body, FallbackIdOf(SlotToSubCategory(body, Slot::BodyShape), "body-shape")},
        {&avatar.BodyArt, FallbackIdOf(SlotToSubCategory(body, Slot::BodyArt), "body-art")},
    };
    const uint64_t generation = _generation;
    // Set to the full eleven before the first load starts: an item that ends inside its own call
    // would otherwise bring the count to zero too soon.
    _payloadLoad->itemsToEnd = static_cast<int>(std::size(items));
    for (size_t i = 0; i < std::size(items); ++i) {
        if (!_payloadLoad || _payloadLoad->generation != generation) return;
        backend::PayloadAvatarItem item;
        if (*items[i].first)
            item = **items[i].first;
        else
            item.Id = items[i].second;
        LoadAssetBundlePartAsync(generation, i, std::move(item), items[i].second);
    }
}

// Starts the load of one item. A missing id, or one the content does not know, is replaced by the
// fallback before loading, which saves a load bound to fail.
void AvatarCollection::LoadAssetBundlePartAsync(uint64_t generation, size_t slotIndex, backend::PayloadAvatarItem item,
                                                std::string fallbackId) {
    if (!item.Id) item.Id = fallbackId;
    if (!AssetBundleResourceExists(*item.Id)) {
        engine::Debug::LogWarning("Cannot find part with id [" + *item.Id +
                                  "]. Attempting to load fallback instead: [" + fallbackId + "]");
        item.Id = fallbackId;
    }
    auto handle = engine::content::Content().LoadAsset<AvatarPart>(*item.Id);
    engine::content::AsyncOperationHandle<> untyped = handle;
    // Listed before the handler is attached, because a handler that runs at once removes the
    // handle from this list.
    _payloadLoad->pending.push_back(untyped);
    std::weak_ptr<bool> alive = _alive;
    // The handler takes the handle it is handed: one captured would keep its own operation alive.
    handle.Completed() += [this, alive, generation, slotIndex, item,
                           fallbackId](engine::content::AsyncOperationHandle<std::shared_ptr<AvatarPart>> done) {
        engine::content::AsyncOperationHandle<> untyped = done;
        if (alive.expired()) {
            untyped.Release();
            return;
        }
        OnPayloadPartLoaded(generation, slotIndex, item, fallbackId, untyped);
    };
}

// Takes the result of one item. A failed part is retried once with the fallback, and the item ends
// only after that; if the failed id already was the fallback, it ends without a part. A loaded
// part is kept, queued if it has assets, registered unless its id is taken, and given the
// payload's sub-part choice.
void AvatarCollection::OnPayloadPartLoaded(uint64_t generation, size_t slotIndex,
                                           const backend::PayloadAvatarItem& loadedItem, const std::string& fallbackId,
                                           engine::content::AsyncOperationHandle<> handle) {
    if (!_payloadLoad || _payloadLoad->generation != generation) {
        // Dropped: only this load's own handle goes.
        if (handle.IsValid()) handle.Release();
        return;
    }
    auto& pending = _payloadLoad->pending;
    pending.erase(std::remove(pending.begin(), pending.end(), handle), pending.end());
    backend::PayloadAvatarItem item = loadedItem;
    const std::string id = item.Id.value_or("");
    std::shared_ptr<AvatarPart> part;
    if (handle.Status() == engine::content::AsyncOperationStatus::Succeeded)
        part = handle.Convert<std::shared_ptr<AvatarPart>>().Result();
    if (!part) {
        const std::exception_ptr error = handle.OperationException();
        if (handle.IsValid()) handle.Release();
        if (fallbackId.empty() || fallbackId == id) {
            engine::Debug::LogError("Failed to load fallback part with id [" + fallbackId + "]");
            if (error) {
                engine::Debug::LogError(ErrorText(error));
                engine::Debug::LogError("");
            }
            PayloadItemEnded(generation);
            return;
        }
        engine::Debug::LogWarning("Failed to load part with id [" + id + "]. Attempting to load fallback instead: [" +
                                  fallbackId + "]");
        item.Id = fallbackId;
        // The retry uses the fallback as its id, so a second failure meets the equality test above
        // and cannot loop.
        LoadAssetBundlePartAsync(generation, slotIndex, item, fallbackId);
        return;
    }
    _heldHandles.push_back(handle);
    _heldParts.push_back(part);
    if (part->HasAssetBundleAssets()) {
        _partsWithAssetBundleAssets.push_back(part.get());
        // Counted as worn without a test, since this load brings in nothing but the avatar's own
        // parts; the ready callback thus waits for the whole queue.
        ++_wornPartsToLoad;
    }
    bool registeredHere = false;
    if (_allParts.find(part->Id()) == _allParts.end()) {
        _allParts[part->Id()] = part.get();
        _partOrder.push_back(part->Id());
        registeredHere = true;
    }
    _payloadLoad->result.push_back(part.get());
    IAvatarPart* sub = part->SubPart();
    if (sub && sub->Id() != part->Id()) {
        if (registeredHere && _allParts.find(sub->Id()) == _allParts.end()) AddPart(sub);
        const std::string subId = item.SubId.value_or("");
        // An empty SubId means the choice is a plain number, which only a range can take. With an
        // id, a range still takes Value, while a preset list selects the id.
        if (subId.empty()) {
            if (auto* range = dynamic_cast<IAvatarPartRange*>(sub))
                range->SetNormalizedValue(item.Value);
            else
                engine::Debug::LogWarning("Payload for SubPart of " + part->Name() +
                                          " was empty, but its own SubPart is not a range: " + sub->Name());
        } else if (auto* range = dynamic_cast<IAvatarPartRange*>(sub)) {
            range->SetNormalizedValue(item.Value);
        } else if (auto* list = dynamic_cast<IAvatarPartPresets*>(sub)) {
            list->SetCurrentPresetId(subId);
        }
    }
    PayloadItemEnded(generation);
}

// Called once per item; the eleventh call moves on. Items can finish in a different order than
// they started, so the result is sorted before use.
void AvatarCollection::PayloadItemEnded(uint64_t generation) {
    if (!_payloadLoad || _payloadLoad->generation != generation) return;
    if (--_payloadLoad->itemsToEnd > 0) return;
    auto& result = _payloadLoad->result;
    std::stable_sort(result.begin(), result.end(), [](const AvatarPart* a, const AvatarPart* b) {
        return AvatarPart::EquipSorter.Compare(a, b) < 0;
    });
    if (!_partsWithAssetBundleAssets.empty())
        LoadAssetBundleAssetsForPartsAsync([this, generation] { LoadAvatarFromPayloadDone(generation); }, {});
    else
        LoadAvatarFromPayloadDone(generation);
}

void AvatarCollection::LoadAvatarFromPayloadDone(uint64_t generation) {
    if (!_payloadLoad || _payloadLoad->generation != generation) return;
    // A copy, because a listener may start another load and so destroy the list it is reading.
    const std::vector<AvatarPart*> parts = _payloadLoad->result;
    if (OnPlayerAvatarLoaded) OnPlayerAvatarLoaded(parts);
}

}  // namespace avatar
