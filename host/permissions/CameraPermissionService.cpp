/*
 * Connects the shared permission sequence of PermissionService to the platform's camera calls.
 */
#include "host/permissions/CameraPermissionService.h"

#include "host/platform/IPlatformService.h"

namespace host {

void CameraPermissionService::RequestPermission() {
    if (IPlatformService* platform = RequirePlatformService("RequestPermission"))
        platform->RequestCameraPermission();
}

bool CameraPermissionService::IsRequestPending() {
    IPlatformService* platform = GetPlatformService();
    // Without a platform service nothing is pending, so the check routine does not wait forever
    // for an answer and goes on to CheckPermission, which reports Disabled.
    return platform && platform->IsCameraPermissionRequestPending();
}

CameraPermissionService::Permission CameraPermissionService::CheckPermission() {
    // The request has already said that there is none.
    IPlatformService* platform = GetPlatformService();
    return platform ? platform->CheckCameraPermission() : Permission::Disabled;
}

}  // namespace host
