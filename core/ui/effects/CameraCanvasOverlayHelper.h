#pragma once
#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"

namespace engine {
class BaseRaycaster;
}

namespace core {

// Hands the input priority between a camera-space canvas and the overlay canvas: the overlay's
// raycaster is switched off while the camera view has the priority. One frame after it starts it
// matches its canvas's camera to the overlay raycaster's object (local position, and an
// orthographic size of that camera's local height, at least 1).
class CameraCanvasOverlayHelper : public engine::Component {
public:
    using PriorityHandler = engine::Delegate<void(bool)>;

    CameraCanvasOverlayHelper() = default;
    CameraCanvasOverlayHelper(const CameraCanvasOverlayHelper& other);

    // true when the camera view takes the priority, false when it returns to the overlay. Kept per
    // engine; handlers are added and removed with the same delegate.
    static void AddOnCameraCanvasPriority(PriorityHandler::HandlerType handler);
    static void RemoveOnCameraCanvasPriority(const PriorityHandler::HandlerType& handler);

    void GetPriorityForCamera();
    void ReleasePriorityToOverlay();

    // Layout.
    void SetOverlayRaycaster(engine::BaseRaycaster* raycaster) { _overlayRaycaster = raycaster; }

    void WhenStarted() override;

private:
    engine::Routine MatchCamera();
    static void Raise(bool cameraHasPriority);

    engine::Ref<engine::BaseRaycaster> _overlayRaycaster;
};

}  // namespace core
