/*
 * Each outgoing message passes through a Java callback object fetched during set-up, while camera
 * and location permissions are put to the device and translated by ToPermission. SetupPlatform has
 * to run before the first send, since SendToPlatform drops messages while the object is null. The
 * two permission fields hold the latest answer, which both a request and a check overwrite.
 */
#include "host/platform/PlatformServiceAndroid.h"

#include "host/log/DeveloperLog.h"
#include "host/platform/HostRenderCallback.h"

namespace host {

void PlatformServiceAndroid::SetupPlatform() {
    _androidRenderCallbackClass.emplace(HostRenderCallback::ClassName);
    _androidRenderCallbackObject = _androidRenderCallbackClass->CallStatic(HostRenderCallback::InstanceMethod);
}

void PlatformServiceAndroid::SendToPlatform(const OutgoingHostMessage& message, const std::string& json) {
    PlatformService::SendToPlatform(message, json);
    // The base call has already written its log line, so a dropped message still appears in the
    // log, followed by this error.
    if (!_androidRenderCallbackObject) {
        DeveloperLog::LogError("PlatformServiceAndroid: no host callback object; message dropped");
        return;
    }
    if (!_androidRenderCallbackObject->Call(HostRenderCallback::MessageMethod, json))
        DeveloperLog::LogError(std::string("PlatformServiceAndroid: the host callback object has no method ") +
                               HostRenderCallback::MessageMethod);
}

void PlatformServiceAndroid::RequestCameraPermission() {
    _permissionCamera = ToPermission(Device::RequestPermission(PERMISSION_CAMERA));
}

PlatformService::Permission PlatformServiceAndroid::CheckCameraPermission() {
    // Queries the device on each call instead of returning the stored field as the base does.
    _permissionCamera = ToPermission(Device::QueryPermission(PERMISSION_CAMERA));
    return _permissionCamera;
}

void PlatformServiceAndroid::RequestLocationPermission() {
    _permissionLocation = ToPermission(Device::RequestPermission(PERMISSION_LOCATION));
}

PlatformService::Permission PlatformServiceAndroid::CheckLocationPermission() {
    _permissionLocation = ToPermission(Device::QueryPermission(PERMISSION_LOCATION));
    return _permissionLocation;
}

bool PlatformServiceAndroid::IsCameraPermissionRequestPending() const {
    return Device::IsPermissionDialogOpen(PERMISSION_CAMERA);
}

bool PlatformServiceAndroid::IsLocationPermissionRequestPending() const {
    return Device::IsPermissionDialogOpen(PERMISSION_LOCATION);
}

}  // namespace host
