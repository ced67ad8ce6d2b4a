#pragma once
#include <optional>
#include <string>

#include "core/AppConstants.h"
#include "core/IComponentSetup.h"
#include "core/LatLng.h"
#include "engine/core/Delegate.h"
#include "engine/input/LocationService.h"
#include "engine/math/Vector2.h"
#include "host/platform/ClientAppData.h"
#include "host/platform/OutgoingHostMessage.h"

namespace host {

// The game layer's one gateway to the native host and the device: the host's commands as events,
// the messages and analytics events to the host, the host's start-up data, the platform's name,
// permission states, the device location and touch gestures.
class IPlatformService : public virtual core::IComponentSetup {
public:
    using Vector2Callback = engine::Handler<void(engine::Vector2)>;
    using FloatCallback = engine::Handler<void(float)>;

    // The host's events (callback properties: subscribers add their handler in their set-up and
    // remove it in their clean-up; assigning replaces every handler). Raised only when set.
    engine::Delegate<void(const ClientAppData&)> OnReceiveClientAppData;
    engine::Delegate<void()> OnUpdateClientVersion;
    engine::Delegate<void()> OnLoadDone;
    engine::Delegate<void(const std::string&)> OnReceiveUsername;
    engine::Delegate<void(const std::string&)> OnReceiveLanguage;
    engine::Delegate<void(const std::string&)> OnReceiveAuthToken;
    engine::Delegate<void(bool)> OnReceiveAudioFocus;
    engine::Delegate<void(const std::string&)> OnReceiveBundleId;
    engine::Delegate<void()> OnReceivePlayerState;
    engine::Delegate<void(const std::string&)> OnReceivePlayerCoins;
    engine::Delegate<void(const std::string&)> OnReceiveSpawn;
    engine::Delegate<void()> OnReceiveGoToHomepage;
    engine::Delegate<void()> OnReceiveInterruptGame;
    engine::Delegate<void(const std::string&)> OnReceiveCleanupScene;
    engine::Delegate<void(bool)> OnReceiveImpulsePurchase;
    engine::Delegate<void()> OnClickBack;
    engine::Delegate<void()> OnMobileClickBack;
    engine::Delegate<void(const std::string&)> OnReceiveLoadingGameFinished;
    engine::Delegate<void()> OnReceiveLoadingGameCompleteDismissed;

    // Sends a host message record (a type derived from PayloadMessage) as its envelope; an
    // analytics event (derived from EventPayload) as a type-6 message. Both templates are defined
    // in host/platform/PlatformServiceMessages.h, which pulls in the JSON writer, and compiled for
    // every record of host/messages and host/analytics in HostMessageSends.cpp and
    // AnalyticsEventSends.cpp; a sender of another record includes that header itself.
    template <class T>
    void SendPayloadMessage(const T& record);
    template <class T>
    void SendPayloadAnalytic(const T& event);
    // The untyped half of SendPayloadMessage: writes the message and hands it to the platform.
    virtual void SendHostMessage(const OutgoingHostMessage& message) = 0;

    // Host entry points, called by the bridge object with the command's argument.
    virtual void ReceiveClientAppData(const std::string& appData) = 0;
    virtual void ReceiveUsername(const std::string& username) = 0;
    virtual void ReceiveLanguage(const std::string& languageCode) = 0;
    virtual void ReceiveAuthToken(const std::string& token) = 0;
    virtual void ReceiveBundleId(const std::string& bundleId) = 0;
    virtual void ReceiveAudioFocus(bool focus) = 0;
    virtual void ReceivePlayerState() = 0;
    virtual void ReceiveImpulsePurchase(bool success) = 0;
    virtual void ReceivePlayerCoins(const std::string& count) = 0;
    virtual void ReceiveSpawn(const std::string& jsonPayload) = 0;
    virtual void ReceiveGoToHomepage() = 0;
    virtual void ReceiveInterruptGame() = 0;
    virtual void ReceiveCleanupScene(const std::string& resetGroundPlane) = 0;
    virtual void ReceiveLoadingGameFinished(const std::string& type) = 0;
    virtual void ReceiveLoadingGameCompleteDismissed() = 0;
    virtual void ReceiveGoBack() = 0;

    // Start-up messages: "engine loaded" (the host answers with its app data), "engine ready".
    virtual void Load() = 0;
    virtual void Ready() = 0;

    virtual std::string GetVersion() const = 0;
    virtual std::string GetPlatform() const = 0;
    virtual std::string GetBaseUrl() const = 0;
    virtual core::AppConstants::ZarvoAPIEnviroment GetEnvironment() const = 0;

    virtual void RequestCameraPermission() = 0;
    virtual void RequestLocationPermission() = 0;
    virtual core::AppConstants::Permission CheckCameraPermission() = 0;
    virtual core::AppConstants::Permission CheckLocationPermission() = 0;
    // A request made above still waits for the user's answer (the system's dialog is up).
    virtual bool IsCameraPermissionRequestPending() const = 0;
    virtual bool IsLocationPermissionRequestPending() const = 0;
    virtual void OpenPermissionSettings() = 0;

    virtual void StartLocationService() = 0;
    virtual void StopLocationService() = 0;
    virtual engine::LocationServiceStatus GetStatusLocationService() const = 0;
    virtual bool IsLocationServiceEnabledByUser() const = 0;
    // None while the device's location service does not run.
    virtual std::optional<core::LatLng> GetLatLng() = 0;
    virtual std::optional<core::LatLng> GetLastKnownLatLng() const = 0;
    virtual void SetLatLng(const core::LatLng& latLng) = 0;

    // Gestures; drag, pinch and rotation are computed at most once per frame.
    virtual void ScreenDragDelta(const Vector2Callback& callback) = 0;
    virtual void RightClick(const Vector2Callback& callback) = 0;
    virtual void LeftClick(const Vector2Callback& callback) = 0;
    virtual void ScreenPinchDelta(const FloatCallback& callback) = 0;
    virtual void ScreenRotateDelta(const FloatCallback& callback) = 0;
    virtual bool IsDrag() = 0;
    virtual bool IsDragBegan() = 0;
    virtual bool IsDragMove() = 0;
    virtual bool IsRightClickStart() = 0;
    virtual bool IsRightClickEnd() = 0;
    virtual bool IsLeftClickStart() = 0;
    virtual bool IsLeftClickEnd() = 0;
};

}  // namespace host
