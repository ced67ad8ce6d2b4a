/*
 * Turns the host's commands into events, writes outgoing messages to the log, and derives location
 * and touch gestures from the engine's input. The start-up data arrives through
 * ReceiveClientAppData, which stores it before raising events, so handlers can already read
 * version, URL and environment from the getters. Until then the getters answer with empty texts
 * and Production. The gesture methods are polled: they compare the current touches with times and
 * positions remembered from earlier calls, so they need calling in every frame in which a gesture
 * may begin or move.
 */
#include "host/platform/PlatformService.h"

#include <cmath>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/compat/TextCasing.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/json/JsonRecord.h"
#include "engine/math/Mathf.h"
#include "engine/services/Prefs.h"
#include "host/log/DeveloperLog.h"
#include "host/messages/PayloadMessageEngineLoad.h"
#include "host/messages/PayloadMessageEngineReady.h"
#include "host/platform/ILegacyDataManager.h"
#include "host/platform/PlatformServiceMessages.h"

namespace host {

namespace {

// Raising goes through this check so that an event without handlers is skipped.
template <class D, class... A>
void RaiseIfSet(D& event, A&&... args) {
    if (event) event(std::forward<A>(args)...);
}

// The counter-clockwise angle of the line from a to b against the x axis, in [0, 360).
float LineAngle(engine::Vector2 a, engine::Vector2 b) {
    // atan2 gives angles from -180 to 180, so negative ones are shifted by a full turn: a line
    // pointing straight down comes out as -90 and becomes 270.
    float degrees = std::atan2(b.y - a.y, b.x - a.x) * engine::Mathf::Rad2Deg;
    return degrees < 0 ? degrees + 360.0f : degrees;
}

}  // namespace

std::optional<PlatformService::Environment> PlatformService::ParseEnvironment(std::string_view name) {
    // Compares with the names EnvironmentName gives, so the two functions cannot drift apart.
    // "staging" yields Staging; a text with added blanks matches nothing.
    for (Environment e : {Environment::Develop, Environment::Staging, Environment::Production})
        if (engine::compat::EqualsIgnoreCase(name, EnvironmentName(e))) return e;
    return std::nullopt;
}

std::string PlatformService::EnvironmentName(Environment environment) {
    switch (environment) {
        case Environment::Develop:
            return "Develop";
        case Environment::Staging:
            return "Staging";
        case Environment::Production:
            return "Production";
    }
    // Reached only for a value outside the three enumerators.
    return "";
}

void PlatformService::Setup() {
    ComponentSetup::Setup();
    SetupPlatform();
}

void PlatformService::Cleanup() { ComponentSetup::Cleanup(); }

void PlatformService::Load() { SendPayloadMessage(PayloadMessageEngineLoad{}); }

void PlatformService::Ready() { SendPayloadMessage(PayloadMessageEngineReady{}); }

void PlatformService::SendHostMessage(const OutgoingHostMessage& message) {
    // The false asks the writer for compact rather than indented JSON.
    SendToPlatform(message, message.write(false));
}

// This implementation only logs; the text in json itself is left unchanged.
void PlatformService::SendToPlatform(const OutgoingHostMessage& message, const std::string& json) {
    // The host gets the message whole; the log's copy shows the player's name as hidden. Only a
    // whole JSON string equal to the name is replaced, so that a short name leaves other text be.
    std::string logged = json;
    // An empty name would become a pair of quotes and so match every empty string in the JSON.
    if (!_userName.empty()) {
        // The quotes are part of the search text: for the name Ann, "Ann" is hidden while "Anna"
        // stays.
        const std::string quoted = "\"" + _userName + "\"";
        const std::string hidden = std::string("\"") + engine::Logger::kHiddenText + "\"";
        // The search resumes behind the inserted text, so it ends even if that text equals the
        // name.
        for (size_t at = logged.find(quoted); at != std::string::npos;
             at = logged.find(quoted, at + hidden.size()))
            logged.replace(at, quoted.size(), hidden);
    }
    DeveloperLog::Log("PlatformService:SendToPlatform " + message.typeName + "\n" + logged);
}

void PlatformService::ReceiveClientAppData(const std::string& appData) {
    ClientAppData data;
    std::vector<engine::json::ReadError> errors;
    engine::json::ReadOptions options;
    // Read errors are collected instead of logged, so that a refusal gives one warning here
    // carrying the first reason.
    options.logErrors = false;
    options.errors = &errors;
    // Anything but an object whose members read cleanly is unreadable: the start-up keeps
    // waiting for a readable SendAppData instead of going on with half the data.
    if (!engine::json::Read(appData, data, options)) {
        std::string reason = errors.empty() ? "not a JSON object" : errors.front().Message() + ": " + errors.front().reason;
        DeveloperLog::LogWarning("PlatformService:ReceiveClientAppData unreadable app data (" + reason + ")");
        return;
    }
    while (!data.BaseUrl.empty() && data.BaseUrl.back() == '/') data.BaseUrl.pop_back();
    // Stored before any event is raised, since handlers and LoadDone read it back through the
    // getters. Unreadable data returned earlier, so it never replaces good data from a previous
    // command.
    _clientAppData = data;

    // An unknown name must never switch on development behaviour, so it means Production; said
    // once here rather than on every read.
    if (!ParseEnvironment(data.Environment))
        DeveloperLog::LogWarning("PlatformService: environment \"" + data.Environment +
                                 "\" is none of Develop, Staging, Production; using Production");

    engine::Prefs& prefs = engine::Engine::Current().GetPrefs();
    // A first start has no stored version and so does not count as an update. With "1.2" stored
    // and "1.3" received, the event is raised. The comparison has to come before SetString below,
    // which overwrites the old value.
    if (prefs.HasKey(_clientVersionPreferencesKey) &&
        prefs.GetString(_clientVersionPreferencesKey) != data.ClientVersion)
        RaiseIfSet(OnUpdateClientVersion);
    prefs.SetString(_clientVersionPreferencesKey, data.ClientVersion);

    // Receivers of the data run before LoadDone, so they have it by the time OnLoadDone is raised.
    RaiseIfSet(OnReceiveClientAppData, data);
    LoadDone();
}

// The legacy manager gets its data before OnLoadDone, so handlers of that event can rely on it. A
// missing manager is only logged and does not hold up the start.
void PlatformService::LoadDone() {
    if (ILegacyDataManager* legacy = ILegacyDataManager::Current()) {
        // The build types are numbered and named like the environments.
        legacy->SetAppDataFromClient(GetBaseUrl(), static_cast<int>(GetEnvironment()));
    } else {
        DeveloperLog::LogWarning("PlatformService:LoadDone no legacy data manager to receive the base URL");
    }
    RaiseIfSet(OnLoadDone);
}

void PlatformService::ReceiveUsername(const std::string& username) {
    // Remembered before the event, so that messages a handler sends in response are already logged
    // with the name hidden.
    _userName = username;
    RaiseIfSet(OnReceiveUsername, username);
}
void PlatformService::ReceiveLanguage(const std::string& languageCode) { RaiseIfSet(OnReceiveLanguage, languageCode); }
void PlatformService::ReceiveAuthToken(const std::string& token) { RaiseIfSet(OnReceiveAuthToken, token); }
void PlatformService::ReceiveBundleId(const std::string& bundleId) { RaiseIfSet(OnReceiveBundleId, bundleId); }

void PlatformService::ReceiveAudioFocus(bool focus) {
    // Losing focus both pauses the listener and sets its volume to 0; regaining it undoes both and
    // always sets full volume, whatever the volume was before.
    engine::AudioListener::SetPause(!focus);
    engine::AudioListener::SetVolume(focus ? 1.0f : 0.0f);
    RaiseIfSet(OnReceiveAudioFocus, focus);
}

void PlatformService::ReceivePlayerState() { RaiseIfSet(OnReceivePlayerState); }
void PlatformService::ReceiveImpulsePurchase(bool success) { RaiseIfSet(OnReceiveImpulsePurchase, success); }
void PlatformService::ReceivePlayerCoins(const std::string& count) { RaiseIfSet(OnReceivePlayerCoins, count); }
void PlatformService::ReceiveSpawn(const std::string& jsonPayload) { RaiseIfSet(OnReceiveSpawn, jsonPayload); }
void PlatformService::ReceiveGoToHomepage() { RaiseIfSet(OnReceiveGoToHomepage); }
void PlatformService::ReceiveInterruptGame() { RaiseIfSet(OnReceiveInterruptGame); }
void PlatformService::ReceiveCleanupScene(const std::string& resetGroundPlane) {
    RaiseIfSet(OnReceiveCleanupScene, resetGroundPlane);
}
void PlatformService::ReceiveLoadingGameFinished(const std::string& type) {
    RaiseIfSet(OnReceiveLoadingGameFinished, type);
}
void PlatformService::ReceiveLoadingGameCompleteDismissed() { RaiseIfSet(OnReceiveLoadingGameCompleteDismissed); }
void PlatformService::ReceiveGoBack() { RaiseIfSet(OnMobileClickBack); }
void PlatformService::ClickBack() { RaiseIfSet(OnClickBack); }

std::string PlatformService::GetVersion() const { return _clientAppData ? _clientAppData->ClientVersion : ""; }

std::string PlatformService::GetBaseUrl() const {
    if (!_clientAppData) return "";
    const std::string& url = _clientAppData->BaseUrl;
    const char* space = " \t\r\n\f\v";
    // Trims blanks at both ends. For two blanks, "abc" and one more blank, first is 2 and the last
    // match is 4, giving a length of 3. A text of blanks alone is caught below, before the length
    // is computed.
    size_t first = url.find_first_not_of(space);
    if (first == std::string::npos) return "";
    return url.substr(first, url.find_last_not_of(space) - first + 1);
}

PlatformService::Environment PlatformService::GetEnvironment() const {
    // Before the data has arrived the answer is Production, the same fallback as for an unknown
    // name.
    if (!_clientAppData) return Environment::Production;
    return ParseEnvironment(_clientAppData->Environment).value_or(Environment::Production);
}

void PlatformService::OpenPermissionSettings() { Device::OpenAppSettings(); }

// Mapped value by value rather than cast, so the two enums need not share their numbering. A value
// outside the enum counts as Denied.
PlatformService::Permission PlatformService::ToPermission(DevicePermissionAnswer answer) {
    switch (answer) {
        case DevicePermissionAnswer::Denied:
            return Permission::Denied;
        case DevicePermissionAnswer::Granted:
            return Permission::Granted;
        case DevicePermissionAnswer::ShouldAsk:
            return Permission::ShouldAsk;
    }
    return Permission::Denied;
}

void PlatformService::StartLocationService() {
    engine::Input::Location().Start(_desiredAccuracyInMeters, _updateDistanceInMeters);
}

void PlatformService::StopLocationService() { engine::Input::Location().Stop(); }

engine::LocationServiceStatus PlatformService::GetStatusLocationService() const {
    return engine::Input::Location().Status();
}

bool PlatformService::IsLocationServiceEnabledByUser() const { return engine::Input::Location().IsEnabledByUser(); }

std::optional<core::LatLng> PlatformService::GetLatLng() {
    // The service is checked first, so a stopped service yields none rather than an old fix; the
    // last known position then stays as it was.
    if (GetStatusLocationService() != engine::LocationServiceStatus::Running) return std::nullopt;
    engine::LocationInfo fix = engine::Input::Location().LastData();
    core::LatLng latLng(fix.latitude, fix.longitude);
    _lastKnownLatLng = latLng;
    return latLng;
}

engine::Vector2 PlatformService::PointerPosition() {
    engine::Vector3 p = engine::Input::MousePosition();
    return {p.x, p.y};
}

engine::Vector2 PlatformService::ToScreenFraction(engine::Vector2 pixels) {
    // Fractions make the drag threshold and deltas independent of the resolution: 540 pixels on a
    // screen 1080 wide become 0.5.
    return {pixels.x / static_cast<float>(engine::Screen::Width()), pixels.y / static_cast<float>(engine::Screen::Height())};
}

void PlatformService::CheckBackKey() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) ClickBack();
}

