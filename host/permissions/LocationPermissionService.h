#pragma once
#include "host/permissions/PermissionService.h"

namespace host {

// The location permission through the platform service.
class LocationPermissionService : public PermissionService {
public:
    void RequestPermission() override;
    bool IsRequestPending() override;
    // Disabled without a platform service.
    Permission CheckPermission() override;
};

}  // namespace host
