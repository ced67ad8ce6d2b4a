/*
 * Messages go to the engine's host channel, and the camera permission is asked of the device, but
 * the location permission is derived from the state of the location service. Checking it can
 * therefore start the service, and repeated checks follow it from Enabled to Granted or Denied.
 */
#include "host/platform/PlatformServiceIOS.h"

#include "engine/core/Engine.h"
#include "engine/core/HostChannel.h"

namespace host {

void PlatformServiceIOS::SendToPlatform(const OutgoingHostMessage& message, const std::string& json) {
    PlatformService::SendToPlatform(message, json);
    engine::Engine::Current().Host().Send(json);
}

void PlatformServiceIOS::RequestCameraPermission() {
    _permissionCamera = ToPermission(Device::RequestPermission(Device::CameraPermission));
}

PlatformService::Permission PlatformServiceIOS::CheckCameraPermission() {
    _permissionCamera = ToPermission(Device::QueryPermission(Device::CameraPermission));
    return _permissionCamera;
}

bool PlatformServiceIOS::IsCameraPermissionRequestPending() const {
    return Device::IsPermissionDialogOpen(Device::CameraPermission);
}

void PlatformServiceIOS::RequestLocationPermission() {
    // Only reads the user's location switch; the service itself is started by
    // CheckLocationPermission.
    _permissionLocation = IsLocationServiceEnabledByUser() ? Permission::Enabled : Permission::Disabled;
}

PlatformService::Permission PlatformServiceIOS::CheckLocationPermission() {
    if (!IsLocationServiceEnabledByUser()) {
        _permissionLocation = Permission::Denied;
        return _permissionLocation;
    }
    switch (GetStatusLocationService()) {
        case engine::LocationServiceStatus::Stopped:
            _permissionLocation = Permission::Enabled;
            // The first check returns Enabled and starts the service; a later check that finds it
            // Running returns Granted.
            StartLocationService();
            break;
        case engine::LocationServiceStatus::Initializing:
            _permissionLocation = Permission::Enabled;
            break;
        case engine::LocationServiceStatus::Running:
            _permissionLocation = Permission::Granted;
            break;
        case engine::LocationServiceStatus::Failed:
            _permissionLocation = Permission::Denied;
            // Reports Denied for now but starts the service again, so a later check can still
            // reach Granted.
            StartLocationService();
            break;
    }
    return _permissionLocation;
}

}  // namespace host
