/*
 * Receives the host's commands by name and passes them to the scene-state machine, the platform
 * service and, when one is registered, the legacy bridge. Navigation runs one at a time:
 * _isNavigatingTo marks a change in progress, _hasEnteredGameSelector opens the way once the
 * selector has been entered, and commands that come too early wait in _navigateToQueue. The
 * machine's events drive this, DoEnterState closing the way and DoEnterStateDone opening it and
 * running the queue, so Setup must have subscribed first. A path that starts no change has to
 * release the flag itself.
 */
#include "host/bridge/NativeEventManager.h"

#include <utility>
#include <vector>

#include "avatar/model/AvatarDataManager.h"
#include "backend/legacy/DatabaseManagerLegacy.h"
#include "backend/offline/OfflineManager.h"
#include "backend/web/BackendServices.h"
#include "core/AppConstants.h"
#include "core/IAppController.h"
#include "core/assets/AssetBundleService.h"
#include "core/scenes/ISceneLoader.h"
#include "core/ui/messages/MessageBoxUI.h"
#include "core/ui/prompts/IPromptManagerUI.h"
#include "core/ISceneController.h"
#include "engine/compat/Parse.h"
#include "engine/compat/TextCasing.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/json/JsonRecord.h"
#include "host/analytics/SpawnedGamePayload.h"
#include "host/bridge/HostArgument.h"
#include "host/bridge/ISwiftEventManager.h"
#include "host/bridge/PayloadNavigateTo.h"
#include "host/bridge/PayloadSetLogin.h"
#include "host/log/DeveloperLog.h"
#include "host/messages/PayloadMessageGameSpawn.h"
#include "host/platform/IPlatformService.h"

