#pragma once
// The host bridge's test rig: a fresh engine with the app's services as doubles behind the seams
// (app controller, app data manager, a scene-state machine whose states enter only when told),
// the real platform service, legacy data manager with a small games collection, and offline store.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "avatar/model/AvatarDataManager.h"
#include "backend/content/GamesCollection.h"
#include "backend/legacy/DatabaseManagerLegacy.h"
#include "backend/offline/OfflineManager.h"
#include "backend/web/BackendServices.h"
#include "core/ComponentSetup.h"
#include "core/ISceneStatesController.h"
#include "core/State.h"
#include "core/StatesController.h"
#include "core/scenes/ISceneLoader.h"
#include "core/testing/FakeAppController.h"
#include "core/testing/FakePromptManagerUI.h"
#include "core/testing/FakeAppDataManager.h"
#include "core/ui/messages/MessageBoxUI.h"
#include "core/ui/prompts/IPromptManagerUI.h"
#include "core/ISceneController.h"
#include "engine/core/SceneObject.h"
#include "host/bridge/ISwiftEventManager.h"
#include "host/bridge/NativeEventManager.h"
#include "host/platform/PlatformServiceIOS.h"
#include "host/tests/HostTestSupport.h"

namespace host::bridgetest {

// A scene state that enters only when told to, as a scene state waits for its scene's load.
struct SlowState : core::State {
    std::string key;
    std::string StateKey() const override { return key; }
    void Finish() { StartStateDone(); }

protected:
    void StartState() override { Show(); }
};

// The reporting controller of a content scene, reduced to its scene data.
struct TestSceneController : core::ComponentSetup, core::ISceneController {
    std::optional<core::AppConstants::SceneData> sceneData;
    std::optional<core::AppConstants::SceneData> GetCurrentSceneData() const override { return sceneData; }
    void Enter() override {}
    void Exit() override {}
    void SetStateController(core::ISceneStatesController*) override {}
    void SetExitImmediately(bool) override {}
};

struct RecordingSceneLoader : core::ComponentSetup, core::ISceneLoader {
    std::vector<std::string> unloaded;
    void LoadScene(const std::string&) override {}
    void UnloadScene(const std::string& sceneName) override { unloaded.push_back(sceneName); }
    void SetActiveScene(const std::string&) override {}
};

// The machine's part of the seam on the real keyed state machine; the reporting controller and
// the loader are set by the test, scenes are not modelled.
struct TestSceneStates : core::StatesController<core::IState>, core::ISceneStatesController {
    std::vector<core::IState*> toAdd;
    core::ISceneController* sceneController = nullptr;
    core::ISceneLoader* sceneLoader = nullptr;

