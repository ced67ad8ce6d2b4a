// libFuzzer target: every input goes, as the argument, to every host command of the bridge, with
// frames stepped in between so queued navigation replays. The app's services stand behind their
// seams as in the bridge's tests: a fake app controller and app data manager, the real platform
// service, legacy data manager (with a small games collection), offline store and localization,
// and a scene-state machine whose states enter at once or on the next frame.
//
// Besides crashes and sanitizer reports, a sign-in whose token turns up in a log line written
// while the sign-in ran ends the run.
//
// The source ends in .cc so that the bridge library's *.cpp glob never picks it up; it is built
// with clang in a build of its own (see CMakeLists.txt and run.sh).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "avatar/model/AvatarDataManager.h"
#include "backend/content/GamesCollection.h"
#include "backend/legacy/DatabaseManagerLegacy.h"
#include "backend/offline/OfflineManager.h"
#include "backend/web/BackendServices.h"
#include "core/ISceneStatesController.h"
#include "core/State.h"
#include "core/StatesController.h"
#include "core/testing/FakeAppController.h"
#include "core/testing/FakeAppDataManager.h"
#include "engine/content/TextAsset.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineOptions.h"
#include "engine/core/HostChannel.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/json/JsonRecord.h"
#include "host/bridge/NativeEventManager.h"
#include "host/bridge/PayloadSetLogin.h"
#include "host/localization/dictionary/LocDictionary.h"
#include "host/log/DeveloperLog.h"
#include "host/platform/PlatformService.h"

namespace {

// Enters at once, or on the next frame as a scene state waits for its scene.
struct FuzzState : core::State {
    std::string key;
    bool nextFrame = false;
    std::string StateKey() const override { return key; }

protected:
    void StartState() override {
        Show();
        if (!nextFrame) {
            StartStateDone();
            return;
        }
        StartRoutine(EnterNextFrame());
    }

private:
    engine::Routine EnterNextFrame() {
        co_await engine::NextFrame{};
        StartStateDone();
    }
};

struct FuzzSceneStates : core::StatesController<core::IState>, core::ISceneStatesController {
    std::vector<core::IState*> toAdd;
    void EnteredScene(core::ISceneController*) override {}
    core::ISceneLoader* GetSceneLoader() const override { return nullptr; }
    core::ITransitionController* GetTransitionController() const override { return nullptr; }
    core::ISceneController* GetSceneController() const override { return nullptr; }
    bool HasState(const std::string& stateKey) const override { return FindState(stateKey) != nullptr; }
    void GoToDefault() override { GoTo("GameSelector"); }

protected:
    void SetupStates() override {
        StatesController::SetupStates();
        for (core::IState* s : toAdd) AddStates(s);
    }
};

std::shared_ptr<engine::content::TextAsset> Table(const std::string& code) {
    std::string json =
        R"({"name":")" + code + R"(","modified_on":"2000-01-01T00:00:00Z","key_to_string":{"A":"a"}})";
    return std::make_shared<engine::content::TextAsset>(code, std::vector<uint8_t>(json.begin(), json.end()));
}

struct Rig {
    engine::Engine engine{[] {
        engine::EngineOptions o;
        o.echoLog = false;
        o.workerThreads = 1;
        return o;
    }()};
    core::FakeAppController controller;
    std::shared_ptr<backend::OfflineManager> offline;
    host::NativeEventManager* bridge = nullptr;
    std::vector<std::string> lines;  // developer log lines while capturing

