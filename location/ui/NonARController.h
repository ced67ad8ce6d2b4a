#pragma once
#include <vector>

#include "core/ComponentSetup.h"
#include "engine/ar/ARTypes.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "tutorials/TutorialElement.h"

namespace engine {
class Transform;
}

namespace location {

// Shows the play scene without AR: the object stands at the default pose in front of this
// controller's own camera.
class NonARController : public core::ComponentSetup {
public:
    // Saves the object's pose, puts it at the default pose of the camera for `relativePosition`
    // and activates the camera's object. Without a camera or an object: logged, nothing moves.
    void StartNonAR(engine::Transform* spawnedObject, engine::Vector3 relativePosition);
    // When the object still exists: its pose back, the camera's object off and its local pose reset.
    void StopNonAR();

    engine::Camera* Camera() const { return _camera.Get(); }
    void SetCamera(engine::Camera* camera) { _camera = camera; }
    const std::vector<engine::Ref<tutorials::TutorialElement>>& Tutorial() const { return _tutorial; }
    void SetTutorial(std::vector<engine::Ref<tutorials::TutorialElement>> tutorial) { _tutorial = std::move(tutorial); }

    void Cleanup() override;

private:
    engine::Ref<engine::Camera> _camera;
    std::vector<engine::Ref<tutorials::TutorialElement>> _tutorial;
    engine::Ref<engine::Transform> _spawnedObject;
    engine::Pose _spawnedObjectPose;
};

}  // namespace location