bool PlatformService::IsDrag() { return engine::Input::TouchCount() == 1; }

bool PlatformService::IsDragBegan() {
    // The count is tested first because touch 0 exists only while a finger is down. Unlike IsDrag,
    // this accepts more than one finger.
    return engine::Input::TouchCount() > 0 && engine::Input::GetTouch(0).phase == engine::TouchPhase::Began;
}

bool PlatformService::IsDragMove() {
    return engine::Input::TouchCount() > 0 && engine::Input::GetTouch(0).phase == engine::TouchPhase::Moved;
}

bool PlatformService::IsRightClickStart() {
    // A right click is a tap with two fingers, timed by the second touch; the first one's phase is
    // not looked at.
    return engine::Input::TouchCount() == 2 && engine::Input::GetTouch(1).phase == engine::TouchPhase::Began;
}

bool PlatformService::IsRightClickEnd() {
    return engine::Input::TouchCount() == 2 && engine::Input::GetTouch(1).phase == engine::TouchPhase::Ended;
}

bool PlatformService::IsLeftClickStart() {
    return engine::Input::TouchCount() == 1 && engine::Input::GetTouch(0).phase == engine::TouchPhase::Began;
}

bool PlatformService::IsLeftClickEnd() {
    return engine::Input::TouchCount() == 1 && engine::Input::GetTouch(0).phase == engine::TouchPhase::Ended;
}