    Rig() {
        auto* appData =
            engine::SceneObject::Create("AppDataManager")->AddComponent<core::FakeAppDataManager>();
        appData->avatarDataManager = appData->GetSceneObject()->AddComponent<avatar::AvatarDataManager>();
        controller.appDataManager = appData;
        auto* platform = engine::SceneObject::Create("AppController")->AddComponent<host::PlatformService>();
        platform->Setup();
        controller.platformService = platform;
        // The app controller's part of the sign-in: the token goes to the app data manager.
        platform->OnReceiveUsername += [appData](const std::string& v) { appData->SetUserName(v); };
        platform->OnReceiveAuthToken += [appData](const std::string& v) { appData->SetAuthToken(v); };

        auto* database =
            engine::SceneObject::Create("DatabaseManager")->AddComponent<backend::DatabaseManagerLegacy>();
        auto games = std::make_shared<backend::GamesCollection>();
        using Type = backend::GamesCollection::GameType;
        const struct {
            Type type;
            const char* uuid;
            const char* stateKey;
            bool isGame;
        } records[] = {{Type::GameSelector, "selector-id", "GameSelector", false},
                       {Type::AvatarGame, "avatar-id", "AvatarGame", true},
                       {Type::Tumbra, "tumbra-id", "Tumbra", true},
                       {Type::PuzzlesGame, "puzzles-id", "PuzzlesGame", true}};
        for (const auto& r : records) {
            backend::GameData data;
            data.UUID = r.uuid;
            data.StateKey = r.stateKey;
            data.IsGame = r.isGame;
            games->GameData.Set(r.type, data);
        }
        database->SetGamesCollection(games);

        offline = std::make_shared<backend::OfflineManager>();
        offline->WhenEnabled();

        auto* machine = engine::SceneObject::Create("SceneStates")->AddComponent<FuzzSceneStates>();
        for (const char* key : {"GameSelector", "AvatarGame", "Tumbra"}) {
            auto* s = engine::SceneObject::Create(key)->AddComponent<FuzzState>();
            s->key = key;
            s->nextFrame = std::string_view(key) == "AvatarGame";
            s->Setup();
            machine->toAdd.push_back(s);
        }
        machine->Setup();
        controller.sceneStateController = machine;
        backend::BackendServices::SetAppController(&controller);

        auto* dictionary = engine::SceneObject::Create("Localization")->AddComponent<host::LocDictionary>();
        dictionary->SetBuiltInTranslations({Table("en"), Table("es")});
        dictionary->SetIsInternetConnected(false);  // a language switch never reaches the network
        dictionary->Setup();

        bridge = engine::SceneObject::Create("bridge")->AddComponent<host::NativeEventManager>();
        bridge->SetPlatformService(platform);
        bridge->Setup();
        machine->GoToDefault();

        auto capture = [this](const std::string& v, engine::SceneObject*) { lines.push_back(v); };
        host::DeveloperLog::OnLog() += capture;
        host::DeveloperLog::OnWarning() += capture;
        host::DeveloperLog::OnError() += capture;
    }
};

Rig* rig = nullptr;

void Deliver(const char* method, const std::string& argument) {
    rig->engine.Host().Deliver(host::NativeEventManager::ObjectName, method, argument);
}

// A readable sign-in's token must not appear in any line written while it ran, beyond what the
// user name itself explains.
void CheckSignInLogs(const std::string& argument) {
    host::PayloadSetLogin login;
    engine::json::ReadOptions options;
    options.logErrors = false;
    bool readable = engine::json::Read(argument, login, options);
    std::vector<std::string> written = rig->lines;
    for (const auto& [type, text] : rig->engine.Log().Recent()) written.push_back(text);
    if (!readable || login.AuthToken.size() < 4) return;
    std::string explained = "NativeEventManager SetLogin - " + login.UserName;
    if (explained.find(login.AuthToken) != std::string::npos) return;
    for (const std::string& line : written) {
        if (line.find(login.AuthToken) != std::string::npos) {
            std::fprintf(stderr, "the sign-in's token reached a log line: %s\n", line.c_str());
            std::abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    rig = new Rig();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string argument(reinterpret_cast<const char*>(data), size);
    rig->lines.clear();
    rig->engine.Log().ClearRecent();
    Deliver("SetLogin", argument);
    CheckSignInLogs(argument);

    static const char* const commands[] = {
        "NavigateTo",
        "SendAppData",
        "SendLanguage",
        "SendBundleId",
        "SetAudioFocus",
        "UpdatePlayerState",
        "UpdateImpulsePurchase",
        "UpdatePlayerKeys",
        "ShowMapsView",
        "SetInternetConnection",
        "LoadingGameFinished",
        "LoadingGameCompleteDismissed",
        "GoBack",
        "NavigateTo",
        "ShowAvatar",
        "NavigateTo",
    };
    for (const char* command : commands) Deliver(command, argument);
    rig->engine.Step(2);  // queued navigation replays as states enter
    Deliver("NavigateTo", argument);
    Deliver("ClearNavigateToQueue", argument);
    rig->engine.Step(2);

    // Each input must free what it allocates, or libFuzzer runs a full leak scan after it.
    rig->lines.clear();
    rig->lines.shrink_to_fit();
    rig->engine.Log().ClearRecent();
    return 0;
}
