#pragma once
#include <memory>
#include <optional>
#include <string>

#include "host/platform/AndroidJavaClass.h"
#include "host/platform/PlatformService.h"

namespace host {

// The platform service of an Android build: messages go to the host's callback object, the
// runtime permissions to the operating system, and the back key is checked every frame.
class PlatformServiceAndroid : public PlatformService {
public:
    static constexpr const char* PERMISSION_CAMERA = Device::CameraPermission;
    static constexpr const char* PERMISSION_LOCATION = Device::LocationPermission;

    // Opens the host's callback class and keeps the object its static accessor returns.
    void SetupPlatform() override;
    // The log line, then the callback object's message method with the JSON text.
    void SendToPlatform(const OutgoingHostMessage& message, const std::string& json) override;
    std::string GetPlatform() const override { return "android"; }

    void RequestCameraPermission() override;
    Permission CheckCameraPermission() override;
    void RequestLocationPermission() override;
    Permission CheckLocationPermission() override;
    bool IsCameraPermissionRequestPending() const override;
    bool IsLocationPermissionRequestPending() const override;

    void EachFrame() override { CheckBackKey(); }

    const std::shared_ptr<AndroidJavaObject>& AndroidRenderCallbackObject() const { return _androidRenderCallbackObject; }
    void SetAndroidRenderCallbackObject(std::shared_ptr<AndroidJavaObject> object) {
        _androidRenderCallbackObject = std::move(object);
    }

private:
    std::optional<AndroidJavaClass> _androidRenderCallbackClass;
    std::shared_ptr<AndroidJavaObject> _androidRenderCallbackObject;
};

}  // namespace host
