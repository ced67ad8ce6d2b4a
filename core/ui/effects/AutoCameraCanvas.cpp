/*
 * Waits in a routine for a tagged camera and hooks the canvas to it. The start checks for the
 * canvas and launches the routine, which polls once per frame and ends by destroying the
 * component.
 */
#include "core/ui/effects/AutoCameraCanvas.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

namespace core {

void AutoCameraCanvas::WhenStarted() {
    if (!GetComponent<engine::Canvas>()) {
        engine::Debug::LogError("AutoCameraCanvas: \"" + Name() + "\" has no canvas");
        engine::Destroy(this);
        // Without this return the routine would start on a component already handed to `Destroy`.
        return;
    }
    StartRoutine(Bind());
}

engine::Routine AutoCameraCanvas::Bind() {
    co_await engine::NextFrame{};
    while (true) {
        engine::SceneObject* tagged = engine::SceneObject::FindWithTag(CameraTag);
        engine::Camera* camera = tagged ? tagged->GetComponent<engine::Camera>() : nullptr;
        // Fetched anew on each pass, since the canvas may have gone while the routine waited.
        engine::Canvas* canvas = GetComponent<engine::Canvas>();
        if (camera && canvas) {
            canvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
            canvas->SetWorldCamera(camera);
            engine::Destroy(this);
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

}  // namespace core
