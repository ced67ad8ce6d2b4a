/*
 * Puts meshes, materials and blend-shape weights on the slots of an avatar part. SetParts collects
 * the components of each slot, and Equip writes to them and then notifies AvatarWardrobe; the
 * overloads taking a root look the components up on the spot instead. A mesh preset loads its own
 * settings first and its sub-part second, and counts as loaded only when both are there.
 * Blend-shape presets can also be blended between two ends, which changes the stored weights but
 * not the renderers until the next Equip.
 */
#include "avatar/parts/AvatarMeshPreset.h"

#include <algorithm>

#include "avatar/parts/AvatarMaterialPreset.h"
#include "avatar/parts/AvatarPartLoad.h"
#include "avatar/parts/AvatarWardrobe.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace avatar {

namespace {
// Gives null for a null child or a missing component, so slot arrays may hold null entries.
template <class C>
C* ComponentOf(engine::Transform* child) {
    return child ? child->GetSceneObject()->GetComponent<C>() : nullptr;
}
}  // namespace

// --- mesh settings --------------------------------------------------------------------------

int AvatarMeshSettings::MeshSetting::FindMaterialIndexInArray(
    const std::vector<std::shared_ptr<engine::Material>>& materials, const engine::Material& find) {
    // Names are compared without their instance suffix, so the source "Cloth" finds "Cloth
    // (Instance)". The first match is returned.
    const std::string base = CleanInstanceName(find.Name());
    for (size_t i = 0; i < materials.size(); ++i)
        if (materials[i] && CleanInstanceName(materials[i]->Name()) == base) return static_cast<int>(i);
    return -1;
}

// For a setting with Skin and Cloth on a renderer holding Cloth (Instance) and Hair (Instance),
// slot 0 takes the Skin source, slot 1 keeps the Cloth instance, and Hair is dropped.
void AvatarMeshSettings::MeshSetting::ApplyMaterials(engine::Renderer& renderer) const {
    const std::vector<std::shared_ptr<engine::Material>> instances = renderer.Materials();
    // Sized by the setting, not by the renderer, so the renderer ends up with the setting's number
    // and order of materials.
    std::vector<std::shared_ptr<engine::Material>> result(Materials.size());
    for (size_t i = 0; i < Materials.size(); ++i) {
        const std::shared_ptr<engine::Material>& source = Materials[i];
        // A null source is not searched for and leaves a null material in its slot.
        const int found = source ? FindMaterialIndexInArray(instances, *source) : -1;
        if (found < 0) {
            result[i] = source;
            continue;
        }
        // Keeping the renderer's instance preserves values that other presets wrote to it, such as
        // colours. Only the properties listed in the setting are overwritten from the source, and
        // only if the instance has them.
        const std::shared_ptr<engine::Material>& m = instances[static_cast<size_t>(found)];
        for (const std::string& p : TexturePropsToApply)
            if (m->HasProperty(p)) m->SetTexture(p, source->GetTexture(p));
        for (const std::string& p : ColorPropsToApply)
            if (m->HasProperty(p)) m->SetColor(p, source->GetColor(p));
        for (const std::string& p : VectorPropsToApply)
            if (m->HasProperty(p)) m->SetVector(p, source->GetVector(p));
        for (const std::string& p : FloatPropsToApply)
            if (m->HasProperty(p)) m->SetFloat(p, source->GetFloat(p));
        result[i] = m;
    }
    renderer.SetMaterials(std::move(result));
}

void AvatarMeshSettings::MeshSetting::Equip(engine::MeshFilter* meshFilter, engine::Renderer* renderer) const {
    if (renderer) ApplyMaterials(*renderer);
    // A skinned renderer holds its mesh itself, while other renderers take it from the mesh
    // filter. The cast of a null renderer gives null, so a slot with only a mesh filter still gets
    // its mesh.
    if (auto* skinned = dynamic_cast<engine::SkinnedMeshRenderer*>(renderer))
        skinned->SetSharedMesh(Mesh);
    else if (meshFilter)
        meshFilter->SetMesh(Mesh);
}

// Removes only the mesh. The materials stay on the renderer, where a later ApplyMaterials can find
// them by name.
void AvatarMeshSettings::MeshSetting::Unequip(engine::MeshFilter* meshFilter, engine::Renderer* renderer) const {
    if (auto* skinned = dynamic_cast<engine::SkinnedMeshRenderer*>(renderer))
        skinned->SetSharedMesh(nullptr);
    else if (meshFilter)
        meshFilter->SetMesh(nullptr);
}

// --- mesh preset ----------------------------------------------------------------------------

const AvatarMeshSettings::MeshSetting* AvatarMeshPreset::TopSetting() const {
    // Points into the settings, so it is good only until they are replaced.
    return MeshSettings && MeshSettings->Length() > 0 ? &(*MeshSettings)[0] : nullptr;
}

