/*
 * Simulates the host's side of the exchange: an outgoing message is logged and, for certain record
 * types, answered within the same call, either through the bridge object or directly on this
 * service. Load feeds made-up start-up data into the same Receive methods that take the host's
 * data. Location calls share one status field, and gestures read the mouse unless isEngineRemote
 * hands them to the base's touch rules. SetupPlatform must run before Load, because the URL,
 * environment and location come from the manager it stores.
 */
#include "host/platform/PlatformServiceEditor.h"

#include "engine/core/HostChannel.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/json/JsonRecord.h"
#include "host/log/DeveloperLog.h"
#include "host/messages/NativeConstants.h"
#include "host/messages/PayloadMessageRecord.h"
#include "host/messages/PayloadMessageUI.h"

namespace host {

void PlatformServiceEditor::SetupPlatform() {
    // The engine has no background loading priority to lower; nothing else differs.
    _permissionCamera = Permission::Granted;
    _permissionLocation = Permission::Granted;
    // Without a controller or manager, set-up still completes: Load then leaves the URL and
    // environment at their defaults, and GetLatLng yields (0, 0).
    _appDataManager = _appController ? _appController->GetAppDataManager() : nullptr;
    if (!_appDataManager) DeveloperLog::LogWarning("PlatformServiceEditor: no app data manager for the editor settings");
}

void PlatformServiceEditor::Cleanup() {
    PlatformService::Cleanup();
    _appDataManager = nullptr;
}

void PlatformServiceEditor::SendHostMessage(const OutgoingHostMessage& message) {
    SendToPlatform(message, message.write(true));
}

void PlatformServiceEditor::SendToPlatform(const OutgoingHostMessage& message, const std::string& json) {
    PlatformService::SendToPlatform(message, json);
    // The reply depends on the record's C++ type, not on the JSON text. It runs before this call
    // returns, so a sender must be ready for the answer while still sending.
    if (dynamic_cast<const PayloadMessageRecord*>(&message.record)) {
        SendHostCommand("ShowMapsView");
    } else if (auto* ui = dynamic_cast<const PayloadMessageUI*>(&message.record);
               ui && ui->Message == NativeConstants::UIState::ImpulsePurchase) {
        ReceiveImpulsePurchase(true);
    }
}

void PlatformServiceEditor::SendHostCommand(const std::string& method, const std::optional<std::string>& argument) {
    if (!engine::SceneObject::Find(BridgeObjectName)) {
        DeveloperLog::LogError(std::string("PlatformServiceEditor: the bridge object ") + BridgeObjectName +
                               " is missing; " + method + " not delivered");
        return;
    }
    // A missing argument is delivered as empty text, so the receiver can't tell it from an
    // argument that was given as empty.
    engine::Engine::Current().Host().Deliver(BridgeObjectName, method, argument.value_or(""));
}

void PlatformServiceEditor::Load() {
    PlatformService::Load();
    ClientAppData data;
    data.ClientVersion = _versionOverride;
    data.Locale = "en-US";
    if (core::IAppDataManager* manager = _appDataManager.Get()) {
        data.BaseUrl = manager->GetEditorBaseUrl();
        int environment = manager->GetEditorEnviroment();
        // The range check guards the cast: 0 to 2 become a name, while a value such as 3 or -1
        // leaves the field untouched.
        if (environment >= 0 && environment <= 2) data.Environment = EnvironmentName(static_cast<Environment>(environment));
    }
    // The data goes through JSON so that it takes the same parsing path as app data sent by a
    // host.
    ReceiveClientAppData(engine::json::Write(data));
    ReceiveAudioFocus(true);
}

void PlatformServiceEditor::StartLocationService() {
    // Nothing moves the status on by itself: with the override off it stays Initializing until the
    // service is started again with the flag on, or stopped.
    _locationStatus = flagLocationServiceRunningOverride ? engine::LocationServiceStatus::Running
                                                         : engine::LocationServiceStatus::Initializing;
}

void PlatformServiceEditor::StopLocationService() { _locationStatus = engine::LocationServiceStatus::Stopped; }

std::optional<core::LatLng> PlatformServiceEditor::GetLatLng() {
    // This early return skips the last known location, so a stopped service doesn't overwrite an
    // earlier position with (0, 0).
    if (_locationStatus != engine::LocationServiceStatus::Running) return core::LatLng(0, 0);
    core::LatLng latLng(0, 0);
    if (core::IAppDataManager* manager = _appDataManager.Get()) latLng = manager->GetEditorLatLng();
    _lastKnownLatLng = latLng;
    return latLng;
}

bool PlatformServiceEditor::ControlHeld() {
    return engine::Input::GetKey(engine::KeyCode::LeftControl) || engine::Input::GetKey(engine::KeyCode::RightControl);
}

void PlatformServiceEditor::ScreenPinchDelta(const FloatCallback& callback) {
    if (isEngineRemote) return PlatformService::ScreenPinchDelta(callback);
    ReportOncePerFrame(
        _pinchLastTime, _pinchDelta,
        [this]() -> std::optional<float> {
            // The wheel serves two gestures and Control picks one: held, it rotates, otherwise it
            // zooms. Returning none means no callback and no cached value. A wheel axis of 0.1
            // reports 0.1 * 50 = 5 here and 0.1 * 10 = 1 as rotation; a still wheel reports 0.
            if (ControlHeld()) return std::nullopt;
            return engine::Input::GetAxis("Mouse ScrollWheel") * _scrollwhellZoomFactor;
        },
        callback);
}

void PlatformServiceEditor::ScreenRotateDelta(const FloatCallback& callback) {
    if (isEngineRemote) return PlatformService::ScreenRotateDelta(callback);
    ReportOncePerFrame(
        _rotateLastTime, _rotateDelta,
        [this]() -> std::optional<float> {
            if (!ControlHeld()) return std::nullopt;
            return engine::Input::GetAxis("Mouse ScrollWheel") * _scrollwhellRotateFactor;
        },
        callback);
}

bool PlatformServiceEditor::IsDrag() {
    return isEngineRemote ? PlatformService::IsDrag() : engine::Input::GetMouseButton(0);
}

bool PlatformServiceEditor::IsDragBegan() {
    return isEngineRemote ? PlatformService::IsDragBegan() : engine::Input::GetMouseButtonDown(0);
}

bool PlatformServiceEditor::IsDragMove() {
    // True for as long as the left button is held, even if the mouse rests, so it equals IsDrag
    // here and callers must look at the delta for real movement.
    return isEngineRemote ? PlatformService::IsDragMove() : engine::Input::GetMouseButton(0);
}

bool PlatformServiceEditor::IsRightClickStart() {
    return isEngineRemote ? PlatformService::IsRightClickStart() : engine::Input::GetMouseButtonDown(1);
}

bool PlatformServiceEditor::IsRightClickEnd() {
    return isEngineRemote ? PlatformService::IsRightClickEnd() : engine::Input::GetMouseButtonUp(1);
}

bool PlatformServiceEditor::IsLeftClickStart() {
    return isEngineRemote ? PlatformService::IsLeftClickStart() : engine::Input::GetMouseButtonDown(0);
}

bool PlatformServiceEditor::IsLeftClickEnd() {
    return isEngineRemote ? PlatformService::IsLeftClickEnd() : engine::Input::GetMouseButtonUp(0);
}

}  // namespace host
