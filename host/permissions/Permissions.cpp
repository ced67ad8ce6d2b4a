/*
 * Asks for the camera and location permissions in two coroutines that span many frames. Each one
 * sends the request, waits for the system dialog to close, shows a panel matching a refusal and
 * then polls until the permission is granted. The location one goes on to start the location
 * service before it reports success. The routine handles belong to the component, while the
 * granted events and the panels' registration sit in the engine's registry, shared by its
 * Permissions components. The panels may vanish between frames, so they are looked up afresh for
 * each step and never kept across the polling.
 */
#include "host/permissions/Permissions.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/input/Input.h"
#include "host/log/DeveloperLog.h"
#include "host/platform/Device.h"

namespace host {

namespace {

struct PermissionsStatics {
    engine::Delegate<void()> onCameraPermissionGranted;
    engine::Delegate<void()> onLocationPermissionGranted;
    engine::Ref<IPermissionWarnings> warnings;
};

PermissionsStatics& Statics() {
    return engine::Engine::Current().GetRegistry().Get<PermissionsStatics>();
}

// The registered panels, or null with the skipped step logged.
IPermissionWarnings* WarningsFor(const char* step) {
    // A null result skips only the display step; callers go on polling, so a grant is still
    // noticed in a scene without panels.
    IPermissionWarnings* warnings = Permissions::Warnings();
    if (!warnings)
        DeveloperLog::LogError(std::string("Permissions: no warning panels in the scene; skipped: ") + step);
    return warnings;
}

void RaiseIfSet(const engine::Delegate<void()>& event) {
    if (event) event();
}

}  // namespace

engine::Delegate<void()>& Permissions::OnCameraPermissionGranted() {
    return Statics().onCameraPermissionGranted;
}

engine::Delegate<void()>& Permissions::OnLocationPermissionGranted() {
    return Statics().onLocationPermissionGranted;
}

// Reading works without an engine and then gives null, whereas SetWarnings and the two events go
// through Engine::Current().
IPermissionWarnings* Permissions::Warnings() {
    engine::Engine* e = engine::Engine::CurrentOrNull();
    return e ? e->GetRegistry().Get<PermissionsStatics>().warnings.Get() : nullptr;
}

void Permissions::SetWarnings(IPermissionWarnings* warnings) {
    Statics().warnings = warnings;
}

void Permissions::RequestCameraPermission() {
    // The old routine has to stop before its handle is overwritten; otherwise both would keep
    // polling and each would raise the granted event.
    if (_crRequestCameraPermission) StopRoutine(_crRequestCameraPermission);
    _crRequestCameraPermission = StartRoutine(RequestCameraPermissionCR());
}

void Permissions::RequestLocationPermission() {
    if (_crRequestLocationPermission) StopRoutine(_crRequestLocationPermission);
    _crRequestLocationPermission = StartRoutine(RequestLocationPermissionCR());
}

void Permissions::OpenAppPermissionSettings() {
    Device::OpenAppSettings();
}

void Permissions::OpenDevicePermissionSettings() {
    Device::OpenAppSettings();
}

engine::Routine Permissions::RequestCameraPermissionCR() {
    Device::RequestPermission(CAMERA_PERMISSION);
    while (Device::IsPermissionDialogOpen(CAMERA_PERMISSION)) co_await engine::NextFrame{};
    // The state is queried after the dialog has closed, because RequestPermission returns before
    // the user has answered when a dialog stays open.
    DevicePermissionAnswer answer = Device::QueryPermission(CAMERA_PERMISSION);
    if (answer == DevicePermissionAnswer::Denied) {
        if (IPermissionWarnings* w = WarningsFor("the camera don't-ask panel")) {
            // A final refusal first clears whatever panel is up, then shows its own; the
            // may-ask-again branch below shows its panel without clearing.
            w->HideActivePanel(true);
            w->ShowPanel(Panel::CameraPermissionDontAsk);
        }
    } else if (answer == DevicePermissionAnswer::ShouldAsk) {
        if (IPermissionWarnings* w = WarningsFor("the camera denied panel"))
            w->ShowPanel(Panel::CameraPermissionDenied);
    }
    // There is no time limit. A permission already granted passes straight through without
    // waiting; one granted later, say on the settings page, is noticed at the next query.
    while (Device::QueryPermission(CAMERA_PERMISSION) != DevicePermissionAnswer::Granted)
        co_await engine::WaitForSeconds{QueryInterval};
    // Without panels there is nothing shown to hide.
    if (IPermissionWarnings* w = Warnings()) {
        // Both panels are hidden whichever one this run showed, since a replaced earlier run may
        // have left the other one up.
        w->HidePanel(Panel::CameraPermissionDenied, true);
        w->HidePanel(Panel::CameraPermissionDontAsk, true);
    }
    // The handle is cleared before the event, so a handler that requests the permission again
    // starts a new routine instead of stopping the one that is calling it.
    _crRequestCameraPermission = {};
    RaiseIfSet(OnCameraPermissionGranted());
}

// The first half mirrors the camera routine with its own panels. The grant alone does not raise
// the event here: the location service must also reach Running.
engine::Routine Permissions::RequestLocationPermissionCR() {
    Device::RequestPermission(LOCATION_PERMISSION);
    while (Device::IsPermissionDialogOpen(LOCATION_PERMISSION)) co_await engine::NextFrame{};
    DevicePermissionAnswer answer = Device::QueryPermission(LOCATION_PERMISSION);
    if (answer == DevicePermissionAnswer::Denied) {
        if (IPermissionWarnings* w = WarningsFor("the app location permission panel")) {
            w->HideActivePanel(true);
            w->ShowPanel(Panel::AppLocationPermission);
        }
    } else if (answer == DevicePermissionAnswer::ShouldAsk) {
        if (IPermissionWarnings* w = WarningsFor("the app location permission denied panel"))
            w->ShowPanel(Panel::AppLocationPermissionDenied);
    }
    while (Device::QueryPermission(LOCATION_PERMISSION) != DevicePermissionAnswer::Granted)
        co_await engine::WaitForSeconds{QueryInterval};
    // Without panels there is nothing shown to hide.
    if (IPermissionWarnings* w = Warnings()) {
        w->HidePanel(Panel::AppLocationPermission, true);
        w->HidePanel(Panel::AppLocationPermissionDenied, true);
    }

    engine::LocationService& location = engine::Input::Location();
    location.Start(DESIRED_ACCURACY_IN_METERS, UPDATE_DISTANCE_IN_METERS);
    // The wait is measured in game time. With a start at 20.0 and the 8 second limit, the loop
    // ends once the time reaches 28.0, or earlier when the status leaves Initializing.
    double start = engine::Engine::Current().GameTime();
    while (location.Status() == engine::LocationServiceStatus::Initializing &&
           engine::Engine::Current().GameTime() - start < _locationPermissionTimeOut)
        co_await engine::NextFrame{};
    if (location.Status() == engine::LocationServiceStatus::Running) {
        _crRequestLocationPermission = {};
        RaiseIfSet(OnLocationPermissionGranted());
        co_return;
    }
    // Reached on a timeout and also when the service left Initializing without running, so the
    // message covers both cases.
    IPermissionWarnings* messages = WarningsFor("the device location message");
    if (messages) messages->ShowDeviceLocationMessage();
    while (location.Status() == engine::LocationServiceStatus::Initializing) co_await engine::NextFrame{};
    _crRequestLocationPermission = {};
    // When the service ends in another state than Running, the event is not raised and the message
    // stays on screen.
    if (location.Status() != engine::LocationServiceStatus::Running) co_return;
    // The panels may have gone while the service started.
    if (IPermissionWarnings* w = Permissions::Warnings()) w->HideActiveMessage();
    RaiseIfSet(OnLocationPermissionGranted());
}

}  // namespace host