bool AvatarMeshPreset::HasAssetBundleAssets() const {
    if (!MeshSettingsAssetBundleName.empty()) return true;
    // The test against this stops endless recursion if a preset is its own sub-part; the methods
    // below repeat it for the same reason.
    IAvatarPart* sub = SubPart();
    return sub && sub != this && sub->HasAssetBundleAssets();
}

bool AvatarMeshPreset::IsAssetBundlesLoaded() const {
    // The flag is needed only when this preset or its sub-part has a bundle. A preset with no key
    // whose colour list has one is therefore unloaded until LoadSubPart sets the flag; with no
    // bundle at all it counts as loaded from the start.
    if (HasAssetBundleAssets() && !_isAssetBundlesLoaded) return false;
    IAvatarPart* sub = SubPart();
    return !sub || sub == this || sub->IsAssetBundlesLoaded();
}

// A failure of the sub-part counts as a failure of the whole preset.
bool AvatarMeshPreset::IsAssetBundlesFailed() const {
    if (_isAssetBundlesFailed) return true;
    IAvatarPart* sub = SubPart();
    return sub && sub != this && sub->IsAssetBundlesFailed();
}

void AvatarMeshPreset::SetParts(const std::vector<engine::Transform*>& parts) {
    // The count and both arrays are set together, since Equip and Unequip use the count as the
    // bound for indexing the arrays.
    _renderersCount = static_cast<int>(parts.size());
    _meshFilters.assign(parts.size(), nullptr);
    _renderers.assign(parts.size(), nullptr);
    for (size_t i = 0; i < parts.size(); ++i) {
        _meshFilters[i] = ComponentOf<engine::MeshFilter>(parts[i]);
        _renderers[i] = ComponentOf<engine::Renderer>(parts[i]);
    }
}

void AvatarMeshPreset::Equip() {
    for (int i = 0; i < _renderersCount; ++i) {
        // Settings that come from a bundle exist only after LoadAssetBundles has finished;
        // equipping before that logs an error for each slot and changes no mesh.
        if (!MeshSettings) {
            engine::Debug::LogError("Something's wrong here: " + AssetName());
            continue;
        }
        for (const auto& setting : *MeshSettings)
            setting.Equip(_meshFilters[static_cast<size_t>(i)].Get(), _renderers[static_cast<size_t>(i)].Get());
    }
    AvatarWardrobe::PartEquipped(this);
}

// Clears the stored slots without notifying the wardrobe; without settings it does nothing.
void AvatarMeshPreset::Unequip() {
    if (!MeshSettings) return;
    for (int i = 0; i < _renderersCount; ++i)
        for (const auto& setting : *MeshSettings)
            setting.Unequip(_meshFilters[static_cast<size_t>(i)].Get(), _renderers[static_cast<size_t>(i)].Get());
}

void AvatarMeshPreset::Equip(engine::Transform* root) {
    if (!root) return;
    for (engine::Transform* child : FindPhysicalChildren(root)) {
        if (!child) continue;
        // Slot objects are switched on here, unlike in the overload for stored slots, which leaves
        // their active state alone.
        child->GetSceneObject()->SetActive(true);
        if (!MeshSettings) {
            engine::Debug::LogError("WHAT");
            return;
        }
        for (const auto& setting : *MeshSettings)
            setting.Equip(ComponentOf<engine::MeshFilter>(child), ComponentOf<engine::Renderer>(child));
    }
}

// Clears the meshes but does not switch the slot objects off again.
void AvatarMeshPreset::Unequip(engine::Transform* root) {
    if (!root || !MeshSettings) return;
    for (engine::Transform* child : FindPhysicalChildren(root))
        for (const auto& setting : *MeshSettings)
            setting.Unequip(ComponentOf<engine::MeshFilter>(child), ComponentOf<engine::Renderer>(child));
}

void AvatarMeshPreset::LoadAssetBundles(PartCallback onDone, PartErrorCallback onError) {
    if (IsAssetBundlesLoaded()) {
        if (onDone) onDone();
        return;
    }
    // A preset without a key of its own loads only its sub-part.
    if (MeshSettingsAssetBundleName.empty() || (MeshSettings && _isAssetBundlesLoaded)) {
        // Also taken when the own settings are already present, so they are not fetched a second
        // time.
        LoadSubPart(std::move(onDone), std::move(onError));
        return;
    }
    std::weak_ptr<AvatarPart> self = weak_from_this();
    AvatarPart::LoadAssetBundles<AvatarMeshSettings>(
        [self, onDone, onError](const std::shared_ptr<AvatarMeshSettings>& settings) {
            auto part = std::dynamic_pointer_cast<AvatarMeshPreset>(self.lock());
            // If the preset was destroyed during the load, the chain ends here: the sub-part is
            // not loaded and onDone is not called.
            if (!part) return;
            part->MeshSettings = settings;
            // Runs after the settings are stored, so onDone finds both the meshes and the sub-part
            // in place.
            part->LoadSubPart(onDone, onError);
        },
        onError);
}

