/*
 * Aligns a camera once, at the start, with a canvas scaler's object and reference resolution;
 * later changes to the scaler are not followed.
 */
#include "core/ui/effects/CanvasCamera.h"

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasScaler.h"

namespace core {

CanvasCamera::CanvasCamera(const CanvasCamera& other) = default;

void CanvasCamera::WhenStarted() {
    engine::CanvasScaler* target = Target.Get();
    engine::Camera* camera = GetComponent<engine::Camera>();
    if (!target || !camera) {
        engine::Debug::LogError("CanvasCamera: \"" + Name() + "\" needs a target scaler and a camera");
        return;
    }
    GetTransform()->SetPosition(target->GetTransform()->Position());
    // Orthographic size is half the view height, so a reference height of 1080 gives 540.
    camera->SetOrthographicSize(target->ReferenceResolution().y / 2);
}

}  // namespace core
