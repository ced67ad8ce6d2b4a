/*
 * Shows a label's text on a 3D text element and keeps it turned with the map view's camera.
 * TrySetup registers the label and makes it opaque once, while TrackCamera finds the camera by tag
 * and path and then turns the label every frame.
 */
#include "legacymap/map/ZarvoCoreLabel.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/TextLabel3D.h"

namespace legacymap {

void ZarvoCoreLabel::TrySetup() {
    // Later calls do nothing, so the label is registered once and its alpha isn't reset.
    if (IsSetup) return;
    Register();
    if (engine::CanvasGroup* group = CanvasGroup()) group->SetAlpha(1);
    IsSetup = true;
}

engine::Component* ZarvoCoreLabel::TextElement() const {
    return TextPro.Get();
}

void ZarvoCoreLabel::ShowText(const std::string& text) {
    if (engine::TextLabel3D* element = TextPro.Get()) element->SetText(text);
}

engine::Routine ZarvoCoreLabel::TrackCamera() {
    co_await engine::WaitForSeconds(1);
    IsTrackingCamera = true;
    engine::SceneObject* map = engine::SceneObject::FindWithTag("MapViewManager");
    engine::Transform* eye = map ? map->GetTransform()->Find("Root/CameraRoot/MapViewCamera") : nullptr;
    engine::Camera* camera = eye ? eye->GetSceneObject()->GetComponent<engine::Camera>() : nullptr;
    if (!camera) {
        engine::Debug::LogWarning("Unable to find MapsCamera for map labels");
        co_return;
    }
    mapsCamera = camera;
    while (true) {
        // The reference is read anew each frame because the camera can be destroyed while the
        // routine runs; the turn is then skipped.
        if (engine::Camera* c = mapsCamera.Get()) TurnWith(*c);
        co_await engine::NextFrame{};
    }
}

}  // namespace legacymap
