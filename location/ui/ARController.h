#pragma once
#include <memory>
#include <vector>

#include "core/ComponentSetup.h"
#include "engine/ar/ARSession.h"
#include "engine/ar/ARSessionOrigin.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Camera.h"
#include "host/bridge/legacy/IARController.h"
#include "location/ar/ARDragger.h"
#include "location/ar/ARGuidePanel.h"
#include "location/ar/ARScaler.h"
#include "location/ar/ARScene.h"
#include "location/ui/ARPlane.h"
#include "location/ui/ARRaycastHit.h"
#include "tutorials/TutorialElement.h"

namespace engine {
class Transform;
}

namespace location {

// Places one object on a surface the player picks: scans for a plane (with a guide and a
// low-light warning), places the object where the player taps, lets the player drag and pinch it
// after `ShowStartButton`, and reports the confirmation.
class ARController : public core::ComponentSetup, public host::IARController {
public:
    enum class State { Scanning = 0, ScanComplete = 1, ReadyToSpawn = 2, Spawned = 3, WaitingToStart = 4, Started = 5 };

    using SpawnedCallback = engine::Delegate<void(ARPlane* plane, const ARRaycastHit& hit)>;
    using StartCallback = engine::Delegate<void()>;

    // false when low light begins, true when it ends.
    engine::Delegate<void(bool)> OnChangedBrightness;

    // Waits for the session's availability check and calls `onCheckDone` (a routine of its caller).
    static engine::Routine CheckSupport(engine::Delegate<void()> onCheckDone);
    // True under the editor's platform service; otherwise unless the session is unsupported or
    // needs an install.
    static bool IsARSupported();

    void StartAR(engine::Transform* spawnedObject, engine::Vector3 relativePosition, SpawnedCallback onSpawned,
                 StartCallback onStart);
    void ShowStartButton();
    // Nothing without a running placement.
    void StopAR() override;

    State CurrentState() const { return _state; }
    // Between `StartAR` and `StopAR`.
    bool IsRunning() const { return static_cast<bool>(_scene); }
    bool PlaneDetection() const;
    void SetPlaneDetection(bool on);
    bool IsLowLight() const { return _lowLight; }
    engine::ARSessionOrigin* Origin() const { return _origin.Get(); }
    ARDragger* Dragger() const { return _dragger.Get(); }
    ARScaler* Scaler() const { return _scaler.Get(); }
    ARGuidePanel* GuidePanel() const { return _guidePanel.Get(); }
    ARScene* Scene() const { return _scene.get(); }
    // The origin's camera (the one the game environment switches to a plain background).
    engine::Camera* OriginCamera() const { return _origin ? _origin->GetCamera() : nullptr; }
    // One element, the drag tutorial; empty when the scene gave none.
    std::vector<tutorials::TutorialElement*> Tutorial() const;

    void SetSession(engine::ARSession* session) { _session = session; }
    void SetOrigin(engine::ARSessionOrigin* origin) { _origin = origin; }
    void SetDragger(ARDragger* dragger) { _dragger = dragger; }
    void SetScaler(ARScaler* scaler) { _scaler = scaler; }
    void SetGuidePanel(ARGuidePanel* panel) { _guidePanel = panel; }
    void SetDragTutorial(tutorials::TutorialElement* element) { _dragTutorial = element; }

    void Cleanup() override;

protected:
    void EachFrame() override;

private:
    engine::Routine ScanRoutine();
    void SetState(State state);
    void RenderGuide(ARGuidePanel::Guide guide, engine::Delegate<void()> onConfirm = {});
    void CheckBrightness();
    void HandleLowLight();
    void HandleNormalLight();
    void SpawnPlane(ARPlane* plane, const ARRaycastHit& hit);
    void DoStartGame();

    engine::Ref<engine::ARSession> _session;
    engine::Ref<engine::ARSessionOrigin> _origin;
    engine::Ref<ARDragger> _dragger;
    engine::Ref<ARScaler> _scaler;
    engine::Ref<ARGuidePanel> _guidePanel;
    engine::Ref<tutorials::TutorialElement> _dragTutorial;
    engine::Ref<engine::Transform> _spawnedObject;
    std::unique_ptr<ARScene> _scene;
    State _state = State::Scanning;
    engine::Pose _spawnedObjectPose;
    SpawnedCallback _onSpawned;
    StartCallback _onStart;
    bool _lowLight = false;
};

}  // namespace location
