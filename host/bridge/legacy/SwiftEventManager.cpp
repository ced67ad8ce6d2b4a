/*
 * Carries the legacy traffic between the host and the engine in both directions. Incoming commands
 * reach HandleMessage, which finds the method by name; the methods pass the work on to the backend
 * data, the game spawner or the clean-up steps. Outgoing messages go through
 * SendEngineSwiftMessage, which builds, trims and hands them to the platform service; log lines
 * take the same path, and a flag keeps a send from triggering another through logging. One
 * instance registers itself on creation and gives its slots back on destruction. Clean-up targets
 * are looked up when needed, and a missing one is skipped.
 */
#include "host/bridge/legacy/SwiftEventManager.h"

#include <cstdint>

#include "backend/legacy/DatabaseManager.h"
#include "host/bridge/HostArgument.h"
#include "backend/legacy/UserData.h"
#include "backend/offline/OfflineManager.h"
#include "backend/web/BackendServices.h"
#include "core/FindInScenes.h"
#include "core/IAppController.h"
#include "core/IAppDataManager.h"
#include "core/ISceneStatesController.h"
#include "core/ui/legacy/BackgroundManager.h"
#include "core/ui/legacy/LoadingAnimation.h"
#include "core/ui/legacy/MessageManager.h"
#include "core/ui/spinners/SpinnerManager.h"
#include "core/ui/warnings/WarningPanels.h"
#include "engine/compat/Parse.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "host/analytics/AnalyticsContext.h"
#include "host/analytics/AnalyticsSender.h"
#include "host/analytics/SpentTimeInGamePayload.h"
#include "host/bridge/NativeEventManager.h"
#include "host/bridge/legacy/AppData.h"
#include "host/bridge/legacy/EngineSwiftMessage.h"
#include "host/bridge/legacy/IARController.h"
#include "host/bridge/legacy/IGameSpawnManager.h"
#include "host/bridge/legacy/IJoystickManager.h"
#include "host/bridge/legacy/IRecordersManager.h"
#include "host/localization/dictionary/LocDictionary.h"
#include "host/log/DeveloperLog.h"
#include "host/messages/PayloadMessageBugfender.h"
#include "host/platform/HostRenderCallback.h"
#include "host/platform/IPlatformService.h"
#include "host/platform/PlatformVariant.h"