// Reports how far a single finger moved since the last reported position. The start of a drag only
// sets the reference point, and calls back nothing.
void PlatformService::ScreenDragDelta(const Vector2Callback& callback) {
    float now = static_cast<float>(engine::Engine::Current().GameTime());
    // A delta already found in this frame is handed to further callers as it is. Computing it
    // again would give zero, because the reference position has moved on.
    if (_dragLastTime == now) {
        if (callback) callback(_dragDelta);
        return;
    }
    if (!IsDrag()) {
        // A second finger ends the drag. Lifting it again does not resume the drag, as only a new
        // Began sets the flag.
        _isDrag = false;
        return;
    }
    if (IsDragBegan()) {
        _isDrag = true;
        _dragStartTime = now;
        _dragLastPosition = ToScreenFraction(PointerPosition());
        return;
    }
    if (!IsDragMove() || !_isDrag) return;
    engine::Vector2 position = ToScreenFraction(PointerPosition());
    // Old minus new, so the delta points against the finger: moving right from 0.50 to 0.55 gives
    // -0.05.
    engine::Vector2 delta = _dragLastPosition - position;
    // Movement below either limit leaves the reference position alone, so slow steps add up until
    // they are long enough. The duration counts from the start of the drag and therefore only
    // holds back its first moments.
    if (now - _dragStartTime > _dragMinDuration && delta.Magnitude() > _dragMinLength) {
        _dragLastPosition = position;
        _dragDelta = delta;
        _dragLastTime = now;
        if (callback) callback(delta);
    }
}

