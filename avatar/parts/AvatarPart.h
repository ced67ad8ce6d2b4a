#pragma once
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "avatar/parts/AvatarPartSlot.h"
#include "backend/payloads/IAvatarPart.h"
#include "engine/content/AsyncOperationHandle.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/json/JsonField.h"
#include "selector/content/ILoadedAssetBundle.h"

namespace engine {
class Texture2D;
}  // namespace engine

namespace avatar {

using PartCallback = engine::Handler<void()>;
using PartErrorCallback = engine::Handler<void(std::exception_ptr)>;
using SlotSet = std::set<AvatarPartSlot>;

// One avatar part or preset as the catalogue, the wardrobe, the selectors and the payload code
// handle it.
class IAvatarPart : public virtual backend::IAvatarPart {
public:
    std::string Id() const override = 0;
    virtual bool HasAssetBundleAssets() const = 0;
    virtual bool IsAssetBundlesLoaded() const = 0;
    // The last download of the part's assets (or of a sub-part's) failed; it will not load
    // without a new request.
    virtual bool IsAssetBundlesFailed() const { return false; }
    virtual std::string AssetBundleName() const = 0;
    virtual void LoadAssetBundles(PartCallback onDone, PartErrorCallback onError) = 0;
    virtual void Cleanup() = 0;
    // "standard", "code_redemption", "challenge", "seasonal"; none for another number.
    virtual std::optional<std::string> LockState() const = 0;
    virtual std::string Name() const = 0;
    virtual void Equip() = 0;
    virtual void Unequip() = 0;
    virtual void Equip(engine::Transform* root) = 0;
    virtual void Unequip(engine::Transform* root) = 0;
    virtual void SetRoot(engine::Transform* root) = 0;
    virtual void SetParts(const std::vector<engine::Transform*>& parts) = 0;
    virtual void ToggleTransformsToHide(bool isVisible) = 0;
    virtual void ToggleTransformsToHide(engine::Transform* root, bool isVisible) = 0;
    virtual void Randomize() = 0;
    virtual const std::shared_ptr<engine::Texture2D>& Image() const = 0;
    virtual void SetImage(std::shared_ptr<engine::Texture2D> image) = 0;
    // The part itself, another part, or none.
    IAvatarPart* SubPart() const override = 0;
    // None when the authored list is missing.
    virtual const std::vector<AvatarPartSlot>* PhysicalSlots() const = 0;
    virtual const std::vector<AvatarPartSlot>* PhysicalSlotsToHide() const = 0;
    virtual const std::vector<AvatarPartSlot>* SlotsToUnequip() const = 0;
    virtual int FramesToWaitBetweenThumbnailShots() const = 0;
    virtual int32_t SortOrder() const = 0;
    // None for a part without logical slots.
    virtual std::optional<AvatarPartSlot> PrimarySlot() const = 0;
    virtual AvatarPartSlot::AsEnum CategorySlot() const = 0;
    virtual const std::vector<AvatarPartSlot>& LogicalSlots() const = 0;
    virtual bool IsNew() const = 0;
    virtual void SetIsNew(bool value) = 0;
    virtual SlotSet GetConflictsWith(const IAvatarPart& other) const = 0;
    // By sort order, then by name (byte order).
    virtual int CompareTo(const IAvatarPart& other) const = 0;
};

// A single preset (material, mesh, blend shape, animation, sticker, background).
class IAvatarPartPreset : public virtual IAvatarPart {};

// The base of every avatar part and preset: authored id, name, sort order, lock state, the four
// slot lists and an optional sub-part; bound to a rig at run time. Loaded from content as a JSON
// record (the sub-class's record type) and shared by the catalogue.
class AvatarPart : public virtual IAvatarPart, public selector::ILoadedAssetBundle<AvatarPart>,
                   public std::enable_shared_from_this<AvatarPart> {
public:
    struct LockStates {
        enum AsEnum : int32_t { Unlocked = 0, CodeRedemption = 1, Challenge = 2, Seasonal = 3 };
        static constexpr const char* UnlockedText = "standard";
        static constexpr const char* CodeRedemptionText = "code_redemption";
        static constexpr const char* ChallengeText = "challenge";
        static constexpr const char* SeasonalText = "seasonal";
        static std::optional<std::string> FromInt(int32_t value);
        // -1000 for CodeRedemption, the number for the others.
        static int32_t GetSortOrder(AsEnum state) { return state == CodeRedemption ? -1000 : state; }
    };

    // Orders the parts of an avatar before they are equipped: blend-shape presets last, parts
    // without physical slots first, then by category slot.
    struct EquipSortComparer {
        int Compare(const IAvatarPart* x, const IAvatarPart* y) const;
        bool operator()(const IAvatarPart* x, const IAvatarPart* y) const { return Compare(x, y) < 0; }
    };
    static const EquipSortComparer EquipSorter;

    AvatarPart() = default;

    // The asset's own name (the content file's), shown when the authored name is empty.
    void SetName(std::string assetName) { _assetName = std::move(assetName); }
    const std::string& AssetName() const { return _assetName; }

    const engine::content::AsyncOperationHandle<>& Loader() const { return _loader; }
    void SetLoader(engine::content::AsyncOperationHandle<> loader) { _loader = std::move(loader); }
    void OnLoaded(const engine::content::AsyncOperationHandle<std::shared_ptr<AvatarPart>>& operation) override;

    std::string Id() const override { return _id; }
    std::string Name() const override;
    std::string AssetBundleName() const override { return {}; }
    bool HasAssetBundleAssets() const override { return !AssetBundleName().empty(); }
    bool IsAssetBundlesLoaded() const override { return !HasAssetBundleAssets() || _isAssetBundlesLoaded; }
    bool IsAssetBundlesFailed() const override { return _isAssetBundlesFailed; }
    int FramesToWaitBetweenThumbnailShots() const override { return 0; }
    const std::shared_ptr<engine::Texture2D>& Image() const override { return _image; }
    void SetImage(std::shared_ptr<engine::Texture2D> image) override { _image = std::move(image); }
    IAvatarPart* SubPart() const override;

    void Equip() override {}
    void Unequip() override {}
    void Equip(engine::Transform*) override {}
    void Unequip(engine::Transform*) override {}
    void Randomize() override {}
    // Releases the handle the part was loaded through; the part counts as not loaded after it.
    void Cleanup() override;
    void SetRoot(engine::Transform* root) override;
    void LoadAssetBundles(PartCallback onDone, PartErrorCallback onError) override;

    std::optional<std::string> LockState() const final { return LockStates::FromInt(_lockState); }
    LockStates::AsEnum LockStateValue() const { return static_cast<LockStates::AsEnum>(_lockState); }
    const std::vector<AvatarPartSlot>* PhysicalSlots() const final;
    const std::vector<AvatarPartSlot>* PhysicalSlotsToHide() const final;
    const std::vector<AvatarPartSlot>* SlotsToUnequip() const final;
    const std::vector<AvatarPartSlot>& LogicalSlots() const final;
    std::optional<AvatarPartSlot> PrimarySlot() const final;
    AvatarPartSlot::AsEnum CategorySlot() const final;
    int32_t SortOrder() const final;
    bool IsNew() const final { return _isNew; }
    void SetIsNew(bool value) final { _isNew = value; }
    SlotSet GetConflictsWith(const IAvatarPart& other) const final;
    void ToggleTransformsToHide(bool isVisible) final;
    void ToggleTransformsToHide(engine::Transform* root, bool isVisible) final;
    int CompareTo(const IAvatarPart& other) const final;

    engine::Transform* Root() const;

    // Authoring, for content built in code (tests, tools).
    void SetId(std::string id) { _id = std::move(id); }
    void SetDisplayName(std::string name) { _name = std::move(name); }
    void SetSortOrderValue(int32_t order) { _sortOrder = order; }
    void SetLockState(int32_t state) { _lockState = state; }
    void SetSlots(std::vector<AvatarPartSlot::AsEnum> slots);
    void SetPhysicalSlots(std::optional<std::vector<AvatarPartSlot::AsEnum>> slots);
    void SetPhysicalSlotsToHide(std::optional<std::vector<AvatarPartSlot::AsEnum>> slots);
    void SetSlotsToUnequip(std::optional<std::vector<AvatarPartSlot::AsEnum>> slots);
    // A part whose sub-part is itself answers itself.
    void SetSubPart(std::shared_ptr<AvatarPart> subPart) { _subPart = std::move(subPart); _subPartIsSelf = false; }
    void SetSubPartSelf() { _subPart.reset(); _subPartIsSelf = true; }
    const std::shared_ptr<AvatarPart>& OwnedSubPart() const { return _subPart; }

    // The record's keys.
    static constexpr auto JsonFields() {
        using T = AvatarPart;
        return std::tuple{engine::json::Field("name", &T::_name), engine::json::Field("id", &T::_id),
                          engine::json::Field("sortOrder", &T::_sortOrder),
                          engine::json::Field("lockState", &T::_lockState),
                          engine::json::Field("physicalSlots", &T::_physicalSlots),
                          engine::json::Field("physicalSlotsToHide", &T::_physicalSlotsToHide),
                          engine::json::Field("slotsToUnequip", &T::_slotsToUnequip),
                          engine::json::Field("slots", &T::_slots),
                          engine::json::Field("subPart", &T::_subPart),
                          engine::json::Field("subPartIsSelf", &T::_subPartIsSelf),
                          engine::json::Field("newUntil", &T::_newUntil)};
    }

    // Called with the rig children found for PhysicalSlots, one entry per slot (null where the
    // rig lacks the child).
    void SetParts(const std::vector<engine::Transform*>& parts) override = 0;

protected:

    // The service's typed load of AssetBundleName: on success the part counts as loaded and the
    // asset goes to onLoaded; on failure the warnings, then onError. The continuation is dropped
    // when the part is gone. Defined in AvatarPartLoad.h.
    template <class T>
    void LoadAssetBundles(engine::Handler<void(const std::shared_ptr<T>&)> onLoaded, PartErrorCallback onError);
    static void LogLoadFailure(const std::string& assetBundleName, std::exception_ptr error);
    // The rig children at the physical slots' paths.
    std::vector<engine::Transform*> FindPhysicalChildren(engine::Transform* root) const;

    std::string _name;
    std::string _id;
    int32_t _sortOrder = 0;
    int32_t _lockState = LockStates::Unlocked;
    std::optional<std::vector<AvatarPartSlot::AsEnum>> _physicalSlots;
    std::optional<std::vector<AvatarPartSlot::AsEnum>> _physicalSlotsToHide;
    std::optional<std::vector<AvatarPartSlot::AsEnum>> _slotsToUnequip;
    std::optional<std::vector<AvatarPartSlot::AsEnum>> _slots;
    std::shared_ptr<AvatarPart> _subPart;
    bool _subPartIsSelf = false;
    std::string _newUntil = "2000/01/01";
    std::shared_ptr<engine::Texture2D> _image;

    engine::Ref<engine::Transform> _root;
    bool _isAssetBundlesLoaded = false;
    bool _isAssetBundlesFailed = false;
    bool _isNew = false;
    std::string _assetName;
    engine::content::AsyncOperationHandle<> _loader;

private:
    void ResetCaches();
    mutable std::optional<std::optional<std::vector<AvatarPartSlot>>> _physicalPartSlots;
    mutable std::optional<std::optional<std::vector<AvatarPartSlot>>> _physicalPartSlotsToHide;
    mutable std::optional<std::optional<std::vector<AvatarPartSlot>>> _partSlotsToUnequip;
    mutable std::optional<std::vector<AvatarPartSlot>> _partSlots;
};

}  // namespace avatar
