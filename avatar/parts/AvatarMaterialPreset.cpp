/*
 * Writes floats, vectors, colours, textures and gradient colours into the materials of an avatar
 * part's renderers, and blends or loads such sets of values. SetParts records one renderer per
 * slot, Equip then writes the settings to those renderers and tells AvatarWardrobe, while the
 * overload taking a root finds its renderers by itself. Blending goes through CanLerp, which may
 * first fill the working preset from one of its ends, and the result reaches the renderers only
 * with a later Equip. The variant list loads its presets one at a time, moving on when the current
 * one has called back.
 */
#include "avatar/parts/AvatarMaterialPreset.h"

#include <algorithm>

#include "avatar/parts/AvatarPartLoad.h"
#include "avatar/parts/AvatarWardrobe.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

namespace avatar {

namespace {
constexpr std::string_view kInstanceSuffix = " (Instance)";

// A null child or an object without a renderer gives null, which EquipDirect ignores.
engine::Renderer* RendererOf(engine::Transform* child) {
    return child ? child->GetSceneObject()->GetComponent<engine::Renderer>() : nullptr;
}

// The clamp keeps the result between the ends: from 2 to 6, t = 0.25 gives 3 and t = 1.5 gives 6.
float Lerp01(float a, float b, float t) {
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}
}  // namespace

// Strips one suffix only: "Skin (Instance)" becomes "Skin", but "Skin (Instance) (Instance)"
// becomes "Skin (Instance)" and so does not match "Skin".
std::string CleanInstanceName(const std::string& name) {
    if (name.size() >= kInstanceSuffix.size() &&
        name.compare(name.size() - kInstanceSuffix.size(), kInstanceSuffix.size(), kInstanceSuffix) == 0)
        return name.substr(0, name.size() - kInstanceSuffix.size());
    return name;
}

template <class V>
std::shared_ptr<engine::Material> MaterialValue<V>::GetMaterial(const engine::Material& material) const {
    // Both sides are stripped, so a filter entry "Skin" matches the renderer's "Skin (Instance)".
    // The first match wins and null entries are passed over.
    const std::string base = CleanInstanceName(material.Name());
    for (const auto& m : Materials)
        if (m && CleanInstanceName(m->Name()) == base) return m;
    return nullptr;
}

template <class V>
template <class Set>
void MaterialValue<V>::EquipWith(engine::Renderer& renderer, Set set) const {
    for (const std::shared_ptr<engine::Material>& instance : renderer.Materials()) {
        if (!instance) continue;
        // An empty filter lets every material through. A filter holding only null entries is not
        // empty, so it lets none through.
        if (Materials.empty() || GetMaterial(*instance)) set(*instance);
    }
}

// The member definitions are in this source file, so other files can link GetMaterial only for the
// value types instantiated here; a new value type needs its own line. EquipWith is a member
// template that these lines do not instantiate; the Equip methods below do that.
template struct MaterialValue<float>;
template struct MaterialValue<engine::Vector4>;
template struct MaterialValue<engine::Color>;
template struct MaterialValue<std::shared_ptr<engine::Texture2D>>;

void MaterialFloat::Equip(engine::Renderer& renderer) const {
    EquipWith(renderer, [this](engine::Material& m) { m.SetFloat(FieldName, Value); });
}
void MaterialVector::Equip(engine::Renderer& renderer) const {
    EquipWith(renderer, [this](engine::Material& m) { m.SetVector(FieldName, Value); });
}
void MaterialColor::Equip(engine::Renderer& renderer) const {
    EquipWith(renderer, [this](engine::Material& m) { m.SetColor(FieldName, Value); });
}
void MaterialTexture::Equip(engine::Renderer& renderer) const {
    EquipWith(renderer, [this](engine::Material& m) { m.SetTexture(FieldName, Value); });
}
// Writes the stored colour without sampling the texture, so a new position shows only if it was
// set through SetNormalizedValue.
void MaterialGradientLookup::Equip(engine::Renderer& renderer) const {
    EquipWith(renderer, [this](engine::Material& m) { m.SetColor(FieldName, Value); });
}

// The position is stored as given, without clamping, and is kept even when there is no texture to
// sample. With a texture, v = 0.25 reads a quarter of the way across at mid-height.
void MaterialGradientLookup::SetNormalizedValue(float v) {
    _normalizedValue = v;
    if (_lookup) Value = _lookup->GetPixelBilinear(v, 0.5f);
}

// --- preset -------------------------------------------------------------------------------

AvatarMaterialPreset::AvatarMaterialPreset(const AvatarMaterialPreset& other)
    : AvatarPart(other),
      MaterialSettingsAssetBundleName(other.MaterialSettingsAssetBundleName),
      _framesToWaitBetweenThumbnailShots(other._framesToWaitBetweenThumbnailShots),
      _renderers(other._renderers),
      _hasRendererArray(other._hasRendererArray) {
    // The copy gets a settings object even when the other has none, so changing its values leaves
    // the source alone. Textures and filter materials inside are still shared pointers to the same
    // objects. The defaulted assignment operator differs: it shares the whole settings object.
    auto settings = std::make_shared<AvatarMaterialSettings>();
    if (other.MaterialSettings) *settings = *other.MaterialSettings;
    MaterialSettings = std::move(settings);
}

// Creates the settings on first use, so the returned reference is valid for a preset that had
// none.
AvatarMaterialSettings& AvatarMaterialPreset::Settings() {
    if (!MaterialSettings) MaterialSettings = std::make_shared<AvatarMaterialSettings>();
    return *MaterialSettings;
}

void AvatarMaterialPreset::SetParts(const std::vector<engine::Transform*>& parts) {
    // One entry is kept per part, null where the part has no renderer, so that indices follow the
    // parts. The loop below overwrites each entry, so the old array can be reused when the count
    // is unchanged.
    if (!_hasRendererArray || _renderers.size() != parts.size()) _renderers.assign(parts.size(), nullptr);
    // Tells a preset that was given an empty list of parts from one that was given none; CanLerp
    // refuses the latter as an end.
    _hasRendererArray = true;
    for (size_t i = 0; i < parts.size(); ++i) _renderers[i] = RendererOf(parts[i]);
}

// The order matters when two entries name the same property: a gradient lookup is written after a
// plain colour and replaces it.
void AvatarMaterialPreset::EquipDirect(engine::Renderer* renderer) const {
    if (!renderer || !MaterialSettings) return;
    const AvatarMaterialSettings& s = *MaterialSettings;
    for (const auto& v : s._materialFloats) v.Equip(*renderer);
    for (const auto& v : s._materialVectors) v.Equip(*renderer);
    for (const auto& v : s._materialColors) v.Equip(*renderer);
    for (const auto& v : s._materialTextures) v.Equip(*renderer);
    for (const auto& v : s._materialGradientLookups) v.Equip(*renderer);
}

void AvatarMaterialPreset::Equip() {
    for (const auto& renderer : _renderers) EquipDirect(renderer.Get());
    // Comes after the loop, so the wardrobe hears of the part once its values are on the
    // renderers.
    AvatarWardrobe::PartEquipped(this);
}

// Works on the children found under the given root. It neither reads nor changes the stored
// renderers and does not notify the wardrobe.
void AvatarMaterialPreset::Equip(engine::Transform* root) {
    if (!root) return;
    for (engine::Transform* child : FindPhysicalChildren(root)) EquipDirect(RendererOf(child));
}

float AvatarMaterialPreset::GetGradientNormalizedValue(int index) const {
    // A negative index and missing settings also give the middle position; the sign is tested
    // before the cast to size_t, which would turn -1 into a huge number.
    if (!MaterialSettings || index < 0 ||
        static_cast<size_t>(index) >= MaterialSettings->_materialGradientLookups.size())
        return 0.5f;
    return MaterialSettings->_materialGradientLookups[static_cast<size_t>(index)].NormalizedValue();
}

// More than a test: when it succeeds it may overwrite this preset's renderers and values with
// those of from.
bool AvatarMaterialPreset::CanLerp(const AvatarMaterialPreset& from, const AvatarMaterialPreset& to) {
    if (!from._hasRendererArray || !to._hasRendererArray || from._renderers.size() != to._renderers.size())
        return false;
    // Stands in for missing settings, which therefore count as zero entries of each kind.
    static const AvatarMaterialSettings kEmpty;
    const AvatarMaterialSettings& f = from.MaterialSettings ? *from.MaterialSettings : kEmpty;
    const AvatarMaterialSettings& t = to.MaterialSettings ? *to.MaterialSettings : kEmpty;
    // Entries are paired by position, so the counts must agree. Texture counts are not compared
    // because Lerp does not blend textures.
    if (f._materialFloats.size() != t._materialFloats.size() ||
        f._materialVectors.size() != t._materialVectors.size() ||
        f._materialColors.size() != t._materialColors.size() ||
        f._materialGradientLookups.size() != t._materialGradientLookups.size())
        return false;
    // A working preset that already has as many renderers as the ends keeps its own values, so its
    // entry counts may differ from theirs.
    if (_hasRendererArray && _renderers.size() == from._renderers.size()) return true;
    // Otherwise the working preset starts as a copy of from, textures included. For example, one
    // that never had SetParts called takes over both renderers of a two-slot from.
    _renderers = from._renderers;
    _hasRendererArray = true;
    AvatarMaterialSettings& mine = Settings();
    mine._materialFloats = f._materialFloats;
    mine._materialVectors = f._materialVectors;
    mine._materialColors = f._materialColors;
    mine._materialTextures = f._materialTextures;
    mine._materialGradientLookups = f._materialGradientLookups;
    return true;
}

AvatarMaterialPreset& AvatarMaterialPreset::Lerp(const AvatarMaterialPreset& from, const AvatarMaterialPreset& to,
                                                 float t) {
    // Ends that do not match leave the values as they were. Past this point from and to have equal
    // counts for the blended kinds, so an index below f's size is also valid in e.
    if (!CanLerp(from, to)) return *this;
    AvatarMaterialSettings& mine = Settings();
    const AvatarMaterialSettings& f = *from.MaterialSettings;
    const AvatarMaterialSettings& e = *to.MaterialSettings;
    // Only the entries all three hold are paired; a working preset authored shorter keeps its own.
    for (size_t i = 0; i < std::min(mine._materialFloats.size(), f._materialFloats.size()); ++i)
        mine._materialFloats[i].Value = Lerp01(f._materialFloats[i].Value, e._materialFloats[i].Value, t);
    for (size_t i = 0; i < std::min(mine._materialVectors.size(), f._materialVectors.size()); ++i) {
        const auto& a = f._materialVectors[i].Value;
        const auto& b = e._materialVectors[i].Value;
        mine._materialVectors[i].Value = {Lerp01(a.x, b.x, t), Lerp01(a.y, b.y, t), Lerp01(a.z, b.z, t),
                                          Lerp01(a.w, b.w, t)};
    }
    for (size_t i = 0; i < std::min(mine._materialColors.size(), f._materialColors.size()); ++i) {
        const auto& a = f._materialColors[i].Value;
        const auto& b = e._materialColors[i].Value;
        mine._materialColors[i].Value = {Lerp01(a.r, b.r, t), Lerp01(a.g, b.g, t), Lerp01(a.b, b.b, t),
                                         Lerp01(a.a, b.a, t)};
    }
    // Blends the position, not the colour, and samples again from the working preset's own
    // texture: 0.2 and 0.6 at t = 0.5 give position 0.4 and the colour found there.
    for (size_t i = 0; i < std::min(mine._materialGradientLookups.size(), f._materialGradientLookups.size()); ++i)
        mine._materialGradientLookups[i].SetNormalizedValue(Lerp01(f._materialGradientLookups[i].NormalizedValue(),
                                                                   e._materialGradientLookups[i].NormalizedValue(), t));
    return *this;
}

void AvatarMaterialPreset::LoadAssetBundles(PartCallback onDone, PartErrorCallback onError) {
    // With nothing to load, onDone runs before this call returns; the variant list's loop has to
    // allow for that.
    if (IsAssetBundlesLoaded() || MaterialSettingsAssetBundleName.empty()) {
        if (onDone) onDone();
        return;
    }
    // The weak pointer lets the preset be destroyed while the load runs. The settings are then
    // dropped, but onDone is still called.
    std::weak_ptr<AvatarPart> self = weak_from_this();
    AvatarPart::LoadAssetBundles<AvatarMaterialSettings>(
        [self, onDone](const std::shared_ptr<AvatarMaterialSettings>& settings) {
            if (auto part = std::dynamic_pointer_cast<AvatarMaterialPreset>(self.lock()))
                part->MaterialSettings = settings;
            if (onDone) onDone();
        },
        std::move(onError));
}

// --- variant list ---------------------------------------------------------------------------

void AvatarMaterialPresets::LoadAssetBundles(PartCallback onDone, PartErrorCallback onError) {
    // Kept in a member because the load may span several callbacks before the last preset is done.
    _assetBundlesDoneCallback = std::move(onDone);
    _assetBundlesCurrentLoadingIndex = 0;
    LoadAssetBundlePreset(std::move(onError));
}

void AvatarMaterialPresets::LoadAssetBundlePreset(PartErrorCallback onError) {
    // A preset that completes inside its own call would recurse; the loop takes it instead.
    while (_assetBundlesCurrentLoadingIndex < Count()) {
        AvatarMaterialPreset* preset = (*this)[_assetBundlesCurrentLoadingIndex];
        if (!preset) {
            ++_assetBundlesCurrentLoadingIndex;
            continue;
        }
        // 0: still inside the call, 1: completed inside it, 2: the call has returned.
        auto state = std::make_shared<int>(0);
        std::weak_ptr<AvatarPart> self = weak_from_this();
        // The index is captured so that a callback from an earlier preset, arriving after the list
        // has moved on, is recognised and ignored.
        const int index = _assetBundlesCurrentLoadingIndex;
        preset->LoadAssetBundles(
            [self, index, onError, state]() {
                auto list = std::dynamic_pointer_cast<AvatarMaterialPresets>(self.lock());
                if (!list || list->_assetBundlesCurrentLoadingIndex != index) return;
                // Completion inside the call is only recorded; the loop below then advances the
                // index itself.
                if (*state == 0) {
                    *state = 1;
                    return;
                }
                ++list->_assetBundlesCurrentLoadingIndex;
                list->LoadAssetBundlePreset(onError);
            },
            onError);
        // With three presets of which only the second loads later, the first sets state to 1 and
        // the loop goes on, the second returns here with state 2, and its callback moves the index
        // to 2 and re-enters for the third.
        if (*state != 1) {
            *state = 2;
            return;  // the continuation goes on when the preset arrives
        }
        ++_assetBundlesCurrentLoadingIndex;
    }
    _isAssetBundlesLoaded = true;
    if (_assetBundlesDoneCallback) {
        // Moved out and cleared before the call, so that a load started from inside done can store
        // its own callback without losing it.
        PartCallback done = std::move(_assetBundlesDoneCallback);
        _assetBundlesDoneCallback = {};
        done();
    }
}

// The pointer leads into the working preset's settings, so it must not be kept after those
// settings are replaced.
const std::vector<MaterialGradientLookup>* AvatarMaterialRange::MaterialGradientLookups() const {
    AvatarMaterialPreset* value = Value();
    return value && value->MaterialSettings ? &value->MaterialSettings->_materialGradientLookups : nullptr;
}

}  // namespace avatar
