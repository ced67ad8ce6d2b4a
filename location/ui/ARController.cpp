#include "location/ui/ARController.h"

#include "engine/core/Log.h"

namespace location {

void ARController::SetObjectActive(engine::SceneObject* object, bool active) {
    if (object) object->SetActive(active);
}

void ARController::StartAR(engine::Transform* objectToPlace, engine::Vector3 relativePosition,
                           SpawnedCallback onSpawned, StartCallback onStart) {
    if (!objectToPlace) {
        engine::Debug::LogError("ARController: StartAR without an object to place; skipped");
        return;
    }
    if (_state != ARState::None) StopAR();
    _placed = objectToPlace;
    _savedPose = {objectToPlace->Position(), objectToPlace->Rotation(), objectToPlace->LocalScale()};
    objectToPlace->SetPosition(ParkingPosition());
    _relativePosition = relativePosition;
    _onSpawned = std::move(onSpawned);
    _onStart = std::move(onStart);
    _planeDetection = true;
    _dragEnabled = false;
    _scaleEnabled = false;
    _state = ARState::Scanning;
    SetObjectActive(_guidePanel.Get(), true);
    SetObjectActive(_startButton.Get(), false);
}

void ARController::PlaceOnPlane(ARPlane* plane, const ARRaycastHit& hit) {
    if (_state != ARState::Scanning) return;
    if (engine::Transform* placed = _placed.Get()) {
        placed->SetPosition(hit.position + hit.rotation * _relativePosition);
        placed->SetRotation(hit.rotation);
    }
    _planeDetection = false;
    _state = ARState::Spawned;
    SetObjectActive(_guidePanel.Get(), false);
    // Copy first: the callback may stop or restart the placement.
    SpawnedCallback callback = _onSpawned;
    if (callback) callback(plane, hit);
}

void ARController::ShowStartButton() {
    if (_state != ARState::Spawned) return;
    _dragEnabled = true;
    _scaleEnabled = true;
    _state = ARState::WaitingToStart;
    SetObjectActive(_startButton.Get(), true);
}

void ARController::PressStart() {
    if (_state != ARState::WaitingToStart) return;
    _dragEnabled = false;
    _scaleEnabled = false;
    _state = ARState::Started;
    SetObjectActive(_startButton.Get(), false);
    StartCallback callback = _onStart;
    if (callback) callback();
}

void ARController::SetLowLight(bool low) {
    if (low == _lowLight) return;
    _lowLight = low;
    if (OnChangedBrightness) OnChangedBrightness(!low);
}

void ARController::StopAR() {
    if (_state == ARState::None) return;
    OnChangedBrightness.Clear();
    _state = ARState::None;
    _planeDetection = false;
    _dragEnabled = false;
    _scaleEnabled = false;
    _onSpawned.Clear();
    _onStart.Clear();
    if (engine::Transform* placed = _placed.Get()) {
        placed->SetPosition(_savedPose.position);
        placed->SetRotation(_savedPose.rotation);
        placed->SetLocalScale(_savedPose.scale);
    }
    _placed = nullptr;
    SetObjectActive(_guidePanel.Get(), false);
    SetObjectActive(_startButton.Get(), false);
}

std::vector<tutorials::TutorialElement*> ARController::Tutorial() const {
    if (tutorials::TutorialElement* element = _dragTutorial.Get()) return {element};
    return {};
}

void ARController::Cleanup() {
    StopAR();
}

}  // namespace location
