#pragma once
#include <optional>
#include <string>

#include "core/IAppController.h"
#include "core/IAppDataManager.h"
#include "engine/core/Ref.h"
#include "host/platform/PlatformService.h"

namespace host {

// The platform service while the game layer runs without a host (the engine's editor): it plays
// the host's part itself. Its `Load` answers with app data made from the app data manager's
// editor settings, a finished recording is answered with "ShowMapsView", an impulse purchase
// succeeds at once; both permissions are granted, and the location service and gestures are
// simulated with fields and the mouse.
class PlatformServiceEditor : public PlatformService {
public:
    // The name of the bridge object that receives the simulated host commands.
    static constexpr const char* BridgeObjectName = "NativeEventManager";

    bool flagLocationServiceRunningOverride = true;  // starting the location service makes it run
    bool flagLocationServiceEnabledByUser = true;
    bool isEngineRemote = false;  // input comes from a phone attached to the editor: touch rules

    // Where the set-up takes the app data manager from; set it before Setup.
    void SetAppController(core::IAppController* appController) { _appController = appController; }
    core::IAppDataManager* GetAppDataManager() const { return _appDataManager.Get(); }

    // Both permissions Granted; keeps the app controller's app data manager.
    void SetupPlatform() override;
    void Cleanup() override;

    // Written indented, as the editor's console shows it.
    void SendHostMessage(const OutgoingHostMessage& message) override;
    // The log line, then the host's simulated reply to the record, if any.
    void SendToPlatform(const OutgoingHostMessage& message, const std::string& json) override;
    // The type-7 message, then the editor's own app data ("4.3.1", "en-US", the editor base URL
    // and environment) and audio focus.
    void Load() override;
    std::string GetPlatform() const override { return "ios"; }

    void RequestCameraPermission() override {}
    void RequestLocationPermission() override {}

    void StartLocationService() override;
    void StopLocationService() override;
    engine::LocationServiceStatus GetStatusLocationService() const override { return _locationStatus; }
    bool IsLocationServiceEnabledByUser() const override { return flagLocationServiceEnabledByUser; }
    // The editor location while running (kept as last known), (0, 0) otherwise.
    std::optional<core::LatLng> GetLatLng() override;

    void ScreenPinchDelta(const FloatCallback& callback) override;
    void ScreenRotateDelta(const FloatCallback& callback) override;
    bool IsDrag() override;
    bool IsDragBegan() override;
    bool IsDragMove() override;
    bool IsRightClickStart() override;
    bool IsRightClickEnd() override;
    bool IsLeftClickStart() override;
    bool IsLeftClickEnd() override;

    void EachFrame() override { CheckBackKey(); }

private:
    // Invokes a method of the bridge object, as the host would; logged when the bridge is missing.
    void SendHostCommand(const std::string& method, const std::optional<std::string>& argument = std::nullopt);
    static bool ControlHeld();

    engine::LocationServiceStatus _locationStatus = engine::LocationServiceStatus::Stopped;
    float _scrollwhellZoomFactor = 50;
    float _scrollwhellRotateFactor = 10;
    std::string _versionOverride = "4.3.1";
    core::IAppController* _appController = nullptr;
    engine::Ref<core::IAppDataManager> _appDataManager;
};

}  // namespace host
