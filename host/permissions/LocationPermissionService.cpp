/*
 * Connects the shared permission sequence of PermissionService to the platform's location calls.
 */
#include "host/permissions/LocationPermissionService.h"

#include "host/platform/IPlatformService.h"

namespace host {

void LocationPermissionService::RequestPermission() {
    if (IPlatformService* platform = RequirePlatformService("RequestPermission"))
        platform->RequestLocationPermission();
}

bool LocationPermissionService::IsRequestPending() {
    IPlatformService* platform = GetPlatformService();
    // False without a platform service, which lets the check routine leave its waiting loop and
    // reach CheckPermission, where the missing service shows up as Disabled.
    return platform && platform->IsLocationPermissionRequestPending();
}

LocationPermissionService::Permission LocationPermissionService::CheckPermission() {
    // The request has already said that there is none.
    IPlatformService* platform = GetPlatformService();
    return platform ? platform->CheckLocationPermission() : Permission::Disabled;
}

}  // namespace host
