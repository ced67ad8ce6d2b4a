#pragma once
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "avatar/parts/AvatarPartCam.h"
#include "avatar/parts/AvatarPartSlot.h"
#include "avatar/parts/AvatarWardrobeCam.h"
#include "core/ComponentSetup.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/TextureFormat.h"

namespace engine {
class Texture2D;
}  // namespace engine
namespace backend {
struct PayloadAvatar;
}

namespace avatar {

class AvatarCollection;
class FullAvatarPreset;
class IAvatarPart;
class IAvatarPartRange;
class ICategoryCollection;

// The worn parts of a wardrobe, slot by slot, as full presets copy them. The wardrobe implements
// it; tests give their own.
class IWornParts {
public:
    virtual ~IWornParts() = default;
    // None for an empty slot or a slot the map lacks.
    virtual IAvatarPart* GetWornPart(AvatarPartSlot::AsEnum slot) const = 0;
    // Every slot with its part (or none), in the map's order.
    virtual std::vector<std::pair<AvatarPartSlot::AsEnum, IAvatarPart*>> WornParts() const = 0;
};

// The avatar scene's dresser: the part worn and the part worn last in every slot, the on-screen
// avatar the player sees and the offscreen one the thumbnail cameras photograph, the camera moves
// between the creator's points of view, snapshots, the profile photo, a random outfit and the
// worn outfit as a payload. Putting a part on runs the equip rules (`DoPartEquipped`).
//
// Snapshot textures have one owner. A batch requested with a callback hands its textures to the
// callback's receiver. Thumbnails raised through `OnSnapshotReady` and `OnShotsReady` belong to
// the one listener that takes them with `TakeSnapshotTexture` during the raise; the wardrobe
// destroys, after the raise, every one that nobody took.
class AvatarWardrobe : public core::ComponentSetup, public IWornParts {
public:
    using SlotMap = std::map<AvatarPartSlot::AsEnum, IAvatarPart*>;
    using PartEquippedEvent = engine::Delegate<void(IAvatarPart*)>;
    using SnapshotComplete = AvatarCaptureCam::SnapshotComplete;
    using SnapshotsComplete = AvatarCaptureCam::SnapshotsComplete;
    using ProfileImageCallback = engine::Delegate<void(const std::shared_ptr<engine::Texture2D>&)>;

    struct WardrobeCam {
        std::string Name;
        engine::Ref<AvatarWardrobeCam> Camera;
        // The side of its square render target.
        int Resolution = 512;
    };

    // --- set in the editor --------------------------------------------------------------------
    engine::Ref<engine::Camera> _liveCamera;
    engine::Ref<engine::Camera> _profilePhotoCamera;
    // Points of view, found by object name; entry 0 is the default.
    std::vector<engine::Ref<engine::Camera>> _avatarCameras;
    // Entry 0 is the default.
    std::vector<WardrobeCam> _thumbnailCameras;
    engine::Ref<AvatarPartCam> _partCamera;
    engine::Ref<engine::Transform> _transOffScreenAvatar;
    // Its transform is the on-screen root.
    engine::Ref<engine::Animator> _animatorOnScreenAvatar;
    // Blend-shape weights 0 and 1 drive animator layers 1 and 2.
    engine::Ref<engine::SkinnedMeshRenderer> _avatarAnimWeightsSource;
    std::vector<AvatarPartSlot::AsEnum> _visibleSlots;
    std::vector<AvatarPartSlot::AsEnum> _hiddenSlots;

    // --- run time -------------------------------------------------------------------------
    // Raised for each thumbnail of RefreshSnapshots.
    SnapshotComplete OnSnapshotReady;
    // Raised when a batch of shots is finished.
    SnapshotsComplete OnShotsReady;
    // True while the creator puts on a saved avatar part by part.
    bool IsLoadingAvatar = false;

    // The wardrobe set up last, or none (cleared at its clean-up, and when it is destroyed).
    static AvatarWardrobe* Instance();
    // Raised after the wardrobe processed a part that was put on. Per engine.
    static PartEquippedEvent& OnPartEquipped();
    // The wardrobe's own subscription, raised before OnPartEquipped.
    static PartEquippedEvent& _onPartEquippedInternal();
    // Parts call it after they put themselves on the avatar.
    static void PartEquipped(IAvatarPart* part);

    void Setup() override;
    void Cleanup() override;

    // The catalogue; set by the avatar scene.
    AvatarCollection* GetAvatarCollection() const { return _avatarCollection.get(); }
    void SetAvatarCollection(std::shared_ptr<AvatarCollection> catalogue) { _avatarCollection = std::move(catalogue); }

    // --- slots ------------------------------------------------------------------------------
    // Every standard slot 0..21 and expansion slot 999..1020 has a key from Setup on.
    SlotMap& WornPartsMap() { return _wornParts; }
    const SlotMap& WornPartsMap() const { return _wornParts; }
    SlotMap& LastWornParts() { return _lastWornParts; }
    const SlotMap& LastWornParts() const { return _lastWornParts; }
    // A slot without a key reads as none.
    IAvatarPart* GetWornPart(AvatarPartSlot::AsEnum slot) const override;
    IAvatarPart* GetLastWornPart(AvatarPartSlot::AsEnum slot) const;
    std::vector<std::pair<AvatarPartSlot::AsEnum, IAvatarPart*>> WornParts() const override;
    const std::set<std::string>& SeenParts() const { return _seenParts; }

    // The top-level category of a slot, its fallback part and its random part; none for a slot
    // without a category or without a catalogue.
    ICategoryCollection* GetCategory(AvatarPartSlot::AsEnum slot) const;
    IAvatarPart* GetFallbackPartFromCategory(AvatarPartSlot::AsEnum slot) const;
    IAvatarPart* GetRandomAvatarPartFromCategory(AvatarPartSlot::AsEnum slot) const;

