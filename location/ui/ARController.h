#pragma once
#include "engine/render/Camera.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "tutorials/TutorialElement.h"
#include <vector>

#include "core/ComponentSetup.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "location/ui/ARRaycastHit.h"

namespace engine {
class Camera;
class SceneObject;
class Transform;
}  // namespace engine
namespace tutorials {
class TutorialElement;
}

namespace location {

class ARPlane;

// Places one object on a surface the player picks. The device side (plane detection, the tap on
// a plane, the start button, the light estimate) reaches the controller through `PlaceOnPlane`,
// `PressStart` and `SetLowLight`, which the platform glue, the host simulator and tests call.
class ARController : public core::ComponentSetup {
public:
    // Values are the placement's wire numbers; `None` means no placement is running.
    enum class ARState { None = -1, Scanning = 0, Spawned = 3, WaitingToStart = 4, Started = 5 };

    using SpawnedCallback = engine::Delegate<void(ARPlane* plane, const ARRaycastHit& hit)>;
    using StartCallback = engine::Delegate<void()>;

    // false when low light starts, true when it ends.
    engine::Delegate<void(bool)> OnChangedBrightness;

    // Saves the object's pose, parks it out of sight and starts scanning with plane detection on.
    // A placement already running is stopped first (its object gets its pose back).
    void StartAR(engine::Transform* objectToPlace, engine::Vector3 relativePosition, SpawnedCallback onSpawned,
                 StartCallback onStart);
    // No-op without a running placement. Otherwise clears `OnChangedBrightness`, ends the
    // placement, restores the object's saved pose and hides the guide panel.
    void StopAR();
    // While spawned: drag and scale on, the start button up, state `WaitingToStart`.
    void ShowStartButton();

    // The player tapped `plane` at `hit` (only while scanning): the object moves to the hit's
    // pose plus the relative position, detection stops, state `Spawned`, on-spawned is called.
    void PlaceOnPlane(ARPlane* plane, const ARRaycastHit& hit);
    // The player's start (only while waiting to start): state `Started`, on-start is called.
    void PressStart();
    // The light estimate: raises `OnChangedBrightness` on each change of the low-light condition.
    void SetLowLight(bool low);

    ARState State() const { return _state; }
    bool PlaneDetection() const { return _planeDetection; }
    bool DragEnabled() const { return _dragEnabled; }
    bool ScaleEnabled() const { return _scaleEnabled; }
    bool IsLowLight() const { return _lowLight; }

    // One element, the drag tutorial; empty when the scene gave none.
    std::vector<tutorials::TutorialElement*> Tutorial() const;

    // The AR origin's camera (the one the game environment switches to a plain background).
    engine::Camera* OriginCamera() const { return _originCamera.Get(); }
    void SetOriginCamera(engine::Camera* camera) { _originCamera = camera; }
    void SetDragTutorial(tutorials::TutorialElement* element) { _dragTutorial = element; }
    // Scanning guide and start button objects, both optional.
    void SetGuidePanel(engine::SceneObject* panel) { _guidePanel = panel; }
    engine::SceneObject* GuidePanel() const { return _guidePanel.Get(); }
    void SetStartButton(engine::SceneObject* button) { _startButton = button; }
    engine::SceneObject* StartButton() const { return _startButton.Get(); }

    // Where a placed-but-unplaced object waits, far below the scene.
    static engine::Vector3 ParkingPosition() { return {0, -10000, 0}; }

    void Cleanup() override;

private:
    struct SavedPose {
        engine::Vector3 position;
        engine::Quaternion rotation = engine::Quaternion::Identity();
        engine::Vector3 scale{1, 1, 1};
    };
    static void SetObjectActive(engine::SceneObject* object, bool active);

    engine::Ref<engine::Camera> _originCamera;
    engine::Ref<tutorials::TutorialElement> _dragTutorial;
    engine::Ref<engine::SceneObject> _guidePanel;
    engine::Ref<engine::SceneObject> _startButton;

    engine::Ref<engine::Transform> _placed;
    SavedPose _savedPose;
    engine::Vector3 _relativePosition;
    SpawnedCallback _onSpawned;
    StartCallback _onStart;
    ARState _state = ARState::None;
    bool _planeDetection = false;
    bool _dragEnabled = false;
    bool _scaleEnabled = false;
    bool _lowLight = false;
};

}  // namespace location
