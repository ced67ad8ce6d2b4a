#include "avatar/parts/AvatarPartCam.h"

#include <algorithm>

#include "avatar/parts/AvatarMaterialPreset.h"
#include "avatar/parts/AvatarMeshPreset.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

namespace avatar {

void AvatarPartCam::Setup() {
    AvatarCaptureCam::Setup();
    engine::Transform* root = _rootToDress.Get();
    engine::SceneObject* o = root ? root->GetSceneObject() : nullptr;
    // Looked up once here, so a later change of _rootToDress needs another Setup.
    _meshFilter = o ? o->GetComponent<engine::MeshFilter>() : nullptr;
    _renderer = o ? o->GetComponent<engine::Renderer>() : nullptr;
}

float AvatarPartCam::CalcDollyZ(float width) const {
    engine::Camera* camera = _camera.Get();
    const float fov = camera ? camera->FieldOfView() : 60.0f;
    return width / (2.0f * engine::Mathf::Tan(0.5f * fov));
}

void AvatarPartCam::FocusOnTarget() {
    engine::Camera* camera = _camera.Get();
    engine::Renderer* renderer = _renderer.Get();
    if (!camera || !renderer) return;
    const engine::Bounds bounds = renderer->GetBounds();
    // Takes the larger half-size in x and y; depth is ignored.
    const float extent = std::max(bounds.extents.x, bounds.extents.y);
    const float distance = CalcDollyZ(extent * _dollyConstant);
    engine::Transform* t = camera->GetTransform();
    // Placed from the bounds' centre, not from the old position, so repeated calls do not add up.
    // The rotation stays.
    t->SetPosition(bounds.center - t->Forward() * distance);
}

engine::RoutineHandle AvatarPartCam::CaptureSnapshot(IAvatarPart* part, SnapshotComplete onComplete) {
    auto* preset = dynamic_cast<AvatarMeshPreset*>(part);
    if (!preset) {
        engine::Debug::LogError("Can only take snapshots of AvatarMeshPreset objects");
        if (onComplete) onComplete(nullptr);
        return {};
    }
    const AvatarMeshSettings::MeshSetting* setting = preset->TopSetting();
    engine::MeshFilter* filter = _meshFilter.Get();
    engine::Renderer* renderer = _renderer.Get();
    if (setting && filter) filter->SetSharedMesh(setting->Mesh);
    if (setting && renderer) {
        // Works on a copy, so hiding the skin does not alter the preset's own material list.
        std::vector<std::shared_ptr<engine::Material>> materials = setting->Materials;
        for (auto& m : materials)
            if (m && m->Name().find("Skin") != std::string::npos) m = _materialHidden;
        renderer->SetSharedMaterials(std::move(materials));
    }
    // Has to follow the mesh change, because the distance comes from the renderer's bounds.
    FocusOnTarget();
    return StartRoutine(CaptureRoutine(part, std::move(onComplete)));
}

engine::Routine AvatarPartCam::CaptureRoutine(IAvatarPart* part, SnapshotComplete onComplete) {
    // Read now: the part may be gone by the time the shot is taken.
    const std::string id = part->Id();
    // The current colour goes on after the materials set in CaptureSnapshot. Keep each use of part
    // above the first co_await.
    if (auto* colours = dynamic_cast<AvatarMaterialPresets*>(part->SubPart()))
        if (AvatarMaterialPreset* current = colours->Current()) current->EquipDirect(_renderer.Get());
    co_await engine::NextFrame{};
    std::shared_ptr<engine::Texture2D> texture = RenderShot(engine::TextureFormat::RGBA32, id);
    co_await engine::NextFrame{};
    if (texture) texture->SetWrapMode(engine::TextureWrapMode::Clamp);
    // A failed shot still reaches the callback, as a null texture.
    if (onComplete) onComplete(texture);
}

}  // namespace avatar