    // --- the equip rules ------------------------------------------------------------------
    // Keeps the slot maps true to what the on-screen avatar wears after `part` was put on.
    void DoPartEquipped(IAvatarPart* part);
    void UnequipSlots(IAvatarPart* part, engine::Transform* root, bool removeWornParts);
    void OverridePart(AvatarPartSlot::AsEnum slot);
    // Takes every part off the slots it no longer fully holds.
    void VerifyNoEmptyWornSlots();

    // --- avatars and cameras --------------------------------------------------------------
    engine::Transform* RootOnScreenAvatar() const;
    engine::Transform* RootOffScreenAvatar() const { return _transOffScreenAvatar.Get(); }
    // Dresses the offscreen avatar like the on-screen one.
    void RefreshOffscreenAvatar();
    void EquipWornPartToOffscreen(AvatarPartSlot::AsEnum slot);
    virtual void SetAvatarTransformsVisibility(engine::Transform* root);
    virtual void ForceNoMeshOnBottom(engine::Transform* root);
    void RefreshAnimatorLayerWeights();
    void ApplyBlendweightToAnimation(int index);
    void OverrideFarClipDistance(float distance);
    void ResetFarClipDistance();
    // Entry 0, with an error, for a name no camera has; none (with an error) without cameras.
    AvatarWardrobeCam* GetWardrobeCamera(const std::string& cameraName) const;
    engine::Camera* GetAvatarCamera(const std::string& cameraName) const;
    void ShowAvatarCamera(const std::string& cameraId);
    void ResetAvatarCamera();
    void MoveToCameraPOV(engine::Camera* targetCamera);

    // --- snapshots --------------------------------------------------------------------------
    virtual void TakeSnapshotOfPart(IAvatarPart* part, SnapshotComplete onComplete);
    virtual void TakeSnapshots(const std::string& cameraName, const std::vector<IAvatarPart*>& presets,
                               int currentIndex, SnapshotsComplete onComplete,
                               engine::TextureFormat textureFormat = engine::TextureFormat::ARGB32);
    virtual void RefreshSnapshots(const std::string& cameraName, const std::vector<IAvatarPart*>& presets,
                                  int fromIndex);
    virtual void TakeSnapshots(const std::string& cameraName, IAvatarPartRange* range, float currentNormalizedValue,
                               int shots);
    // Dresses the offscreen avatar for photographing the presets; the result is the refresh flag.
    bool PrepOffscreenAvatar(const std::vector<IAvatarPart*>& presets);
    // A listener of OnSnapshotReady or OnShotsReady that keeps a texture takes it here during the
    // raise. True for the first taker only; nobody else may keep or destroy it.
    bool TakeSnapshotTexture(const engine::Texture2D* texture);

    // --- outfit, photo, random avatar -----------------------------------------------------
    std::shared_ptr<backend::PayloadAvatar> CreatePayload() const;
    // The profile camera's picture in a new RGBA32 texture (the caller's); none without a camera.
    std::shared_ptr<engine::Texture2D> CaptureProfileImage();
    // Holds the avatar still for one frame, captures, calls back, lets it move again.
    void CaptureProfileImage(ProfileImageCallback callback);
    void RandomizeCurrentWardrobe();
    // The same, for an outfit that may still be downloading: its parts go first in the catalogue's
    // queue and it is put on once they are in (at once when nothing is missing), then `onWorn` runs.
    // A later draw replaces one still waiting: that outfit is not put on and its `onWorn` not run.
    void RandomizeCurrentWardrobe(engine::Handler<void()> onWorn);

    // The render target made for a resolution, or none.
    engine::RenderTexture* GetTargetTexture(int resolution) const;
    const std::map<int, std::shared_ptr<engine::RenderTexture>>& TargetTextures() const { return _targetTextures; }

private:
    using Textures = std::vector<std::shared_ptr<engine::Texture2D>>;
    void PutOn(IAvatarPart* part, engine::Transform* root) const;
    // Raises OnSnapshotReady / OnShotsReady and destroys what nobody took.
    void RaiseSnapshotReady(const std::shared_ptr<engine::Texture2D>& texture);
    void RaiseShotsReady(const Textures& textures, bool refreshSelection);
    void RaiseShotsOrSnapshot(const Textures& textures, const std::function<void()>& raise);
    engine::Routine CaptureProfileImageIE(ProfileImageCallback callback);
    std::shared_ptr<FullAvatarPreset> DrawFullPreset() const;
    void WearFullPreset(const FullAvatarPreset& preset);
    // Every part the preset puts on is loaded, failed, or no longer coming.
    bool IsReadyToWear(const FullAvatarPreset& preset) const;
    engine::Routine WearFullPresetWhenLoaded(std::shared_ptr<FullAvatarPreset> preset, engine::Handler<void()> onWorn);
    void SetSlot(SlotMap& map, AvatarPartSlot::AsEnum slot, IAvatarPart* part);

    std::shared_ptr<AvatarCollection> _avatarCollection;
    std::map<int, std::shared_ptr<engine::RenderTexture>> _targetTextures;
    float _originalMaxClipDistance = 0;
    std::set<std::string> _seenParts;
    SlotMap _wornParts;
    SlotMap _lastWornParts;
    // Textures of the raise in progress that a listener took.
    std::vector<const engine::Texture2D*> _takenTextures;
    const Textures* _raisingTextures = nullptr;
    bool _subscribed = false;
    // The random outfit waiting for its downloads, if any.
    engine::RoutineHandle _wearWhenLoaded;
};

// The sub-slot entry of a part: the current preset of a preset-list sub-part, else the sub-part.
IAvatarPart* SubSlotEntry(const IAvatarPart* part);

}  // namespace avatar
