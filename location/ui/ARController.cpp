/*
 * Runs one AR placement at a time, from scanning for planes to the start of the game. StartAR
 * parks the object out of view and scans; a tap then places it and calls the caller back,
 * ShowStartButton turns on dragging and scaling, and the guide's confirmation starts the game. A
 * non-null _scene marks a running placement, and the state decides which guide shows. Low light
 * puts its own guide in front until the light returns. StopAR ends the placement and restores the
 * object's pose.
 */
#include "location/ui/ARController.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "host/platform/PlatformVariant.h"
#include "location/ar/ARInput.h"

namespace location {

namespace {
constexpr float kLowLightBrightness = 0.2f;
constexpr double kScanSeconds = 4;
constexpr float kScanCompleteSeconds = 2;
// Out of view until the player's tap places it.
constexpr float kParkingHeight = 10000;
}  // namespace

engine::Routine ARController::CheckSupport(engine::Delegate<void()> onCheckDone) {
    engine::ARSession::CheckAvailability();
    auto checked = [] {
        engine::ARSessionState s = engine::ARSession::State();
        return s == engine::ARSessionState::Unsupported || s == engine::ARSessionState::NeedsInstall ||
               s == engine::ARSessionState::Ready || s == engine::ARSessionState::SessionInitializing;
    };
    co_await engine::WaitUntil(checked);
    if (onCheckDone) onCheckDone();
}

// Outside the editor, a state other than the two named counts as supported, even while the check
// is still running, so ask after CheckSupport has called back.
bool ARController::IsARSupported() {
    if (host::SelectedPlatformVariant() == host::PlatformVariant::Editor) return true;
    engine::ARSessionState s = engine::ARSession::State();
    return s != engine::ARSessionState::Unsupported && s != engine::ARSessionState::NeedsInstall;
}

void ARController::StartAR(engine::Transform* spawnedObject, engine::Vector3 relativePosition,
                           SpawnedCallback onSpawned, StartCallback onStart) {
    if (!spawnedObject) {
        engine::Debug::LogError("ARController: StartAR without an object to place; skipped");
        return;
    }
    // A placement already running gives its object back first.
    StopAR();
    // These follow StopAR because it restores the previous object through _spawnedObject. If the
    // same object is placed again, its pose is read after that restore; otherwise the parking
    // height of 10000 would be saved as its own.
    _spawnedObject = spawnedObject;
    _onSpawned = std::move(onSpawned);
    _onStart = std::move(onStart);
    _spawnedObjectPose = {spawnedObject->Position(), spawnedObject->Rotation()};
    engine::Vector3 parked = spawnedObject->Position();
    parked.y = kParkingHeight;
    spawnedObject->SetPosition(parked);

    _scene = std::make_unique<ARScene>(_session.Get(), _origin.Get(), relativePosition);
    SetPlaneDetection(true);
    if (ARGuidePanel* guide = _guidePanel.Get()) guide->Setup();
    SetState(State::Scanning);
    StartRoutine(ScanRoutine());
}

// A plane known at the start leads straight to ReadyToSpawn. One found during the wait shows
// ScanComplete for two seconds first, and a timeout after four seconds skips that message.
engine::Routine ARController::ScanRoutine() {
    if (_scene && _scene->PlaneCount() == 0) {
        const double start = engine::Engine::Current().GameTime();
        auto found = [this, start] {
            return !_scene || _scene->PlaneCount() > 0 || engine::Engine::Current().GameTime() - start > kScanSeconds;
        };
        co_await engine::WaitUntil(found);
        // The wait also ends when the scene is gone, so this must come before the plane count.
        if (!_scene) co_return;
        if (_scene->PlaneCount() > 0) {
            SetState(State::ScanComplete);
            co_await engine::WaitForSeconds{kScanCompleteSeconds};
        }
    }
    SetState(State::ReadyToSpawn);
}

bool ARController::PlaneDetection() const {
    engine::ARPlaneManager* tracker = _scene ? _scene->PlaneTracker() : nullptr;
    return tracker && tracker->Enabled();
}

void ARController::SetPlaneDetection(bool on) {
    engine::ARPlaneManager* tracker = _scene ? _scene->PlaneTracker() : nullptr;
    if (!tracker) return;
    // Planes already found are objects of their own and are switched along with the tracker;
    // disabling the tracker alone would leave them in view.
    for (engine::ARPlane* plane : tracker->Trackables()) plane->GetSceneObject()->SetActive(on);
    tracker->SetEnabled(on);
}

void ARController::RenderGuide(ARGuidePanel::Guide guide, engine::Delegate<void()> onConfirm) {
    ARGuidePanel* panel = _guidePanel.Get();
    if (!panel) return;
    panel->Render(guide, std::move(onConfirm));
    panel->ShowTween();
}

void ARController::SetState(State state) {
    _state = state;
    // The state is stored even in low light and only its guide is held back; HandleNormalLight
    // sets the same state again to draw it.
    if (_lowLight) return;
    switch (state) {
        case State::Scanning: RenderGuide(ARGuidePanel::Guide::Scan); break;
        case State::ScanComplete: RenderGuide(ARGuidePanel::Guide::ScanComplete); break;
        case State::ReadyToSpawn: RenderGuide(ARGuidePanel::Guide::Place); break;
        case State::WaitingToStart:
            RenderGuide(ARGuidePanel::Guide::Start, engine::Bind(this, &ARController::DoStartGame));
            break;
        case State::Spawned:
        case State::Started:
            if (ARGuidePanel* panel = _guidePanel.Get()) panel->HideTween();
            break;
    }
}

void ARController::EachFrame() {
    if (!_scene) return;
    CheckBrightness();
    // The scene is tested again because a brightness listener may have called StopAR.
    if (!_scene || _lowLight || _state != State::ReadyToSpawn) return;
    if (engine::Input::TouchCount() < 1 || engine::Input::GetTouch(0).phase != engine::TouchPhase::Began) return;
    if (IsUIElementSelected()) return;
    ARScene::PlaneHit hit = _scene->Raycast(engine::Input::GetTouch(0).position);
    SpawnPlane(hit.first, hit.second);
}

// Acts only on a crossing: 0.25 to 0.15 reports low light once, and 0.1 after that reports
// nothing. Exactly 0.2, or no reading at all, counts as normal.
void ARController::CheckBrightness() {
    if (_state == State::Started) return;
    const std::optional<float> brightness = _scene->Brightness;
    if (brightness) {
        const bool low = *brightness < kLowLightBrightness;
        if (low && !_lowLight) {
            HandleLowLight();
        } else if (!low && _lowLight) {
            HandleNormalLight();
        }
    } else if (_lowLight) {
        HandleNormalLight();
    }
}

void ARController::HandleLowLight() {
    _lowLight = true;
    // Relies on the order of the State values. Once the object is placed, detection is already off
    // and a change of light must leave it off.
    if (_state <= State::ReadyToSpawn) SetPlaneDetection(false);
    RenderGuide(ARGuidePanel::Guide::Lights);
    if (OnChangedBrightness) OnChangedBrightness(false);
}

void ARController::HandleNormalLight() {
    // Must be cleared before SetState, which draws no guide while it is set.
    _lowLight = false;
    if (_state <= State::ReadyToSpawn) SetPlaneDetection(true);
    SetState(_state);
    if (OnChangedBrightness) OnChangedBrightness(true);
}

void ARController::SpawnPlane(ARPlane* plane, const ARRaycastHit& hit) {
    SetPlaneDetection(false);
    if (engine::Transform* object = _spawnedObject.Get()) {
        object->GetSceneObject()->SetActive(true);
        _scene->Spawn(object, plane, false);
    }
    // Set before the callback runs, so that a ShowStartButton called from it is not overwritten by
    // Spawned.
    SetState(State::Spawned);
    // Copy first: the callback may stop or restart the placement.
    SpawnedCallback callback = _onSpawned;
    if (callback) callback(plane, hit);
}

void ARController::ShowStartButton() {
    if (!_scene) return;
    if (ARDragger* dragger = _dragger.Get()) {
        dragger->target = _spawnedObject;
        dragger->requireRaycastHit = false;
        dragger->SetEnabled(true);
    }
    if (ARScaler* scaler = _scaler.Get()) {
        scaler->Setup();
        scaler->SetEnabled(true);
    }
    SetState(State::WaitingToStart);
}

void ARController::DoStartGame() {
    if (ARDragger* dragger = _dragger.Get()) {
        dragger->SetEnabled(false);
        dragger->target = nullptr;
    }
    if (ARScaler* scaler = _scaler.Get()) {
        scaler->SetEnabled(false);
        scaler->Setup();
    }
    SetState(State::Started);
    // Copied because the callback may call StartAR, which replaces _onStart while it runs.
    StartCallback callback = _onStart;
    if (callback) callback();
}

void ARController::StopAR() {
    if (!_scene) return;
    // Listeners last for one placement and have to be added again for the next.
    OnChangedBrightness.Clear();
    if (IsAlive()) StopAllRoutines();
    // Moving the scene out first leaves _scene null, so a nested StopAR during Dispose returns at
    // once.
    std::unique_ptr<ARScene> scene = std::move(_scene);
    scene->Dispose();
    // Only an object that still exists gets its pose back.
    if (engine::Transform* object = _spawnedObject.Get())
        object->SetPositionAndRotation(_spawnedObjectPose.position, _spawnedObjectPose.rotation);
    if (ARGuidePanel* guide = _guidePanel.Get()) guide->Hide();
}

std::vector<tutorials::TutorialElement*> ARController::Tutorial() const {
    if (tutorials::TutorialElement* element = _dragTutorial.Get()) return {element};
    return {};
}

void ARController::Cleanup() {
    StopAR();
}

}  // namespace location
