#pragma once
#include <string>

#include "host/platform/PlatformService.h"

namespace host {

// The platform service of an iOS build: the camera permission through the device's camera
// authorisation, the location permission from the location service's state, no back key.
class PlatformServiceIOS : public PlatformService {
public:
    void SetupPlatform() override {}
    // The log line, then the JSON text to the host, one text per call as on Android. On this
    // machine the native call is the engine's host channel.
    void SendToPlatform(const OutgoingHostMessage& message, const std::string& json) override;
    std::string GetPlatform() const override { return "ios"; }

    void RequestCameraPermission() override;
    Permission CheckCameraPermission() override;
    bool IsCameraPermissionRequestPending() const override;
    // Enabled when the user has location services on, Disabled otherwise.
    void RequestLocationPermission() override;
    // Denied with location services off; otherwise by the location service's state (Stopped and
    // Failed start it again).
    Permission CheckLocationPermission() override;
};

}  // namespace host
