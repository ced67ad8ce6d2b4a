#pragma once
#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Routine.h"
#include "host/permissions/IPermissionWarnings.h"

namespace host {

// The legacy map game's permissions: asks the device directly, shows the app's warning panels
// for refusals and keeps querying every second until the permission is granted; for location it
// then starts the device's location service and waits for it to run (8 s, then the device-location
// message, then for as long as it initializes). A new request of a kind replaces the running one.
class Permissions : public engine::Component {
public:
    using Panel = IPermissionWarnings::Panel;

    static constexpr const char* CAMERA_PERMISSION = "android.permission.CAMERA";
    static constexpr const char* LOCATION_PERMISSION = "android.permission.ACCESS_FINE_LOCATION";
    static constexpr float DESIRED_ACCURACY_IN_METERS = 0.1f;
    static constexpr float UPDATE_DISTANCE_IN_METERS = 0.1f;
    static constexpr float _locationPermissionTimeOut = 8.0f;
    // Seconds between two queries of a refused permission.
    static constexpr float QueryInterval = 1.0f;

    // Per engine.
    static engine::Delegate<void()>& OnCameraPermissionGranted();
    static engine::Delegate<void()>& OnLocationPermissionGranted();

    // The panels' side; kept weakly (per engine), so a destroyed registrant reads as none.
    static IPermissionWarnings* Warnings();
    static void SetWarnings(IPermissionWarnings* warnings);

    void RequestCameraPermission();
    void RequestLocationPermission();
    void OpenAppPermissionSettings();
    void OpenDevicePermissionSettings();

    const engine::RoutineHandle& CR_RequestCameraPermission() const { return _crRequestCameraPermission; }
    const engine::RoutineHandle& CR_RequestLocationPermission() const { return _crRequestLocationPermission; }

private:
    engine::Routine RequestCameraPermissionCR();
    engine::Routine RequestLocationPermissionCR();

    engine::RoutineHandle _crRequestCameraPermission;
    engine::RoutineHandle _crRequestLocationPermission;
};

}  // namespace host
