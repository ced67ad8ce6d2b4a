/*
 * Declares what a part slot can be given in shape: meshes with their materials, and blend-shape
 * weights. The settings structs hold the data read through JsonFields and write it to a single
 * renderer, while the preset classes hold the slots and walk over them. For the stored slots,
 * SetParts has to come before Equip, and a mesh preset with a bundle key also needs
 * LoadAssetBundles to finish first. The shape preset can serve as either end of a blend or as the
 * working copy that receives the result.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "avatar/parts/AvatarPartPresets.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace engine {
class Material;
}  // namespace engine

namespace avatar {

// The meshes and materials a mesh preset puts on its slots.
struct AvatarMeshSettings {
    // One mesh with its material list, applied to one slot at a time.
    struct MeshSetting {
        std::shared_ptr<engine::Mesh> Mesh;
        // The order here becomes the renderer's slot order, and the length its number of
        // materials.
        std::vector<std::shared_ptr<engine::Material>> Materials;
        // This and the next three lists name properties copied from a source material to the
        // matching instance already on the renderer. Properties not listed keep the instance's
        // values, and the lists have no effect on materials that had no match.
        std::vector<std::string> TexturePropsToApply;
        std::vector<std::string> ColorPropsToApply;
        std::vector<std::string> VectorPropsToApply;
        std::vector<std::string> FloatPropsToApply;

        // Either pointer may be null; a skinned renderer takes precedence over the mesh filter.
        void Equip(engine::MeshFilter* meshFilter, engine::Renderer* renderer) const;
        void Unequip(engine::MeshFilter* meshFilter, engine::Renderer* renderer) const;
        // The renderer keeps its instances of the same base names (with the listed properties
        // carried over) and takes the setting's materials elsewhere.
        void ApplyMaterials(engine::Renderer& renderer) const;
        // Returns -1 when no entry has the same base name; null entries are skipped.
        static int FindMaterialIndexInArray(const std::vector<std::shared_ptr<engine::Material>>& materials,
                                            const engine::Material& find);

        static constexpr auto JsonFields() {
            return std::tuple{engine::json::Field("mesh", &MeshSetting::Mesh),
                              engine::json::Field("materials", &MeshSetting::Materials),
                              engine::json::Field("texturePropsToApply", &MeshSetting::TexturePropsToApply),
                              engine::json::Field("colorPropsToApply", &MeshSetting::ColorPropsToApply),
                              engine::json::Field("vectorPropsToApply", &MeshSetting::VectorPropsToApply),
                              engine::json::Field("floatPropsToApply", &MeshSetting::FloatPropsToApply)};
        }
    };

    std::vector<MeshSetting> _meshSettings;

    size_t Length() const { return _meshSettings.size(); }
    // The index is not checked, so test Length first, as TopSetting does.
    const MeshSetting& operator[](size_t i) const { return _meshSettings[i]; }
    // Together with end, lets the presets loop over the settings directly with a range-based for.
    auto begin() const { return _meshSettings.begin(); }
    auto end() const { return _meshSettings.end(); }

    static constexpr auto JsonFields() {
        return std::tuple{engine::json::Field("meshSettings", &AvatarMeshSettings::_meshSettings)};
    }
};

// Swaps the meshes and materials of a part's slots (tops, shoes, haircuts); usually carries a
// colour list or range as its sub-part, loaded with it.
class AvatarMeshPreset : public AvatarPart, public IAvatarPartPreset {
public:
    // May be null, for instance until the bundle has been loaded; the methods that use it test for
    // that.
    std::shared_ptr<AvatarMeshSettings> MeshSettings;
    // Empty means this preset has no bundle of its own, though its sub-part may still have one.
    std::string MeshSettingsAssetBundleName;

    // The first mesh setting, or none.
    const AvatarMeshSettings::MeshSetting* TopSetting() const;

    std::string AssetBundleName() const override { return MeshSettingsAssetBundleName; }
    // This and the two queries below include the sub-part, so a caller asking the mesh preset
    // learns the state of both.
    bool HasAssetBundleAssets() const override;
    bool IsAssetBundlesLoaded() const override;
    bool IsAssetBundlesFailed() const override;
    int FramesToWaitBetweenThumbnailShots() const override { return _framesToWaitBetweenThumbnailShots; }
    void SetParts(const std::vector<engine::Transform*>& parts) override;
    void Equip() override;
    void Unequip() override;
    // The overloads taking a root work without SetParts and do not touch the stored slots.
    void Equip(engine::Transform* root) override;
    void Unequip(engine::Transform* root) override;
    // onDone may run before this returns, when nothing is left to load. It is not called if the
    // preset is destroyed while its bundle loads.
    void LoadAssetBundles(PartCallback onDone, PartErrorCallback onError) override;

    static constexpr auto JsonFields() {
        using T = AvatarMeshPreset;
        // The slot components are not listed here; they come from SetParts at run time.
        return engine::json::Fields<AvatarPart>(
            engine::json::Field("framesToWaitBetweenThumbnailShots", &T::_framesToWaitBetweenThumbnailShots),
            engine::json::Field("meshSettings", &T::MeshSettings),
            engine::json::Field("meshSettingsAssetBundleName", &T::MeshSettingsAssetBundleName));
    }

private:
    // Second stage of loading; it sets the loaded flag, so it must run even when there is no
    // sub-part.
    void LoadSubPart(PartCallback onDone, PartErrorCallback onError);

    // Parallel to _renderers: the same index means the same slot, and either entry may be null.
    // _renderersCount is the length of both.
    std::vector<engine::Ref<engine::MeshFilter>> _meshFilters;
    std::vector<engine::Ref<engine::Renderer>> _renderers;
    int _renderersCount = 0;
    int _framesToWaitBetweenThumbnailShots = 0;
};

// Sets blend-shape weights on skinned meshes (body and brow shapes).
class AvatarBlendShapePreset : public AvatarPart, public IAvatarPartPreset, public ILerp<AvatarBlendShapePreset> {
public:
    // One weight for one shape, found by index or, failing that, by name.
    struct BlendShapeWeightSetting {
        int Index = -1;  // negative: looked up by name
        std::string BlendShapeName;
        float Weight = 0;  // 0 to 100

        void Equip(engine::SkinnedMeshRenderer* renderer) const;

        static constexpr auto JsonFields() {
            return std::tuple{engine::json::Field("index", &BlendShapeWeightSetting::Index),
                              engine::json::Field("blendShapeName", &BlendShapeWeightSetting::BlendShapeName),
                              engine::json::Field("weight", &BlendShapeWeightSetting::Weight)};
        }
    };

    // Has to be spelled out, because declaring a copy constructor removes the implicit default
    // one.
    AvatarBlendShapePreset() = default;
    // Takes the other's renderers and its own copies of the weights.
    AvatarBlendShapePreset(const AvatarBlendShapePreset& other);
    AvatarBlendShapePreset& operator=(const AvatarBlendShapePreset&) = default;

    void SetParts(const std::vector<engine::Transform*>& parts) override;
    void Equip() override;
    void Equip(engine::Transform* root) override;

    // The first weight × 0.01; 0 without weights. The index is that of the only caller (0).
    float GetBlendShapeNormalizedValue(int index) const;
    // May replace this preset's renderers and weights with those of from, so do not call it as a
    // mere query.
    bool CanLerp(const AvatarBlendShapePreset& from, const AvatarBlendShapePreset& to);
    // Changes only the stored weights; call Equip afterwards to show them. Ends that do not match
    // leave the preset unchanged.
    AvatarBlendShapePreset& Lerp(const AvatarBlendShapePreset& from, const AvatarBlendShapePreset& to,
                                 float t) override;

    // Callers may add or remove entries through this; CanLerp then sees the changed count and
    // refills the working preset from its from end.
    std::vector<BlendShapeWeightSetting>& Weights() { return _blendShapeWeights; }
    const std::vector<BlendShapeWeightSetting>& Weights() const { return _blendShapeWeights; }

    static constexpr auto JsonFields() {
        return engine::json::Fields<AvatarPart>(
            engine::json::Field("blendShapeWeights", &AvatarBlendShapePreset::_blendShapeWeights));
    }

private:
    std::vector<BlendShapeWeightSetting> _blendShapeWeights;
    std::vector<engine::Ref<engine::SkinnedMeshRenderer>> _renderers;
    // True once SetParts has run, even with an empty list, so that CanLerp can tell that from a
    // preset never given slots.
    bool _hasRendererArray = false;
};

// The shape range behind a slider.
class AvatarBlendShapeRange : public AvatarPartRange<AvatarBlendShapePreset> {};

}  // namespace avatar