void AvatarMeshPreset::LoadSubPart(PartCallback onDone, PartErrorCallback onError) {
    IAvatarPart* sub = SubPart();
    if (sub && sub != this && sub->HasAssetBundleAssets()) {
        std::weak_ptr<AvatarPart> self = weak_from_this();
        sub->LoadAssetBundles(
            [self, onDone]() {
                auto part = std::dynamic_pointer_cast<AvatarMeshPreset>(self.lock());
                if (!part) return;
                // Set only once the sub-part has arrived, so IsAssetBundlesLoaded stays false
                // while, for example, the colours are still loading.
                part->_isAssetBundlesLoaded = true;
                if (onDone) onDone();
            },
            std::move(onError));
        return;
    }
    // There is nothing further to wait for, so the preset is complete at once and onDone runs
    // inside this call.
    _isAssetBundlesLoaded = true;
    if (onDone) onDone();
}

// --- blend shapes ---------------------------------------------------------------------------

void AvatarBlendShapePreset::BlendShapeWeightSetting::Equip(engine::SkinnedMeshRenderer* renderer) const {
    // Blend shapes belong to a mesh, so the mesh must be on the renderer before the weights are
    // applied; without one the weight is skipped.
    if (!renderer || !renderer->SharedMesh()) return;
    int index = Index;
    if (index < 0) index = renderer->GetBlendShapeIndex(BlendShapeName);
    // Drops names that gave a negative index and indices the current mesh does not have: on a mesh
    // with 5 shapes, index 7 is ignored.
    if (index < 0 || index >= renderer->BlendShapeCount()) return;
    renderer->SetBlendShapeWeight(index, Weight);
}

AvatarBlendShapePreset::AvatarBlendShapePreset(const AvatarBlendShapePreset& other)
    : AvatarPart(other),
      _blendShapeWeights(other._blendShapeWeights),
      _renderers(other._renderers),
      _hasRendererArray(other._hasRendererArray) {}

void AvatarBlendShapePreset::SetParts(const std::vector<engine::Transform*>& parts) {
    // Parts without a skinned renderer leave a null entry, which the weight's Equip skips.
    _renderers.assign(parts.size(), nullptr);
    _hasRendererArray = true;
    for (size_t i = 0; i < parts.size(); ++i) _renderers[i] = ComponentOf<engine::SkinnedMeshRenderer>(parts[i]);
}

void AvatarBlendShapePreset::Equip() {
    for (const auto& renderer : _renderers)
        for (const auto& weight : _blendShapeWeights) weight.Equip(renderer.Get());
    AvatarWardrobe::PartEquipped(this);
}

// Uses the renderers under the given root, leaving the stored ones untouched and the wardrobe
// uninformed.
void AvatarBlendShapePreset::Equip(engine::Transform* root) {
    if (!root) return;
    for (engine::Transform* child : FindPhysicalChildren(root)) {
        auto* renderer = ComponentOf<engine::SkinnedMeshRenderer>(child);
        for (const auto& weight : _blendShapeWeights) weight.Equip(renderer);
    }
}

float AvatarBlendShapePreset::GetBlendShapeNormalizedValue(int /*index*/) const {
    // Turns the 0 to 100 weight into a 0 to 1 position: 50 gives 0.5.
    return _blendShapeWeights.empty() ? 0.0f : _blendShapeWeights.front().Weight * 0.01f;
}

bool AvatarBlendShapePreset::CanLerp(const AvatarBlendShapePreset& from, const AvatarBlendShapePreset& to) {
    // Both ends need SetParts to have been called and equal counts of renderers and weights.
    // Weights are paired by position; their names and indices are not compared.
    if (!from._hasRendererArray || !to._hasRendererArray || to._renderers.size() != from._renderers.size() ||
        to._blendShapeWeights.size() != from._blendShapeWeights.size())
        return false;
    // A working preset with a different number of weights becomes a copy of from. After this all
    // three have equal counts, which the loop in Lerp relies on.
    if (_blendShapeWeights.size() != from._blendShapeWeights.size()) {
        _renderers = from._renderers;
        _hasRendererArray = true;
        _blendShapeWeights = from._blendShapeWeights;
    }
    return true;
}

AvatarBlendShapePreset& AvatarBlendShapePreset::Lerp(const AvatarBlendShapePreset& from,
                                                     const AvatarBlendShapePreset& to, float t) {
    if (!CanLerp(from, to)) return *this;
    // Clamped so that a weight stays between its two ends; from 20 to 80, t = 0.25 gives 35.
    const float k = std::clamp(t, 0.0f, 1.0f);
    for (size_t i = 0; i < _blendShapeWeights.size(); ++i) {
        const float a = from._blendShapeWeights[i].Weight;
        _blendShapeWeights[i].Weight = a + (to._blendShapeWeights[i].Weight - a) * k;
    }
    return *this;
}

}  // namespace avatar