namespace host {

namespace {

constexpr const char* kGameSessionName = "Game";

// The standard boolean parse of the host's flags: "true" or "false" in any case, else false.
bool ParseFlag(const std::string& text) {
    bool value = false;
    return engine::compat::TryParseBool(text, value) && value;
}

// Reads a host command's JSON argument without the reader's own log lines (a syntax error quotes
// the text it stopped at, which for the sign-in may be the token). On failure `reason` names the
// first problem by JSON path only.
template <class T>
bool ReadArgument(const std::string& json, T& out, std::string& reason) {
    std::vector<engine::json::ReadError> errors;
    engine::json::ReadOptions options;
    options.logErrors = false;
    options.errors = &errors;
    if (engine::json::Read(json, out, options)) return true;
    // A failure without a recorded error, or with one that has no path, is described as concerning
    // the whole text; front() is read only after the empty test.
    bool atRoot = errors.empty() || errors.front().path.empty();
    reason = atRoot ? "not a readable JSON object" : "bad value at " + errors.front().path;
    return false;
}

// Resets a flag when the scope ends, also when a handler throws through it.
struct FlagReset {
    bool& flag;
    ~FlagReset() { flag = false; }
};

}  // namespace

// A service given here is kept by Setup only if the app controller has none; otherwise Setup
// replaces it with the controller's.
void NativeEventManager::SetPlatformService(IPlatformService* platformService) {
    _platformService = platformService;
}

void NativeEventManager::Setup() {
    ComponentSingleton::Setup();
    // A second bridge removed itself in the singleton set-up and must not follow the machine.
    if (Instance() != this) return;
    if (engine::SceneObject* o = GetSceneObject()) o->SetName(ObjectName);
    if (core::IAppController* controller = backend::BackendServices::GetAppController()) {
        _appDataManager = controller->GetAppDataManager();
        if (IPlatformService* platformService = controller->GetPlatformService())
            _platformService = platformService;
        _stateController = controller->GetSceneStateController();
    } else {
        DeveloperLog::LogWarning("NativeEventManager: no app controller to take the app's services from");
    }
    SubscribeStateController();
}

void NativeEventManager::Cleanup() {
    ComponentSingleton::Cleanup();
    UnsubscribeStateController();
}

void NativeEventManager::SubscribeStateController() {
    // Old handlers go first, so a repeated set-up does not handle each event twice.
    UnsubscribeStateController();
    core::ISceneStatesController* machine = _stateController.Get();
    if (!machine) return;
    machine->OnEnterState += engine::Bind(this, &NativeEventManager::DoEnterState);
    machine->OnEnterStateDone += engine::Bind(this, &NativeEventManager::DoEnterStateDone);
    // Remembered apart from _stateController, which a later Setup may change before the handlers
    // are removed; they must come off the machine they were added to.
    _subscribedStateController = machine;
}

void NativeEventManager::UnsubscribeStateController() {
    if (core::ISceneStatesController* machine = _subscribedStateController.Get()) {
        machine->OnEnterState -= engine::Bind(this, &NativeEventManager::DoEnterState);
        machine->OnEnterStateDone -= engine::Bind(this, &NativeEventManager::DoEnterStateDone);
    }
    _subscribedStateController = nullptr;
}

// Returns whether the name is known, not whether the command worked: a NavigateTo with unreadable
// JSON still gives true. Names are compared exactly, including case.
bool NativeEventManager::HandleMessage(std::string_view method, std::string_view argument) {
    using Run = void (*)(NativeEventManager&, const std::string&);
    struct Command {
        std::string_view name;
        Run run;
    };
    // The lambdas capture nothing, so they convert to plain function pointers and the table can be
    // a compile-time constant. Commands without an argument ignore the text; a new command needs a
    // row here to be found by this method.
    static constexpr Command commands[] = {
        {"NavigateTo", [](NativeEventManager& m, const std::string& a) { m.NavigateTo(a); }},
        {"SendAppData", [](NativeEventManager& m, const std::string& a) { m.SendAppData(a); }},
        {"SetLogin", [](NativeEventManager& m, const std::string& a) { m.SetLogin(a); }},
        {"SendLanguage", [](NativeEventManager& m, const std::string& a) { m.SendLanguage(a); }},
        {"SendBundleId", [](NativeEventManager& m, const std::string& a) { m.SendBundleId(a); }},
        {"SetAudioFocus", [](NativeEventManager& m, const std::string& a) { m.SetAudioFocus(a); }},
        {"UpdatePlayerState", [](NativeEventManager& m, const std::string&) { m.UpdatePlayerState(); }},
        {"UpdateImpulsePurchase",
         [](NativeEventManager& m, const std::string& a) { m.UpdateImpulsePurchase(a); }},
        {"UpdatePlayerKeys", [](NativeEventManager& m, const std::string& a) { m.UpdatePlayerKeys(a); }},
        {"ShowMapsView", [](NativeEventManager& m, const std::string&) { m.ShowMapsView(); }},
        {"SetInternetConnection",
         [](NativeEventManager& m, const std::string& a) { m.SetInternetConnection(a); }},
        {"LoadingGameFinished",
         [](NativeEventManager& m, const std::string& a) { m.LoadingGameFinished(a); }},
        {"LoadingGameCompleteDismissed",
         [](NativeEventManager& m, const std::string&) { m.LoadingGameCompleteDismissed(); }},
        {"GoBack", [](NativeEventManager& m, const std::string&) { m.GoBack(); }},
        {"ClearNavigateToQueue", [](NativeEventManager& m, const std::string&) { m.ClearNavigateToQueue(); }},
        {"ShowAvatar", [](NativeEventManager& m, const std::string& a) { m.ShowAvatar(a); }},
    };
    for (const Command& command : commands) {
        if (command.name == method) {
            command.run(*this, std::string(argument));
            return true;
        }
    }
    return false;
}

// --- Navigation ----------------------------------------------------------------------------------

void NativeEventManager::NavigateTo(const std::string& json) {
    // Runs before anything is checked, so a command that is then queued or ignored also closes an
    // open message box.
    HideMessageBox();

    PayloadNavigateTo payload;
    std::string reason;
    // Read before the queue test, so an unreadable command is dropped now and never takes a place
    // in the queue. A queued one is read again from its text when its turn comes.
    if (!ReadArgument(json, payload, reason)) {
        DeveloperLog::LogError("NativeEventManager NavigateTo - unreadable command (" + reason +
                               "); ignored");
        return;
    }

    if (_isNavigatingTo || !_hasEnteredGameSelector) {
        // The unset state key marks the entry as a JSON command; NavigateToQueued chooses between
        // NavigateTo and GoToState by it.
        _navigateToQueue.push_back({json, std::nullopt});
        DeveloperLog::Log("Added to NavigateTo Queue " + std::to_string(_navigateToQueue.size()) +
                          " - JSON: " + json + ")");
        return;
    }

    DeveloperLog::Log("NativeEventManager NavigateTo - " + json);
    // Set before the handlers below run, so a navigation they ask for is queued instead of
    // starting inside this one.
    _isNavigatingTo = true;

    bool isAvatarRecording = engine::compat::EqualsIgnoreCase(
        payload.avatarScreen, PayloadNavigateTo::AvatarScreen::AvatarRecording);

    core::IAppDataManager* appData = _appDataManager.Get();
    if (avatar::AvatarDataManager* avatarData = appData ? appData->GetAvatarDataManager() : nullptr)
        avatarData->SetTandemoData(payload.tandemo);

    // The cast gives null for no database or another kind of database; game is then null too, and
    // the command ends as one without a record.
    auto* legacy = dynamic_cast<backend::DatabaseManagerLegacy*>(backend::DatabaseManager::Instance());
    const backend::GameData* game = legacy ? legacy->GetGameDataFromCommand(payload.command) : nullptr;
    core::ISceneStatesController* machine = _stateController.Get();
    // A game whose state the machine lacks goes the same way as one without a record: a GoTo to
    // it would change nothing and report nothing, and the queue would wait for good.
    bool hasState = game && machine && machine->HasState(game->StateKey);
    if (!hasState) {
        if (game)
            DeveloperLog::LogWarning("NativeEventManager NavigateTo - no app state \"" + game->StateKey +
                                     "\" for command \"" + payload.command + "\"");
        backend::DatabaseManager::LogWarning("No GameData for command \"" + payload.command + "\"");
        // No entry event will follow, so the flag is released here and the next queued command
        // gets its turn.
        EndNavigationWithoutChange();
        return;
    }

    // Copied: the handlers below may touch the collection.
    std::string stateKey = game->StateKey;
    if (game->IsGame) {
        std::string gameId = game->UUID;
        if (backend::OfflineManager* offline = backend::OfflineManager::Instance())
            offline->SetUseOfflineMode(IsGameAvailableOffline(gameId));
        if (appData) {
            appData->SetIsNavigateToAvatarRecording(isAvatarRecording);
            appData->SetGameIdSelected(gameId);
        }
        SendMessageGameSpawn(gameId);
        SendSpawnedGameAnalytic(gameId);
    }
    // Also a state that is no game opens from the host: its loading stages say so.
    SpawnedGamePayload::SetOpeningPath(SpawnedGamePayload::Values::Path::Mobile);
    // Taken again: a handler above may have destroyed the machine. The same state again is
    // entered again.
    if (core::ISceneStatesController* target = _stateController.Get()) {
        // The flag is not released here: DoEnterStateDone clears it when the machine reports the
        // entry as done.
        target->GoTo(stateKey, true, true);
    } else {
        EndNavigationWithoutChange();
    }
}

// For navigations that changed no state. When called from inside the queue loop, the nested
// NavigateToQueued returns at once and the loop itself takes the next entry, so many failing
// commands in a row do not deepen the call stack.
void NativeEventManager::EndNavigationWithoutChange() {
    _isNavigatingTo = false;
    NavigateToQueued();
}

void NativeEventManager::NavigateToQueued() {
    if (_isRunningQueue) return;  // the running loop below picks the next one up
    _isRunningQueue = true;
    FlagReset reset{_isRunningQueue};
    // The conditions are tested again each round, as a run can change them. With commands A and B
    // waiting, A sets the flag and the loop stops until DoEnterStateDone clears it and runs B. If
    // A has no state, the flag is free again and B runs in the same loop.
    while (!_isNavigatingTo && _hasEnteredGameSelector && !_navigateToQueue.empty()) {
        // Taken out before it runs, because running it may add to the queue or clear it.
        QueuedNavigation next = std::move(_navigateToQueue.front());
        _navigateToQueue.pop_front();
        if (next.stateKey) {
            GoToState(*next.stateKey);
        } else {
            NavigateTo(next.json);
        }
    }
}

void NativeEventManager::DoEnterState(const std::optional<std::string>& /*stateKey*/) {
    // Set for every entry the machine reports, also one this class did not ask for, so host
    // commands wait for that one too.
    _isNavigatingTo = true;
    // Lets GoToState notice an entry that began, and perhaps also ended, within its own GoTo call.
    ++_enterStateCount;
}

void NativeEventManager::GoToState(const std::string& stateKey) {
    if (_isNavigatingTo || !_hasEnteredGameSelector) {
        _navigateToQueue.push_back({std::string(), stateKey});
        DeveloperLog::Log("Added to NavigateTo Queue " + std::to_string(_navigateToQueue.size()) +
                          " - state: " + stateKey);
        return;
    }
    core::ISceneStatesController* machine = _stateController.Get();
    if (!machine) {
        DeveloperLog::LogWarning("NativeEventManager GoToState - no scene-state machine for \"" + stateKey +
                                 "\"");
        return;
    }
    _isNavigatingTo = true;
    int entriesBefore = _enterStateCount;
    machine->GoTo(stateKey, false, false);
    // An unknown key or the current state's own key starts nothing (the machine says why); the
    // queue must not wait for an entry that never comes.
    core::ISceneStatesController* after = _stateController.Get();
    // With the count at 4 before the call, 5 after it means an entry began and the machine's
    // events manage the flag. Still 4 and no transition running means nothing started, and the
    // flag is released here; a machine destroyed meanwhile counts as not transitioning.
    if (_enterStateCount == entriesBefore && !(after && after->IsTransitioning()))
        EndNavigationWithoutChange();
}

void NativeEventManager::DoEnterStateDone(const std::optional<std::string>& stateKey) {
    // Cleared before the queue runs, since the loop stops at once while the flag is set.
    _isNavigatingTo = false;
    // None of the methods here resets this, so commands are held back for the selector only until
    // its first entry; later returns to it make no difference.
    if (stateKey == core::AppConstants::SceneStates::GameSelector) _hasEnteredGameSelector = true;
    NavigateToQueued();
}

void NativeEventManager::ClearNavigateToQueue() {
    DeveloperLog::Log("ClearNavigateToQueue");
    // Releases the flag without running the queue: the waiting entries are dropped on the next
    // line. Whether the selector was entered is not touched, so if it was, the next command can
    // start at once.
    _isNavigatingTo = false;
    _navigateToQueue.clear();
    CleanupActiveObjectLoaders();
    core::IAppController* controller = backend::BackendServices::GetAppController();
    core::ISceneStatesController* machine = controller ? controller->GetSceneStateController() : nullptr;
    core::ISceneController* sceneController = machine ? machine->GetSceneController() : nullptr;
    // Each link of the chain may be null; any gap ends in an unset value, and the method stops
    // after the queue and the loaders are cleared.
    std::optional<core::AppConstants::SceneData> sceneData =
        sceneController ? sceneController->GetCurrentSceneData() : std::nullopt;
    if (!sceneData) return;
    // The machine cannot be null here, because a set sceneData came through it.
    if (core::ISceneLoader* loader = machine->GetSceneLoader()) {
        loader->UnloadScene(sceneData->BuildScene);
    } else {
        DeveloperLog::LogWarning("ClearNavigateToQueue - no scene loader to unload \"" +
                                 sceneData->BuildScene + "\"");
    }
}

void NativeEventManager::NavigateToGame(backend::GamesCollection::GameType gameType) {
    PayloadNavigateTo payload;
    payload.command = backend::GamesCollection::GameTypeName(gameType);
    // Written as JSON and handed to NavigateTo, so the call meets the same checks and the same
    // queue as a command of the host.
    NavigateTo(engine::json::Write(payload));
}

void NativeEventManager::QueueTest() {
    const std::pair<const char*, const char*> commands[] = {
        {"AvatarGame", PayloadNavigateTo::AvatarScreen::AvatarCreator},
        {"GameSelector", ""},
        {"PlumoraGame", ""},
        {"GorillaGame", ""},
        {"AvatarGame", PayloadNavigateTo::AvatarScreen::AvatarRecording},
        {"PlumoraGame", ""},
    };
    // Six navigations in a row: those that find a change in progress, or the selector not yet
    // entered, wait in the queue in this order. AvatarGame comes twice, with different avatar
    // screens.
    for (const auto& [command, avatarScreen] : commands) {
        PayloadNavigateTo payload;
        payload.command = command;
        payload.avatarScreen = avatarScreen;
        NavigateTo(engine::json::Write(payload));
    }
}

void NativeEventManager::ShowAvatar(const std::string& /*ignored*/) {
    DeveloperLog::Log("NativeEventManager ShowAvatar - deprecated: for the editor only");
    if (core::IAppDataManager* appData = _appDataManager.Get())
        appData->SetIsNavigateToAvatarRecording(false);
    // The JSON is put together by hand without escaping, so the state name must hold no quote or
    // backslash.
    NavigateTo(std::string(R"({"command":")") + core::AppConstants::SceneStates::AvatarCreator + "\"}");
}

void NativeEventManager::HideMessageBox() {
    core::IAppController* controller = backend::BackendServices::GetAppController();
    core::IPromptManagerUI* prompts = controller ? controller->GetUIPromptManager() : nullptr;
    if (core::MessageBoxUI* box = prompts ? prompts->GetMessageBoxUI() : nullptr) box->Hide();
}

bool NativeEventManager::IsGameAvailableOffline(const std::string& /*gameId*/) const {
    return false;
}

void NativeEventManager::CleanupActiveObjectLoaders() {
    if (core::AssetBundleService* service = core::AssetBundleService::Instance())
        service->CleanupActiveObjectLoaders();
}

// --- Messages to the host ------------------------------------------------------------------------

void NativeEventManager::SendMessageGameSpawn(const std::string& gameId) {
    IPlatformService* platformService = _platformService.Get();
    if (!platformService) return;
    PayloadMessageGameSpawn message;
    message.Message = gameId;
    platformService->SendPayloadMessage(message);
}

void NativeEventManager::SendSpawnedGameAnalytic(const std::string& gameId) {
    IPlatformService* platformService = _platformService.Get();
    if (!platformService) return;
    core::IAppDataManager* appData = _appDataManager.Get();
    platformService->SendPayloadAnalytic(SpawnedGamePayload::SceneLoading(
        gameId, appData ? appData->GetSessionId(kGameSessionName) : std::nullopt,
        SpawnedGamePayload::Values::Path::Mobile));
}

// --- The other commands --------------------------------------------------------------------------

void NativeEventManager::SendAppData(const std::string& appData) {
    DeveloperLog::Log("NativeEventManager SendAppData - " + appData);
    if (IPlatformService* platformService = _platformService.Get())
        platformService->ReceiveClientAppData(appData);
}

void NativeEventManager::SetLogin(const std::string& json) {
    PayloadSetLogin login;
    std::string reason;
    if (!ReadArgument(json, login, reason)) {
        // The argument carries the token: neither it nor the reader's quote of it is logged.
        DeveloperLog::LogError("NativeEventManager SetLogin - unreadable sign-in (" + reason + "); ignored");
        return;
    }
    // From now on the token is replaced wherever a log line would quote it (an error page that
    // echoes the request, a crash report's lines).
    engine::CurrentLogger().AddSecret(login.AuthToken);
    // The user name names the player: the line says a sign-in came, not whose.
    DeveloperLog::Log(std::string("NativeEventManager SetLogin - ") + engine::Logger::kHiddenText);
    // Passed on after the token is registered as a secret, so log lines written by the receivers
    // are covered as well.
    if (IPlatformService* platformService = _platformService.Get()) {
        platformService->ReceiveUsername(login.UserName);
        platformService->ReceiveAuthToken(login.AuthToken);
    }
    // The legacy bridge is optional and is looked up at each command, as it may be registered or
    // destroyed between two of them.
    if (ISwiftEventManager* legacy = ISwiftEventManager::Instance()) {
        legacy->SendUsername(login.UserName);
        legacy->SetAuthToken(login.AuthToken);
    }
}

void NativeEventManager::SendLanguage(const std::string& languageCode) {
    DeveloperLog::Log("NativeEventManager SendLanguage - " + languageCode);
    if (IPlatformService* platformService = _platformService.Get())
        platformService->ReceiveLanguage(languageCode);
    if (ISwiftEventManager* legacy = ISwiftEventManager::Instance()) legacy->SendLanguage(languageCode);
}

void NativeEventManager::SendBundleId(const std::string& bundleId) {
    DeveloperLog::Log("NativeEventManager SendBundleId - " + bundleId);
    if (IPlatformService* platformService = _platformService.Get())
        platformService->ReceiveBundleId(bundleId);
    if (ISwiftEventManager* legacy = ISwiftEventManager::Instance()) legacy->SendBundleId(bundleId);
}

void NativeEventManager::SetAudioFocus(const std::string& focus) {
    DeveloperLog::Log("NativeEventManager SetAudioFocus - " + focus);
    // A text that is neither true nor false arrives as loss of focus, since ParseFlag gives false
    // for it.
    if (IPlatformService* platformService = _platformService.Get())
        platformService->ReceiveAudioFocus(ParseFlag(focus));
}

void NativeEventManager::UpdatePlayerState() {
    DeveloperLog::Log("NativeEventManager UpdatePlayerState ");
    if (IPlatformService* platformService = _platformService.Get()) platformService->ReceivePlayerState();
    if (ISwiftEventManager* legacy = ISwiftEventManager::Instance()) legacy->UpdatePlayerState();
}

void NativeEventManager::UpdateImpulsePurchase(const std::string& success) {
    DeveloperLog::Log("NativeEventManager UpdateImpulsePurchase - " + success);
    // The service gets the parsed flag and the legacy bridge the untouched text: "TRUE" arrives as
    // true here and as "TRUE" there.
    if (IPlatformService* platformService = _platformService.Get())
        platformService->ReceiveImpulsePurchase(ParseFlag(success));
    if (ISwiftEventManager* legacy = ISwiftEventManager::Instance()) legacy->UpdateImpulsePurchase(success);
}

// Although the command speaks of keys, the count goes to the coin methods of both receivers, as
// text that is not checked here.
void NativeEventManager::UpdatePlayerKeys(const std::string& count) {
    DeveloperLog::Log("NativeEventManager UpdatePlayerKeys - " + count);
    if (IPlatformService* platformService = _platformService.Get())
        platformService->ReceivePlayerCoins(count);
    if (ISwiftEventManager* legacy = ISwiftEventManager::Instance()) legacy->UpdatePlayerCoins(count);
}

void NativeEventManager::ShowMapsView() {
    DeveloperLog::Log("NativeEventManager ShowMapsView ");
    if (IPlatformService* platformService = _platformService.Get()) platformService->ReceiveGoToHomepage();
    if (ISwiftEventManager* legacy = ISwiftEventManager::Instance()) legacy->ShowMapsView();
}

void NativeEventManager::SetInternetConnection(const std::string& connected) {
    DeveloperLog::Log("NativeEventManager SetInternetConnection - " + connected);
    ApplyInternetConnection(connected, "NativeEventManager");
}

// Unlike in SetAudioFocus, an unreadable text is not taken as false: it leaves the stored
// connection state alone. The log tells only its kind and length, so "yes" is reported as a text
// of 3 bytes. The bridge name serves only to label the warning.
void NativeEventManager::ApplyInternetConnection(const std::string& connected, const std::string& bridgeName) {
    bool value = false;
    if (!engine::compat::TryParseBool(connected, value)) {
        engine::Debug::LogError("Couldn't parse: " + DescribeHostArgument(connected));
        return;
    }
    if (backend::OfflineManager* offline = backend::OfflineManager::Instance()) {
        offline->SetHasInternetConnection(value);
    } else {
        DeveloperLog::LogWarning(bridgeName + " SetInternetConnection - no offline store to tell");
    }
}

// Maps the host's type to a button value: PopupNext gives "next" and GameNext gives "pinknext".
// Another type, or one in other casing, gives an empty text, and the service is still called with
// it.
void NativeEventManager::LoadingGameFinished(const std::string& type) {
    DeveloperLog::Log("NativeEventManager LoadingGameFinished - " + type);
    // The loading screen's analytics button values.
    std::string button = type == "PopupNext" ? "next" : type == "GameNext" ? "pinknext" : "";
    if (IPlatformService* platformService = _platformService.Get())
        platformService->ReceiveLoadingGameFinished(button);
}

void NativeEventManager::LoadingGameCompleteDismissed() {
    DeveloperLog::Log("NativeEventManager LoadingGameCompleteDismissed ");
    if (IPlatformService* platformService = _platformService.Get())
        platformService->ReceiveLoadingGameCompleteDismissed();
}

void NativeEventManager::GoBack() {
    DeveloperLog::Log("NativeEventManager GoBack");
    // Not passed to the legacy bridge: without a platform service the command ends with the log
    // line.
    if (IPlatformService* platformService = _platformService.Get()) platformService->ReceiveGoBack();
}

}  // namespace host
