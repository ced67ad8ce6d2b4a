/*
 * Moves an existing object in front of a separate camera and later undoes it. `StartNonAR` keeps
 * the object's world pose and a reference to it; `StopNonAR` uses both to put it back, and
 * `Cleanup` does the same for a session still open.
 */
#include "location/ui/NonARController.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "location/ar/ARScene.h"

namespace location {

void NonARController::StartNonAR(engine::Transform* spawnedObject, engine::Vector3 relativePosition) {
    engine::Camera* camera = _camera.Get();
    if (!spawnedObject || !camera) {
        engine::Debug::LogError("NonARController: StartNonAR needs an object and a camera; skipped");
        return;
    }
    _spawnedObject = spawnedObject;
    // Taken before the move. Stop before starting again with the same object, or the placed pose
    // would be saved as the one to restore.
    _spawnedObjectPose = {spawnedObject->Position(), spawnedObject->Rotation()};
    engine::Pose pose = ARScene::DefaultSpawnPose(*camera->GetTransform(), relativePosition);
    spawnedObject->SetPositionAndRotation(pose.position, pose.rotation);
    camera->GetSceneObject()->SetActive(true);
}

void NonARController::StopNonAR() {
    engine::Transform* object = _spawnedObject.Get();
    if (!object) return;
    object->SetPositionAndRotation(_spawnedObjectPose.position, _spawnedObjectPose.rotation);
    // Emptied so that a later `Cleanup` finds nothing to restore and leaves the object where it is
    // by then.
    _spawnedObject = nullptr;
    if (engine::Camera* camera = _camera.Get()) {
        camera->GetSceneObject()->SetActive(false);
        camera->GetTransform()->SetLocalPosition(engine::Vector3::Zero());
        camera->GetTransform()->SetLocalRotation(engine::Quaternion::Identity());
    }
}

void NonARController::Cleanup() {
    StopNonAR();
}

}  // namespace location
