#pragma once
#include "host/permissions/PermissionService.h"

namespace host {

// The camera permission through the platform service. The app controller keeps one.
class CameraPermissionService : public PermissionService {
public:
    void RequestPermission() override;
    bool IsRequestPending() override;
    // Disabled without a platform service.
    Permission CheckPermission() override;
};

}  // namespace host
