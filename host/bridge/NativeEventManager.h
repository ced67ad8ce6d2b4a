#pragma once
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "backend/content/GamesCollection.h"
#include "core/ComponentSingleton.h"
#include "core/IAppDataManager.h"
#include "core/ISceneStatesController.h"
#include "engine/core/Ref.h"
#include "host/bridge/INativeEventManager.h"
#include "host/platform/IPlatformService.h"

namespace host {

// The object the native host calls by name ("NativeEventManager"), one method with at most one
// string argument per command. Each command becomes a call of the platform service (which raises
// the matching host event) and, where the legacy bridge is registered, of the legacy bridge too.
// NavigateTo changes the app state itself; navigation that arrives while a state change is under
// way, or before the game selector has entered for the first time, waits in a queue and is
// replayed one command per completed state entry, in arrival order.
//
// The auth token of SetLogin never reaches a log line: host command lines name only the user.
// Main thread only.
class NativeEventManager : public core::ComponentSingleton<NativeEventManager>,
                           public virtual INativeEventManager {
public:
    static constexpr const char* ObjectName = "NativeEventManager";

    void SetPlatformService(IPlatformService* platformService) override;
    // Singleton set-up; renames its object to ObjectName; takes the app data manager, the platform
    // service and the scene-state machine from the app controller; follows the machine's entries.
    void Setup() override;
    // Singleton clean-up; stops following the machine. Harmless when repeated.
    void Cleanup() override;
    void Remove() override { ComponentSingleton::Remove(); }

    // The host's calls by method name; false for a name that is no command.
    bool HandleMessage(std::string_view method, std::string_view argument) override;

    // Host commands.
    void NavigateTo(const std::string& json);
    void SendAppData(const std::string& appData);
    void SetLogin(const std::string& json);
    void SendLanguage(const std::string& languageCode);
    // Obsolete: the host still sends it; nothing in the game layer listens.
    void SendBundleId(const std::string& bundleId);
    void SetAudioFocus(const std::string& focus);
    void UpdatePlayerState();
    void UpdateImpulsePurchase(const std::string& success);
    void UpdatePlayerKeys(const std::string& count);
    void ShowMapsView();
    void SetInternetConnection(const std::string& connected);
    // The host's connection flag (ignoring case) to the offline store; text that is no flag is
    // logged and changes nothing. Shared with the legacy bridge.
    static void ApplyInternetConnection(const std::string& connected, const std::string& bridgeName);
    void LoadingGameFinished(const std::string& type);
    void LoadingGameCompleteDismissed();
    void GoBack();
    // Forgets every waiting navigation, releases the asset-bundle loads in flight and unloads the
    // current scene, so the next NavigateTo runs at once.
    void ClearNavigateToQueue();
    // Deprecated, for the editor: opens the avatar game's creator.
    void ShowAvatar(const std::string& ignored = {});

    // The legacy bridge's navigation: a plain change to the state (exit-immediately and
    // allow-reload off) that waits in the navigation queue like NavigateTo. A key the machine
    // lacks, or the current state's own key, changes nothing and lets the queue go on.
    void GoToState(const std::string& stateKey);

    // NavigateTo with only the game type's name as the command.
    void NavigateToGame(backend::GamesCollection::GameType gameType);
    // Debugging: six navigation commands in a row, to exercise the queue.
    void QueueTest();
    void SendMessageGameSpawn(const std::string& gameId);
    void SendSpawnedGameAnalytic(const std::string& gameId);

protected:
    // Whether the game selector's offline controller has the game downloaded for offline play with
    // the player's game data kept. That controller does not exist yet: no game is available offline.
    virtual bool IsGameAvailableOffline(const std::string& gameId) const;
    // The asset-bundle service releases its typed loads in flight.
    virtual void CleanupActiveObjectLoaders();

private:
    void DoEnterState(const std::optional<std::string>& stateKey);
    void DoEnterStateDone(const std::optional<std::string>& stateKey);
    // Runs queued commands while nothing is navigating; iterative, so a long run of commands that
    // end at once (no game record) cannot deepen the stack.
    void NavigateToQueued();
    // The navigation ended without a state change: the next queued command may run.
    void EndNavigationWithoutChange();
    void HideMessageBox();
    void SubscribeStateController();
    void UnsubscribeStateController();

    engine::Ref<IPlatformService> _platformService;
    engine::Ref<core::IAppDataManager> _appDataManager;
    engine::Ref<core::ISceneStatesController> _stateController;
    // One waiting navigation: the raw JSON of a NavigateTo, or a state key of GoToState.
    struct QueuedNavigation {
        std::string json;
        std::optional<std::string> stateKey;
    };
    std::deque<QueuedNavigation> _navigateToQueue;
    bool _isNavigatingTo = false;
    // Navigation from the host waits until the start-up has reached the game selector once.
    bool _hasEnteredGameSelector = false;
    bool _isRunningQueue = false;
    // State entries the machine has started; tells GoToState whether its change got under way.
    int _enterStateCount = 0;
    // The machine the two handlers were added to, so they come off that one.
    engine::Ref<core::ISceneStatesController> _subscribedStateController;
};

}  // namespace host
