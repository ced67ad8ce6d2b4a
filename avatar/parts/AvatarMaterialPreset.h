#pragma once
#include <memory>
#include <string>
#include <vector>

#include "avatar/parts/AvatarPartPresets.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector4.h"
#include "engine/render/Renderer.h"

namespace engine {
class Material;
class Texture2D;
}  // namespace engine

namespace avatar {

// A material's name without one trailing " (Instance)".
std::string CleanInstanceName(const std::string& name);

// One material property value, optionally restricted to materials of some base names.
template <class V>
struct MaterialValue {
    std::string FieldName;
    V Value{};
    std::vector<std::shared_ptr<engine::Material>> Materials;

    // The filter entry with the material's base name, or none.
    std::shared_ptr<engine::Material> GetMaterial(const engine::Material& material) const;

    static constexpr auto JsonFields() {
        return std::tuple{engine::json::Field("fieldName", &MaterialValue::FieldName),
                          engine::json::Field("value", &MaterialValue::Value),
                          engine::json::Field("materials", &MaterialValue::Materials)};
    }

protected:
    // Sets the property on the renderer's own material instances that pass the filter.
    template <class Set>
    void EquipWith(engine::Renderer& renderer, Set set) const;
};

struct MaterialFloat : MaterialValue<float> {
    void Equip(engine::Renderer& renderer) const;
};
struct MaterialVector : MaterialValue<engine::Vector4> {
    void Equip(engine::Renderer& renderer) const;
};
struct MaterialColor : MaterialValue<engine::Color> {
    void Equip(engine::Renderer& renderer) const;
};
struct MaterialTexture : MaterialValue<std::shared_ptr<engine::Texture2D>> {
    void Equip(engine::Renderer& renderer) const;
};
// A colour taken from a gradient texture at a position (0 left, 1 right).
struct MaterialGradientLookup : MaterialValue<engine::Color> {
    std::shared_ptr<engine::Texture2D> _lookup;
    float _normalizedValue = 0;

    void Equip(engine::Renderer& renderer) const;
    const std::shared_ptr<engine::Texture2D>& Lookup() const { return _lookup; }
    float NormalizedValue() const { return _normalizedValue; }
    // Stores the position; the colour becomes the bilinear sample at (v, 0.5). Without a texture
    // the colour stays.
    void SetNormalizedValue(float v);

    static constexpr auto JsonFields() {
        return engine::json::Fields<MaterialValue<engine::Color>>(
            engine::json::Field("lookup", &MaterialGradientLookup::_lookup),
            engine::json::Field("normalizedValue", &MaterialGradientLookup::_normalizedValue));
    }
};

// The values a material preset applies, in application order per kind.
struct AvatarMaterialSettings {
    std::vector<MaterialFloat> _materialFloats;
    std::vector<MaterialVector> _materialVectors;
    std::vector<MaterialColor> _materialColors;
    std::vector<MaterialTexture> _materialTextures;
    std::vector<MaterialGradientLookup> _materialGradientLookups;
    std::shared_ptr<engine::Texture2D> _tileImage;
    engine::Color _tileImageColor{1, 1, 1, 1};

    static constexpr auto JsonFields() {
        using T = AvatarMaterialSettings;
        return std::tuple{engine::json::Field("floats", &T::_materialFloats),
                          engine::json::Field("vectors", &T::_materialVectors),
                          engine::json::Field("colors", &T::_materialColors),
                          engine::json::Field("textures", &T::_materialTextures),
                          engine::json::Field("gradientLookups", &T::_materialGradientLookups),
                          engine::json::Field("tileImage", &T::_tileImage),
                          engine::json::Field("tileImageColor", &T::_tileImageColor)};
    }
};

// Changes how the materials of a part's slots look: colours, textures, gradient positions.
class AvatarMaterialPreset : public AvatarPart, public IAvatarPartPreset, public ILerp<AvatarMaterialPreset> {
public:
    AvatarMaterialPreset() = default;
    // Takes the other's renderers and copies of its value arrays (settings of its own).
    AvatarMaterialPreset(const AvatarMaterialPreset& other);
    AvatarMaterialPreset& operator=(const AvatarMaterialPreset&) = default;

    std::shared_ptr<AvatarMaterialSettings> MaterialSettings;
    std::string MaterialSettingsAssetBundleName;

    std::string AssetBundleName() const override { return MaterialSettingsAssetBundleName; }
    int FramesToWaitBetweenThumbnailShots() const override { return _framesToWaitBetweenThumbnailShots; }
    void SetParts(const std::vector<engine::Transform*>& parts) override;
    void Equip() override;
    void Equip(engine::Transform* root) override;
    void LoadAssetBundles(PartCallback onDone, PartErrorCallback onError) override;

    // Applies every float, vector, colour, texture and gradient lookup, in that order.
    void EquipDirect(engine::Renderer* renderer) const;
    // 0.5 when the index is not below the number of lookups.
    float GetGradientNormalizedValue(int index) const;
    bool CanLerp(const AvatarMaterialPreset& from, const AvatarMaterialPreset& to);
    // Pairs only the entries present in all three presets; textures are kept.
    AvatarMaterialPreset& Lerp(const AvatarMaterialPreset& from, const AvatarMaterialPreset& to, float t) override;

    const std::vector<engine::Ref<engine::Renderer>>& Renderers() const { return _renderers; }
    AvatarMaterialSettings& Settings();

    static constexpr auto JsonFields() {
        using T = AvatarMaterialPreset;
        return engine::json::Fields<AvatarPart>(
            engine::json::Field("framesToWaitBetweenThumbnailShots", &T::_framesToWaitBetweenThumbnailShots),
            engine::json::Field("materialSettings", &T::MaterialSettings),
            engine::json::Field("materialSettingsAssetBundleName", &T::MaterialSettingsAssetBundleName));
    }

private:
    int _framesToWaitBetweenThumbnailShots = 0;
    std::vector<engine::Ref<engine::Renderer>> _renderers;
    bool _hasRendererArray = false;
};

// The colour-variant list of a part; loads its presets one after another.
class AvatarMaterialPresets : public AvatarPartPresets<AvatarMaterialPreset> {
public:
    void LoadAssetBundles(PartCallback onDone, PartErrorCallback onError) override;

private:
    void LoadAssetBundlePreset(PartErrorCallback onError);
    PartCallback _assetBundlesDoneCallback;
    int _assetBundlesCurrentLoadingIndex = 0;
};

// The colour range behind a slider.
class AvatarMaterialRange : public AvatarPartRange<AvatarMaterialPreset> {
public:
    // The working preset's gradient lookups (none without settings).
    const std::vector<MaterialGradientLookup>* MaterialGradientLookups() const;
};

}  // namespace avatar
