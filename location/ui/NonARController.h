#pragma once
#include "engine/render/Camera.h"
#include "engine/core/Transform.h"
#include "tutorials/TutorialElement.h"
#include <vector>

#include "core/ComponentSetup.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine
namespace tutorials {
class TutorialElement;
}

namespace location {

// Shows the play scene without AR: the object stands at a fixed pose in front of this
// controller's own camera.
class NonARController : public core::ComponentSetup {
public:
    // Saves the object's pose, puts it at the default pose in front of `camera` plus
    // `relativePosition` (both in the camera's space) and activates the camera's object. A
    // placement already running is stopped first. Without a camera: logged, nothing moves.
    void StartNonAR(engine::Transform* objectToPlace, engine::Vector3 relativePosition);
    // Restores the saved pose and deactivates the camera; nothing without a running placement.
    void StopNonAR();
    bool IsRunning() const { return _running; }

    engine::Ref<engine::Camera> camera;
    std::vector<engine::Ref<tutorials::TutorialElement>> tutorial;

    // The default pose in the camera's space.
    engine::Vector3 DefaultPosition() const { return _defaultPosition; }
    void SetDefaultPosition(engine::Vector3 value) { _defaultPosition = value; }
    engine::Quaternion DefaultRotation() const { return _defaultRotation; }
    void SetDefaultRotation(engine::Quaternion value) { _defaultRotation = value; }

    void Cleanup() override;

private:
    engine::Vector3 _defaultPosition{0, -1, 3};
    engine::Quaternion _defaultRotation = engine::Quaternion::Identity();

    engine::Ref<engine::Transform> _placed;
    engine::Vector3 _savedPosition;
    engine::Quaternion _savedRotation = engine::Quaternion::Identity();
    bool _running = false;
};

}  // namespace location
