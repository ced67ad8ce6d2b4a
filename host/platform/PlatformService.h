#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "core/ComponentSetup.h"
#include "engine/core/Engine.h"
#include "host/platform/Device.h"
#include "host/platform/IPlatformService.h"

namespace host {

// The platform service's common part: the host's start-up exchange and data, the host commands
// turned into events, the message hand-over (per platform variant: SendToPlatform), permission
// states, the device location and the touch gestures. Exactly one lives on the app controller's
// object; the variants are PlatformServiceAndroid, PlatformServiceIOS and PlatformServiceEditor.
class PlatformService : public core::ComponentSetup, public virtual IPlatformService {
public:
    using Environment = core::AppConstants::ZarvoAPIEnviroment;
    using Permission = core::AppConstants::Permission;

    static constexpr float _desiredAccuracyInMeters = 0.1f;
    static constexpr float _updateDistanceInMeters = 0.1f;
    static constexpr float _tapMaxDuration = 0.5f;
    static constexpr float _dragMinDuration = 0.0f;
    static constexpr const char* _clientVersionPreferencesKey = "ClientVersion";

    // The three environments by name, ignoring case; none for anything else.
    static std::optional<Environment> ParseEnvironment(std::string_view name);
    static std::string EnvironmentName(Environment environment);

    // Component set-up, then the variant's SetupPlatform.
    void Setup() override;
    void Cleanup() override;
    virtual void SetupPlatform() {}

    void Load() override;
    void Ready() override;
    // Hands the base URL and build type to the legacy data manager, then raises OnLoadDone.
    virtual void LoadDone();

    void SendHostMessage(const OutgoingHostMessage& message) override;
    // Writes the log line, then hands the JSON text to the host as the variant does.
    virtual void SendToPlatform(const OutgoingHostMessage& message, const std::string& json);

    void ReceiveClientAppData(const std::string& appData) override;
    void ReceiveUsername(const std::string& username) override;
    void ReceiveLanguage(const std::string& languageCode) override;
    void ReceiveAuthToken(const std::string& token) override;
    void ReceiveBundleId(const std::string& bundleId) override;
    void ReceiveAudioFocus(bool focus) override;
    void ReceivePlayerState() override;
    void ReceiveImpulsePurchase(bool success) override;
    void ReceivePlayerCoins(const std::string& count) override;
    void ReceiveSpawn(const std::string& jsonPayload) override;
    void ReceiveGoToHomepage() override;
    void ReceiveInterruptGame() override;
    void ReceiveCleanupScene(const std::string& resetGroundPlane) override;
    void ReceiveLoadingGameFinished(const std::string& type) override;
    void ReceiveLoadingGameCompleteDismissed() override;
    void ReceiveGoBack() override;
    // The hardware back key.
    virtual void ClickBack();

    // Before the host's first data: "", "", Production.
    std::string GetVersion() const override;
    std::string GetPlatform() const override { return "none"; }
    std::string GetBaseUrl() const override;
    // Production for an empty name and for one that is none of the three.
    Environment GetEnvironment() const override;
    // The data of the host's last readable SendAppData; none before the first.
    const std::optional<ClientAppData>& GetClientAppData() const { return _clientAppData; }

    // The base keeps the states it is told; the device variants ask the device.
    void RequestCameraPermission() override {}
    void RequestLocationPermission() override {}
    Permission CheckCameraPermission() override { return _permissionCamera; }
    Permission CheckLocationPermission() override { return _permissionLocation; }
    bool IsCameraPermissionRequestPending() const override { return false; }
    bool IsLocationPermissionRequestPending() const override { return false; }
    void OpenPermissionSettings() override;
    // A device's permission answer as a permission state.
    static Permission ToPermission(DevicePermissionAnswer answer);

    void StartLocationService() override;
    void StopLocationService() override;
    engine::LocationServiceStatus GetStatusLocationService() const override;
    bool IsLocationServiceEnabledByUser() const override;
    std::optional<core::LatLng> GetLatLng() override;
    std::optional<core::LatLng> GetLastKnownLatLng() const override { return _lastKnownLatLng; }
    virtual void SetLastKnownLatLng(const std::optional<core::LatLng>& latLng) { _lastKnownLatLng = latLng; }
    void SetLatLng(const core::LatLng& /*latLng*/) override {}

    void ScreenDragDelta(const Vector2Callback& callback) override;
    void RightClick(const Vector2Callback& callback) override;
    void LeftClick(const Vector2Callback& callback) override;
    void ScreenPinchDelta(const FloatCallback& callback) override;
    void ScreenRotateDelta(const FloatCallback& callback) override;
    bool IsDrag() override;
    bool IsDragBegan() override;
    bool IsDragMove() override;
    bool IsRightClickStart() override;
    bool IsRightClickEnd() override;
    bool IsLeftClickStart() override;
    bool IsLeftClickEnd() override;

protected:
    // The pointer in pixels (on a phone the first finger drives it).
    static engine::Vector2 PointerPosition();
    static engine::Vector2 ToScreenFraction(engine::Vector2 pixels);
    // Calls ClickBack when the hardware back key (Escape) went down this frame.
    void CheckBackKey();
    // Reports a value computed at most once per frame: a second call in the frame that computed
    // one passes the stored value on; `compute` gives none where the gesture stops unreported.
    template <class Compute>
    void ReportOncePerFrame(float& lastTime, float& value, Compute compute, const FloatCallback& callback);
    // The two-finger values of the devices; none without exactly two touches.
    static std::optional<float> TouchPinchDelta();
    static std::optional<float> TouchRotateDelta();

    std::optional<ClientAppData> _clientAppData;
    bool _isDrag = false;
    engine::Vector2 _dragDelta;
    float _dragStartTime = 0;
    // -1: nothing computed yet, so the first frame's game time 0 is not taken for a cached value.
    float _dragLastTime = -1;
    engine::Vector2 _dragLastPosition;
    float _dragMinLength = 0.01f;
    float _pinchLastTime = -1;
    float _pinchDelta = 0;
    float _rotateLastTime = -1;
    float _rotateDelta = 0;
    float _rightClickLastTime = 0;
    engine::Vector2 _rightClickPoint;
    float _rightClickStartTime = 0;
    float _leftClickLastTime = 0;
    float _leftClickStartTime = 0;
    engine::Vector2 _leftClickPoint;
    std::optional<core::LatLng> _lastKnownLatLng;
    Permission _permissionCamera = Permission::Disabled;
    Permission _permissionLocation = Permission::Disabled;

private:
    void TapCheck(bool started, bool ended, float& startTime, engine::Vector2& point, const Vector2Callback& callback);

    // The signed-in player's name, kept only to hide it in the log's copy of each message (the
    // analytics records carry it as their user id).
    std::string _userName;
};

template <class Compute>
void PlatformService::ReportOncePerFrame(float& lastTime, float& value, Compute compute,
                                         const FloatCallback& callback) {
    float now = static_cast<float>(engine::Engine::Current().GameTime());
    if (lastTime == now) {
        if (callback) callback(value);
        return;
    }
    std::optional<float> computed = compute();
    if (!computed) return;
    lastTime = now;
    value = *computed;
    if (callback) callback(value);
}

}  // namespace host
