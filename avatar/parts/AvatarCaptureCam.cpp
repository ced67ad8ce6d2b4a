/*
 * Takes thumbnails with a disabled camera and keeps track of the routines that take them. Setup
 * finds the camera and binds the target, after which RenderShot draws and reads the pixels into a
 * texture. Routines passed to Track count as running in IsTakingSnapshots until they end, and
 * Cleanup stops those that are left. SaveTexture stands apart and writes a finished texture to
 * disk as PNG.
 */
#include "avatar/parts/AvatarCaptureCam.h"

#include <algorithm>
#include <filesystem>

#include "avatar/parts/AvatarPart.h"
#include "avatar/parts/AvatarPartPresets.h"
#include "core/AsyncProcessor.h"
#include "core/ColorExtension.h"
#include "engine/compat/Format.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/image/ImageCodec.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/services/FileUtil.h"

namespace avatar {

void AvatarCaptureCam::Setup() {
    core::ComponentSetup::Setup();
    engine::SceneObject* o = GetSceneObject();
    _camera = o ? o->GetComponent<engine::Camera>() : nullptr;
    if (engine::Camera* camera = _camera.Get()) {
        camera->SetTargetTexture(_targetTexture.Get());
        // Shots render on demand only; an enabled camera would also draw every frame.
        camera->SetEnabled(false);
    }
}

void AvatarCaptureCam::Cleanup() {
    StopTracked();
    core::ComponentSetup::Cleanup();
}

bool AvatarCaptureCam::IsTakingSnapshots() const {
    return std::any_of(_startedRoutines.begin(), _startedRoutines.end(),
                       [](const engine::RoutineHandle& h) { return h.IsRunning(); });
}

void AvatarCaptureCam::Track(const engine::RoutineHandle& handle) {
    std::erase_if(_startedRoutines, [](const engine::RoutineHandle& h) { return !h.IsRunning(); });
    if (handle && handle.IsRunning()) _startedRoutines.push_back(handle);
}

void AvatarCaptureCam::StopTracked() {
    // The list is moved out first: stopping a routine may run code that calls Track, which would
    // invalidate this loop's iterators.
    const std::vector<engine::RoutineHandle> started = std::move(_startedRoutines);
    _startedRoutines.clear();
    for (const engine::RoutineHandle& h : started)
        if (h.IsRunning()) core::AsyncProcessor::StopCR(h);
    _takeSnapshotsCR = {};
}

std::shared_ptr<engine::Texture2D> AvatarCaptureCam::RenderShot(engine::TextureFormat format,
                                                                const std::string& name) {
    engine::Camera* camera = _camera.Get();
    // Asks the camera, not _targetTexture: a target set since Setup is not bound yet, and reading
    // it would give a picture this camera did not draw.
    engine::RenderTexture* target = camera ? camera->GetTargetTexture() : nullptr;
    if (!target) return nullptr;
    camera->Render();
    std::shared_ptr<engine::Texture2D> texture = core::ColorExtension::RenderTexture2D(target, format);
    if (texture) texture->SetName(name);
    return texture;
}

void AvatarCaptureCam::SaveTexture(const IAvatarPart& part, const engine::Texture2D& texture) {
    IAvatarPart* sub = part.SubPart();
    std::string value;
    // The chosen value names the file: a preset list gives its current id, a range its number. A
    // missing sub-part fails both casts and ends in the warning.
    if (auto* list = dynamic_cast<IAvatarPartPresets*>(sub)) {
        value = list->CurrentPresetId();
    } else if (auto* range = dynamic_cast<IAvatarPartRange*>(sub)) {
        value = engine::compat::Format("{0}", range->NormalizedValue());
    } else {
        engine::Debug::LogWarning("Couldn't render out: " + part.Name());
        return;
    }
    const std::filesystem::path path = engine::compat::Format(
        "PartImages/{0}/{1}/{2}.png", AvatarPartSlot::Name(part.CategorySlot()), part.Id(), value);
    const std::vector<uint8_t> png = engine::EncodePng(texture);
    // The checks run in order and stop at the first failure, so an empty encoding creates no
    // folder.
    if (png.empty() || !engine::File::CreateDirectory(path.parent_path()) || !engine::File::WriteAllBytes(path, png))
        engine::Debug::LogWarning("Couldn't render out: " + part.Name());
}

}  // namespace avatar
