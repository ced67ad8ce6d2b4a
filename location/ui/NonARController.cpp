#include "location/ui/NonARController.h"

#include "engine/core/Log.h"

namespace location {

void NonARController::StartNonAR(engine::Transform* objectToPlace, engine::Vector3 relativePosition) {
    engine::Camera* cam = camera.Get();
    if (!objectToPlace || !cam) {
        engine::Debug::LogError("NonARController: StartNonAR needs an object and a camera; skipped");
        return;
    }
    if (_running) StopNonAR();
    _placed = objectToPlace;
    _savedPosition = objectToPlace->Position();
    _savedRotation = objectToPlace->Rotation();
    engine::Transform* view = cam->GetTransform();
    objectToPlace->SetPosition(view->TransformPoint(_defaultPosition + relativePosition));
    objectToPlace->SetRotation(view->Rotation() * _defaultRotation);
    cam->GetSceneObject()->SetActive(true);
    _running = true;
}

void NonARController::StopNonAR() {
    if (!_running) return;
    _running = false;
    if (engine::Transform* placed = _placed.Get()) {
        placed->SetPosition(_savedPosition);
        placed->SetRotation(_savedRotation);
    }
    _placed = nullptr;
    if (engine::Camera* cam = camera.Get()) cam->GetSceneObject()->SetActive(false);
}

void NonARController::Cleanup() {
    StopNonAR();
}

}  // namespace location