std::optional<float> PlatformService::TouchPinchDelta() {
    if (engine::Input::TouchCount() != 2) return std::nullopt;
    engine::Touch a = engine::Input::GetTouch(0);
    engine::Touch b = engine::Input::GetTouch(1);
    // Subtracting each touch's own movement recovers where the fingers were before, so no state is
    // needed between calls.
    float previous = engine::Vector2::Distance(a.position - a.deltaPosition, b.position - b.deltaPosition);
    float current = engine::Vector2::Distance(a.position, b.position);
    // Positive when the fingers close in: a distance going from 100 to 80 pixels gives 20.
    return previous - current;
}

std::optional<float> PlatformService::TouchRotateDelta() {
    if (engine::Input::TouchCount() != 2) return std::nullopt;
    engine::Touch a = engine::Input::GetTouch(0);
    engine::Touch b = engine::Input::GetTouch(1);
    float previous = LineAngle(a.position - a.deltaPosition, b.position - b.deltaPosition);
    float current = LineAngle(a.position, b.position);
    // DeltaAngle takes the short way round, so a turn from 350 to 10 degrees gives 20 and not
    // -340.
    return engine::Mathf::DeltaAngle(previous, current);
}

void PlatformService::ScreenPinchDelta(const FloatCallback& callback) {
    // Pinch and rotation each have their own time and value, so reading one in a frame does not
    // disturb the other.
    ReportOncePerFrame(_pinchLastTime, _pinchDelta, &PlatformService::TouchPinchDelta, callback);
}

void PlatformService::ScreenRotateDelta(const FloatCallback& callback) {
    ReportOncePerFrame(_rotateLastTime, _rotateDelta, &PlatformService::TouchRotateDelta, callback);
}

// A tap is a start followed by an end within the time limit, the limit itself included. The start
// is seen only if this is called in the frame the touch begins; otherwise the end is measured
// against an older start time.
void PlatformService::TapCheck(bool started, bool ended, float& startTime, engine::Vector2& point,
                               const Vector2Callback& callback) {
    float now = static_cast<float>(engine::Engine::Current().GameTime());
    if (started) startTime = now;
    if (ended && now - startTime <= _tapMaxDuration) {
        // The reported point is where the pointer is at the end of the tap, not at its start.
        point = PointerPosition();
        if (callback) callback(point);
    }
}

void PlatformService::RightClick(const Vector2Callback& callback) {
    // Right and left clicks keep separate start times and points, so polling both in one frame
    // does not mix up their timing.
    bool started = IsRightClickStart();
    bool ended = IsRightClickEnd();
    TapCheck(started, ended, _rightClickStartTime, _rightClickPoint, callback);
}

void PlatformService::LeftClick(const Vector2Callback& callback) {
    bool started = IsLeftClickStart();
    bool ended = IsLeftClickEnd();
    TapCheck(started, ended, _leftClickStartTime, _leftClickPoint, callback);
}

}  // namespace host
