#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "location/ui/ARPlane.h"
#include "location/ui/ARRaycastHit.h"

namespace location {
class ARController;
class CameraJoystickUI;
class GoBackUI;
class GoToHomepageUI;
class NonARController;
class OffscreenIndicatorManager;
class UseSpendablesPanelUI;
}  // namespace location

namespace app::testscenes {

// "tests/LocationControls": a play root placed through the AR placement (or in front of the
// non-AR camera), then the use-spendables panel with two units of a test spendable, the camera
// stick (without AR), the back and home buttons and an indicator for a target off screen.
class LocationControlsScene : public engine::Component {
public:
    static constexpr const char* SceneName = "tests/LocationControls";
    static void Register();

    engine::Ref<location::ARController> ar;
    engine::Ref<location::NonARController> nonAR;
    engine::Ref<engine::Transform> root;
    engine::Ref<engine::Collider> ground;
    engine::Ref<engine::Transform> target;
    engine::Ref<location::UseSpendablesPanelUI> spendables;
    engine::Ref<location::CameraJoystickUI> stick;
    engine::Ref<location::GoBackUI> back;
    engine::Ref<location::GoToHomepageUI> home;
    engine::Ref<location::OffscreenIndicatorManager> indicators;

    // Sets the panels up and starts the placement the device allows.
    void Begin();

protected:
    // After the whole scene is built (its objects are alive only then).
    void WhenCreated() override { Begin(); }
    void WhenDestroyed() override;

private:
    void DoSpawnedPlane(location::ARPlane* plane, const location::ARRaycastHit& hit);
    void DoStart();
};

}  // namespace app::testscenes