    void EnteredScene(core::ISceneController*) override {}
    core::ISceneLoader* GetSceneLoader() const override { return sceneLoader; }
    core::ITransitionController* GetTransitionController() const override { return nullptr; }
    core::ISceneController* GetSceneController() const override { return sceneController; }
    bool HasState(const std::string& stateKey) const override { return FindState(stateKey) != nullptr; }
    void GoToDefault() override { GoTo(core::AppConstants::SceneStates::GameSelector); }

protected:
    void SetupStates() override {
        StatesController::SetupStates();
        for (core::IState* s : toAdd) AddStates(s);
    }
};

// The legacy bridge's place, recording what is passed on.
struct LegacyRecorder : engine::Component, ISwiftEventManager {
    std::vector<std::string> calls;
    void SendUsername(const std::string& v) override { calls.push_back("SendUsername:" + v); }
    void SetAuthToken(const std::string& v) override { calls.push_back("SetAuthToken:" + v); }
    void SendLanguage(const std::string& v) override { calls.push_back("SendLanguage:" + v); }
    void SendBundleId(const std::string& v) override { calls.push_back("SendBundleId:" + v); }
    void UpdatePlayerState() override { calls.push_back("UpdatePlayerState"); }
    void UpdateImpulsePurchase(const std::string& v) override {
        calls.push_back("UpdateImpulsePurchase:" + v);
    }
    void UpdatePlayerCoins(const std::string& v) override { calls.push_back("UpdatePlayerCoins:" + v); }
    void ShowMapsView() override { calls.push_back("ShowMapsView"); }
};

struct CountingMessageBox : core::MessageBoxUI {
    int hides = 0;
    void Hide() override { ++hides; }
};

// The prompt manager's part the bridge uses: the one-button message box.
using MessageBoxOnlyPrompts = core::FakePromptManagerUI;

// The bridge with the two services of later subsystems stubbed: games listed here count as
// downloaded for offline play, and the release of the asset-bundle loads is counted.
struct TestBridge : NativeEventManager {
    std::vector<std::string> offlineGames;
    int objectLoaderCleanups = 0;

protected:
    bool IsGameAvailableOffline(const std::string& gameId) const override {
        for (const std::string& id : offlineGames)
            if (id == gameId) return true;
        return false;
    }
    void CleanupActiveObjectLoaders() override { ++objectLoaderCleanups; }
};

// Game records: the selector and the avatar game and Tumbra with app states; PuzzlesGame is a game
// with a record but no app state.
inline std::shared_ptr<backend::GamesCollection> SampleGames() {
    using Type = backend::GamesCollection::GameType;
    auto games = std::make_shared<backend::GamesCollection>();
    auto add = [&](Type type, const char* uuid, const char* stateKey, bool isGame) {
        backend::GameData data;
        data.UUID = uuid;
        data.StateKey = stateKey;
        data.IsGame = isGame;
        games->GameData.Set(type, data);
    };
    add(Type::GameSelector, "selector-id", "GameSelector", false);
    add(Type::AvatarGame, "avatar-id", "AvatarGame", true);
    add(Type::Tumbra, "tumbra-id", "Tumbra", true);
    add(Type::PuzzlesGame, "puzzles-id", "PuzzlesGame", true);
    return games;
}

class BridgeTest : public ::testing::Test, protected hosttest::HostFixture {
protected:
    BridgeTest() {
        appData = engine::SceneObject::Create("AppDataManager")->AddComponent<core::FakeAppDataManager>();
        avatarData = appData->GetSceneObject()->AddComponent<avatar::AvatarDataManager>();
        appData->avatarDataManager = avatarData;
        controller.appDataManager = appData;

        platform = engine::SceneObject::Create("AppController")->AddComponent<PlatformServiceIOS>();
        platform->Setup();
        controller.platformService = platform;

        database =
            engine::SceneObject::Create("DatabaseManager")->AddComponent<backend::DatabaseManagerLegacy>();
        auto settings = std::make_shared<backend::DatabaseManagerConfig>();
        settings->EnableDevLogs = true;  // the legacy warnings reach the engine log
        database->SetDatabaseManagerConfig(settings);
        database->SetGamesCollection(SampleGames());

        offline = std::make_shared<backend::OfflineManager>();
        offline->WhenEnabled();

        machine = engine::SceneObject::Create("SceneStates")->AddComponent<TestSceneStates>();
        for (const char* key : {"GameSelector", "AvatarGame", "Tumbra"}) {
            SlowState* s = engine::SceneObject::Create(key)->AddComponent<SlowState>();
            s->key = key;
            s->Setup();
            machine->toAdd.push_back(s);
            states.push_back(s);
        }
        machine->Setup();
        controller.sceneStateController = machine;
        machine->OnEnterState +=
            [this](const std::optional<std::string>& key) { entered.push_back(key.value_or("-")); };

        backend::BackendServices::SetAppController(&controller);
        bridge = StartBridge();
    }
    ~BridgeTest() override {
        offline->WhenDisabled();
        backend::BackendServices::SetAppController(nullptr);
    }

    // The app controller's start of the bridge.
    TestBridge* StartBridge() {
        auto* b = engine::SceneObject::Create("bridge")->AddComponent<TestBridge>();
        b->SetPlatformService(platform);
        b->Setup();
        return b;
    }

    // The host's call through the engine's message delivery.
    bool Host(std::string_view method, std::string_view argument = {}) {
        return engine.Host().Deliver(NativeEventManager::ObjectName, method, argument);
    }

    SlowState* StateOf(const std::string& key) const {
        for (SlowState* s : states)
            if (s->key == key) return s;
        return nullptr;
    }
    // The state being entered finishes its entry.
    void FinishEntering() {
        ASSERT_TRUE(machine->CurrentKey());
        StateOf(*machine->CurrentKey())->Finish();
    }
    // The start-up's way to the game selector.
    void EnterGameSelector() {
        machine->GoToDefault();
        FinishEntering();
    }

    // Every line the developer log was given and every engine log line.
    std::vector<std::string> AllLogLines() {
        std::vector<std::string> all = logs;
        all.insert(all.end(), warnings.begin(), warnings.end());
        all.insert(all.end(), errors.begin(), errors.end());
        for (const auto& [type, text] : engine.Log().Recent()) all.push_back(text);
        return all;
    }
    std::vector<std::string> EngineLines(engine::LogType type) {
        std::vector<std::string> out;
        for (const auto& [t, text] : engine.Log().Recent())
            if (t == type) out.push_back(text);
        return out;
    }

    core::FakeAppController controller;
    core::FakeAppDataManager* appData = nullptr;
    avatar::AvatarDataManager* avatarData = nullptr;
    PlatformService* platform = nullptr;
    backend::DatabaseManagerLegacy* database = nullptr;
    std::shared_ptr<backend::OfflineManager> offline;
    TestSceneStates* machine = nullptr;
    std::vector<SlowState*> states;
    std::vector<std::string> entered;  // each state the machine started to enter
    TestBridge* bridge = nullptr;
};

}  // namespace host::bridgetest