namespace host {

namespace {

// Kept in the engine's registry and not in the component, so subscribers can attach before an
// instance exists and stay attached after it is gone.
struct SwiftEventManagerStatics {
    engine::Delegate<void()> onShowMapView;
    engine::Delegate<void(bool)> onUpdateImpulsePurchasePayment;
};

SwiftEventManagerStatics& Statics() {
    return engine::Engine::Current().GetRegistry().Get<SwiftEventManagerStatics>();
}

// May be null, so callers check it before asking for a manager or service.
core::IAppController* AppController() {
    return backend::BackendServices::GetAppController();
}

// Gives a flag back its value when the scope ends, also when a handler throws through it.
struct FlagRestore {
    bool& flag;
    // The earlier value, not a fixed false: a send nested inside another leaves the flag true
    // until the outer one ends.
    bool value;
    ~FlagRestore() { flag = value; }
};

}  // namespace

SwiftEventManager* SwiftEventManager::Instance() {
    // Null in two cases: nothing is registered, or the registered instance is another
    // implementation of the interface.
    return dynamic_cast<SwiftEventManager*>(ISwiftEventManager::Instance());
}

engine::Delegate<void()>& SwiftEventManager::OnShowMapView() {
    return Statics().onShowMapView;
}

engine::Delegate<void(bool)>& SwiftEventManager::OnUpdateImpulsePurchasePayment() {
    return Statics().onUpdateImpulsePurchasePayment;
}

// --- Life ----------------------------------------------------------------------------------------

bool SwiftEventManager::Register() {
    ISwiftEventManager* current = ISwiftEventManager::Instance();
    // The first instance wins. A later one destroys its own scene object and leaves the slots
    // alone, while a repeated call from the registered instance passes and sets the same values
    // again.
    if (current && current != this) {
        engine::Destroy(GetSceneObject());
        return false;
    }
    // These slots hold plain pointers to this component, so each one set here needs its
    // counterpart in WhenDestroyed.
    ISwiftEventManager::SetInstance(this);
    ILegacyLogSender::SetCurrent(this);
    core::ILegacyHostBridge::SetCurrent(this);
    // The lambda captures nothing and reads the id when asked. It therefore follows later changes
    // of session and does not depend on this component's lifetime. It returns a value even when
    // the id is empty, never nullopt.
    AnalyticsContext::SetLegacyGameSessionIdSource(
        [] { return std::optional<std::string>(AppData::GameSessionId()); });
    return true;
}

void SwiftEventManager::WhenCreated() {
    engine::DontDestroyOnLoad(GetSceneObject());
    // Only the instance that registered takes the name, so a duplicate being destroyed does not
    // share it.
    if (Register()) GetSceneObject()->SetName(ObjectName);
}

void SwiftEventManager::WhenStarted() {
    OpenAndroidCallbackObject();
    // Sent last, after creation has registered the instance and the callback object has been
    // opened where the platform has one.
    SendEngineSwiftMessage(SwiftMessage::Load, "0");
}

void SwiftEventManager::WhenDestroyed() {
    // A rejected duplicate is destroyed too; without this check it would clear the slots of the
    // instance that won.
    if (ISwiftEventManager::Instance() != this) return;
    ISwiftEventManager::SetInstance(nullptr);
    // Checked one by one, because another object may have taken over either of these slots in the
    // meantime.
    if (ILegacyLogSender::Current() == this) ILegacyLogSender::SetCurrent(nullptr);
    if (core::ILegacyHostBridge::Current() == this) core::ILegacyHostBridge::SetCurrent(nullptr);
}

void SwiftEventManager::OpenAndroidCallbackObject() {
    if (SelectedPlatformVariant() != PlatformVariant::Android) return;
    // The class wrapper has to exist first, since the callback object is obtained by a static call
    // on it.
    _androidRenderCallbackClass.emplace(HostRenderCallback::ClassName);
    _androidRenderCallbackObject =
        _androidRenderCallbackClass->CallStatic(HostRenderCallback::InstanceMethod);
}

// True means only that the name is known, not that the command succeeded: "UpdatePlayerCoins" with
// "abc" changes nothing and still returns true. Names must match exactly, including case.
bool SwiftEventManager::HandleMessage(std::string_view method, std::string_view argument) {
    using Run = void (*)(SwiftEventManager&, const std::string&);
    struct Command {
        std::string_view name;
        Run run;
    };
    // Lambdas without captures convert to plain function pointers, which lets the table be
    // constexpr. A new command needs a row here to be reachable, and commands without a parameter
    // drop the argument.
    static constexpr Command commands[] = {
        {"SetInternetConnection",
         [](SwiftEventManager& m, const std::string& a) { m.SetInternetConnection(a); }},
        {"SendUsername", [](SwiftEventManager& m, const std::string& a) { m.SendUsername(a); }},
        {"SendLanguage", [](SwiftEventManager& m, const std::string& a) { m.SendLanguage(a); }},
        {"SetAuthToken", [](SwiftEventManager& m, const std::string& a) { m.SetAuthToken(a); }},
        {"SendBundleId", [](SwiftEventManager& m, const std::string& a) { m.SendBundleId(a); }},
        {"UpdatePlayerState", [](SwiftEventManager& m, const std::string&) { m.UpdatePlayerState(); }},
        {"UpdateImpulsePurchase",
         [](SwiftEventManager& m, const std::string& a) { m.UpdateImpulsePurchase(a); }},
        {"UpdatePlayerCoins", [](SwiftEventManager& m, const std::string& a) { m.UpdatePlayerCoins(a); }},
        {"Spawn", [](SwiftEventManager& m, const std::string& a) { m.Spawn(a); }},
        {"CleanupScene", [](SwiftEventManager& m, const std::string& a) { m.CleanupScene(a); }},
        {"CleanupGame", [](SwiftEventManager& m, const std::string&) { m.CleanupGame(); }},
        {"ShowMapsView", [](SwiftEventManager& m, const std::string&) { m.ShowMapsView(); }},
    };
    for (const Command& command : commands) {
        if (command.name == method) {
            // The handlers take a std::string, so the view is copied and the text stays valid for
            // the whole command, whatever happens to the caller's buffer.
            command.run(*this, std::string(argument));
            return true;
        }
    }
    return false;
}

// --- Commands ------------------------------------------------------------------------------------

void SwiftEventManager::SetInternetConnection(const std::string& connected) {
    NativeEventManager::ApplyInternetConnection(connected, "SwiftEventManager");
}

void SwiftEventManager::SendUsername(const std::string& userName) {
    core::IAppController* controller = AppController();
    if (core::IAppDataManager* appData = controller ? controller->GetAppDataManager() : nullptr) {
        appData->SetUserName(userName);
    } else {
        DeveloperLog::LogWarning(
            "SwiftEventManager SendUsername - no app data manager to keep the user name");
    }
}

void SwiftEventManager::SendLanguage(const std::string& languageCode) {
    LocDictionary::TrySetHostLanguage(languageCode);
}

void SwiftEventManager::SetAuthToken(const std::string& authToken) {
    if (backend::DatabaseManager* manager = backend::DatabaseManager::Instance()) {
        manager->SetAuthToken(authToken);
    } else {
        DeveloperLog::LogWarning("SwiftEventManager SetAuthToken - no legacy data manager to keep the token");
    }
}

// The argument is ignored, but the command stays in the table, so HandleMessage reports it as
// known.
void SwiftEventManager::SendBundleId(const std::string& /*bundleId*/) {}

void SwiftEventManager::UpdatePlayerState() {
    if (backend::DatabaseManager* manager = backend::DatabaseManager::Instance()) {
        manager->GetPlayerState();
    } else {
        DeveloperLog::LogWarning("SwiftEventManager UpdatePlayerState - no legacy data manager");
    }
}

void SwiftEventManager::UpdateImpulsePurchase(const std::string& success) {
    bool value = false;
    // Unreadable text is not taken as false: subscribers hear nothing, so a garbled argument
    // cannot pass for a failed purchase.
    if (!engine::compat::TryParseBool(success, value)) {
        engine::Debug::LogError("Couldn't parse: " + DescribeHostArgument(success));
        return;
    }
    auto& event = OnUpdateImpulsePurchasePayment();
    // The delegate is empty while nobody subscribes, hence the check before the call.
    if (event) event(value);
}

void SwiftEventManager::UpdatePlayerCoins(const std::string& count) {
    int32_t coins = 0;
    // Text that is no integer and negative counts are ignored without a log entry, and the stored
    // count stays: "-5" parses but fails the second test, while "0" is accepted.
    if (engine::compat::TryParseInt(count, coins) && coins >= 0)
        backend::UserData::UpdateCointCountLocally(coins);
}

void SwiftEventManager::Spawn(const std::string& json) {
    // Looked up for each command, because the component comes and goes with its scene. The JSON is
    // handed over unparsed.
    if (IGameSpawnManager* spawner = core::FindFirstInLoadedScenes<IGameSpawnManager>()) {
        spawner->Spawn(json);
    } else {
        DeveloperLog::LogWarning("SwiftEventManager Spawn - no legacy game spawner; nothing spawned");
    }
}

void SwiftEventManager::CleanupScene(const std::string& resetGroundPlane) {
    // Comes first so that the event is built from session and game data that no step below has
    // touched.
    AnalyticGameSessionEnd();
    bool reset = ParseResetFlag(resetGroundPlane);
    ClearLastCollectibleTransaction();
    StopAR();
    CleanupGameSpawner();
    ClearAllMessages();
    // The flag decides this step alone; the others run whatever the host passed.
    if (reset) ClearBackground();
    ClearWarningPanels();
    HideSpinner();
    HideJoystick();
    ClearRecorders();
    // Follows the steps that let go of scene content, so assets they release can be unloaded in
    // the same pass.
    ReclaimMemory();
    StopLoadingAnimation();
}

// The lighter clean-up. Unlike CleanupScene it sends no session-end event and leaves the game
// spawner, background, spinner and loading animation as they are.
void SwiftEventManager::CleanupGame() {
    ClearLastCollectibleTransaction();
    ClearAllMessages();
    StopAR();
    ClearRecorders();
    ClearWarningPanels();
    HideJoystick();
    ReclaimMemory();
}

void SwiftEventManager::ShowMapsView() {
    backend::DatabaseManager* manager = backend::DatabaseManager::Instance();
    // A missing data manager counts as not authenticated and leads to the full clean-up.
    if (manager && manager->IsUserAuthenticated()) {
        CleanupGame();
        // Raised after the clean-up, so subscribers start from the cleared state. The other branch
        // does not raise it.
        auto& event = OnShowMapView();
        if (event) event();
    } else {
        // "True" parses as true, so the background is cleared as well. This branch also sends the
        // session-end event.
        CleanupScene("True");
    }
    // Runs for both branches: the time is noted whether or not the user is authenticated.
    AppData::SetGameTimeAfterEditStart(AppData::TrackedTime());
}

// --- Messages to the host ------------------------------------------------------------------------

void SwiftEventManager::SendEngineSwiftMessage(SwiftMessage type, const std::string& message,
                                               const std::string& value, const std::string& id,
                                               const std::string& gameId, const std::string& role, bool state,
                                               const std::string& gameSessionId) {
    EngineSwiftMessage record =
        EngineSwiftMessage::Make(type, message, value, id, gameId, role, state, gameSessionId);
    // Only the text is trimmed; the record passed along with it keeps its full payload.
    std::string json = EngineSwiftMessage::RemoveEmptyMessageMembers(record.Write());
    core::IAppController* controller = AppController();
    IPlatformService* platformService = controller ? controller->GetPlatformService() : nullptr;
    // Without a service the message is lost, not queued, so nothing is sent later when a service
    // appears.
    if (!platformService) {
        DeveloperLog::LogWarning("SwiftEventManager: no platform service; legacy message type " +
                                 std::to_string(record.SwiftMessageType) + " dropped");
        return;
    }
    // The legacy text is always the compact one: the removal above relies on it, and the editor
    // shows it as the host would receive it.
    OutgoingHostMessage outgoing{record, "host::EngineSwiftMessage", [&json](bool) { return json; }};
    // The first brace value binds to the flag, the second copies its present value. It must stand
    // before the assignment below, or it would restore true and SendLogLine would drop its lines
    // from then on.
    FlagRestore restore{_isSending, _isSending};
    _isSending = true;
    // The outgoing message reads the text through a reference to a local string, so its text
    // callback is valid only during this call.
    platformService->SendHostMessage(outgoing);
}

void SwiftEventManager::SendLogLine(const PayloadMessageBugfender& line) {
    // A line logged while a message is being sent would start another send, which could log again
    // without end. Such lines are not forwarded to the host.
    if (_isSending) return;
    // The tag travels in the value argument and the type in the role argument, as Make expects for
    // Bugfender; that shape uses neither id nor game id.
    SendEngineSwiftMessage(SwiftMessage::Bugfender, line.message, line.tag, {}, {}, line.type);
}

void SwiftEventManager::AnalyticGameSessionEnd() {
    SpentTimeInGamePayload event(AppData::GameSessionStartTime());
    event.gameSessionId = AppData::GameSessionId();
    event.gameId = backend::UserData::GameId();
    event.screen = SpentTimeInGamePayload::Values::Screen::GameSession;
    backend::OfflineManager* offline = backend::OfflineManager::Instance();
    // Without an offline manager the event is marked as online.
    event.offline = offline && offline->UseOfflineMode();
    AnalyticsSender::SendEngineAnalytics(event);
}

// --- Navigation and clean-up steps ----------------------------------------------------------------

void SwiftEventManager::GoToAppState(const std::string& stateKey) {
    if (NativeEventManager* bridge = NativeEventManager::Instance()) {
        bridge->GoToState(stateKey);
        return;
    }
    // Without the host bridge there is no queue to wait in.
    core::IAppController* controller = AppController();
    if (core::ISceneStatesController* machine =
            controller ? controller->GetSceneStateController() : nullptr) {
        machine->GoTo(stateKey, false, false);
    } else {
        DeveloperLog::LogWarning("SwiftEventManager: no scene-state machine to go to \"" + stateKey + "\"");
    }
}

bool SwiftEventManager::ParseResetFlag(const std::string& text) {
    bool value = false;
    // Both conditions are needed: "True" gives true, while "False" and unreadable text such as
    // "abc" give false, so a bad argument keeps the background.
    return engine::compat::TryParseBool(text, value) && value;
}

void SwiftEventManager::ClearLastCollectibleTransaction() {
    backend::UserData::GetData().LastCollectibleTransaction.reset();
}

void SwiftEventManager::StopAR() {
    if (IARController* ar = core::FindFirstInLoadedScenes<IARController>()) ar->StopAR();
}

void SwiftEventManager::CleanupGameSpawner() {
    // Skipped without a log entry, unlike Spawn: with no spawner loaded there is nothing to clean,
    // whereas a lost Spawn is worth a warning.
    if (IGameSpawnManager* spawner = core::FindFirstInLoadedScenes<IGameSpawnManager>())
        spawner->CleanupScene();
}

void SwiftEventManager::ClearAllMessages() {
    if (core::MessageManager* messages = core::MessageManager::Instance()) messages->ClearAllMessages(true);
}

void SwiftEventManager::ClearBackground() {
    if (core::BackgroundManager* background = core::BackgroundManager::Instance()) background->Clear();
}

void SwiftEventManager::ClearWarningPanels() {
    if (core::WarningPanels* panels = core::WarningPanels::Instance()) {
        panels->Clear();
        panels->HideActivePanel(true);
    }
}

void SwiftEventManager::HideSpinner() {
    if (core::SpinnerManager* spinner = core::SpinnerManager::Instance()) spinner->ForceHide("");
}

void SwiftEventManager::HideJoystick() {
    if (IJoystickManager* joystick = core::FindFirstInLoadedScenes<IJoystickManager>()) joystick->Hide();
}

void SwiftEventManager::ClearRecorders() {
    if (IRecordersManager* recorders = core::FindFirstInLoadedScenes<IRecordersManager>()) recorders->Clear();
}

// Asks for the engine in the form that may return null, so the step does nothing when no engine is
// current.
void SwiftEventManager::ReclaimMemory() {
    // No collector to run: what is left is the engine's unloading of assets nothing uses.
    if (engine::Engine* e = engine::Engine::CurrentOrNull()) e->Scenes().UnloadUnusedAssets();
}

// Runs as the last step of CleanupScene, so a loading animation is stopped only after the other
// steps have run.
void SwiftEventManager::StopLoadingAnimation() {
    if (core::LoadingAnimation* animation = core::FindFirstInLoadedScenes<core::LoadingAnimation>())
        animation->StopAnimation();
}

}  // namespace host
