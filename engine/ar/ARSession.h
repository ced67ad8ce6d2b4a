#pragma once
#include <optional>

#include "engine/ar/ARTypes.h"
#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

namespace engine {

// The AR session service, a scriptable stand-in for the platform's. Availability is the device
// setting `DeviceSupport::IsARSupported()` (one switch for both). The session runs while this
// component is enabled and its object active. The platform's results of a frame (planes found,
// the light estimate of the camera frame) arrive at the end of that frame, so game code sees them
// from the next one, as on a device whose tracking reports after the frame was drawn.
class ARSession : public Component {
public:
    static ARSessionState State();
    // Starts the availability check; it resolves at the end of the next frame.
    static void CheckAvailability();

    // Forgets every tracked plane; a running session starts initializing again.
    void Reset();
    bool IsRunning() const { return IsActiveAndEnabled(); }

    // --- the device side (tests, the host simulator) ---
    // A plane the device will find: tracked at the end of the next frame in which a session runs
    // and an enabled plane manager listens.
    static void AddDevicePlane(Vector3 position, PlaneAlignment alignment = PlaneAlignment::HorizontalUp,
                               Vector2 size = {2, 2});
    // The average brightness every camera frame reports from now on; none: no estimate.
    static void SetLightEstimate(std::optional<float> brightness);
    static std::optional<float> LightEstimate();

protected:
    void WhenEnabled() override;
    void WhenDisabled() override;
};

}  // namespace engine
