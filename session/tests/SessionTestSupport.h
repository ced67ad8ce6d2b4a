#pragma once
#include <functional>
#include <string>
#include <vector>

#include "backend/web/BackendServices.h"
#include "core/testing/FakeAppController.h"
#include "core/testing/FakeAppDataManager.h"
#include "core/testing/FakeUserGameDataManager.h"
#include "core/ui/prompts/PromptManagerUI.h"
#include "core/ui/tests/SceneTestSupport.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineOptions.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "host/platform/OutgoingHostMessage.h"
#include "host/platform/PlatformServiceEditor.h"
#include "session/states/GameState.h"
#include "session/states/GameStatesController.h"

namespace sessiontest {

// 20 frames a second, so that 0.3 s fades end on whole frames.
inline engine::EngineOptions Options() {
    engine::EngineOptions o = engine::test::QuietOptions();
    o.frameSeconds = 0.05;
    return o;
}

template <class T>
T* MakePanel(const std::string& name) {
    engine::SceneObject* o = engine::SceneObject::CreateWith<engine::RectTransform>(name);
    o->AddComponent<engine::CanvasGroup>();
    return o->AddComponent<T>();
}

// The editor's platform service, keeping every host message it is asked to send (compact JSON).
class RecordingPlatform : public host::PlatformServiceEditor {
public:
    std::vector<std::string> sent;
    void SendHostMessage(const host::OutgoingHostMessage& message) override {
        sent.push_back(message.write(false));
        host::PlatformServiceEditor::SendHostMessage(message);
    }
};

// The app's services as the session reaches them: app controller, platform service, app data
// manager with a player-data manager, the loading animation and the prompt manager. Declare it
// after the engine.
struct App {
    core::FakeAppController controller;
    RecordingPlatform* platform = nullptr;
    core::FakeAppDataManager* data = nullptr;
    core::FakeUserGameDataManager* user = nullptr;
    coreuitest::FakeLoadingUI* loading = nullptr;
    core::PromptManagerUI* prompts = nullptr;

    explicit App(bool withUserData = true) {
        engine::SceneObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        platform = engine::SceneObject::Create("Platform")->AddComponent<RecordingPlatform>();
        controller.platformService = platform;
        data = engine::SceneObject::Create("AppData")->AddComponent<core::FakeAppDataManager>();
        controller.appDataManager = data;
        if (withUserData) user = data->SetupUserGameDataManager<core::FakeUserGameDataManager>();
        loading = MakePanel<coreuitest::FakeLoadingUI>("Loading");
        loading->Setup();
        loading->Hide();
        controller.uiLoading = loading;
        core::PromptManagerUI::RegisterTemplate();
        engine::SceneObject* root =
            engine::Engine::Current().GetTemplates().Instantiate(core::PromptManagerUI::TemplateName);
        prompts = root ? root->GetComponent<core::PromptManagerUI>() : nullptr;
        controller.uiPromptManager = prompts;
        if (prompts) prompts->Setup();
        backend::BackendServices::SetAppController(&controller);
    }
    ~App() { backend::BackendServices::SetAppController(nullptr); }

    void SignIn() { data->SetAuthToken("token"); }
};

// A session state that records its steps in a shared log. It can hold its start chain at the
// process step (a chain that runs by itself) or at the permission step (waiting on the player).
class StubState : public session::GameState {
public:
    std::string key;
    std::vector<std::string>* log = nullptr;
    bool holdProcess = false;
    bool waitOnPlayer = false;
    bool startsGame = true;  // false: the base's StartGame (ends the game at once)
    std::function<void()> resume;

    std::string StateKey() const override { return key; }
    bool IsWaitingOnPlayer() const override { return _waiting; }
    void StartGame() override {
        Note("game:" + key);
        if (!startsGame) session::GameState::StartGame();
    }
    void DoApplicationPause() override { Note("pause:" + key); }
    void Resume() {
        if (auto r = std::exchange(resume, nullptr)) r();
    }
    using session::GameState::DoClickPlatformBack;
    using session::GameState::ShowInventoryPanel;

protected:
    void StartPermission() override {
        if (!waitOnPlayer) {
            StartPermissionDone();
            return;
        }
        _waiting = true;
        resume = ForVisit([this] {
            _waiting = false;
            StartPermissionDone();
        });
    }
    void StartProcess() override {
        Note("process:" + key);
        if (holdProcess) {
            resume = ForVisit([this] { StartProcessDone(); });
            return;
        }
        StartProcessDone();
    }
    void StopProcess() override {
        Note("exit:" + key);
        StopProcessDone();
    }
    void GotoNextState() override { Note("next:" + key); }

private:
    void Note(const std::string& s) {
        if (log) log->push_back(s);
    }
    bool _waiting = false;
};

// The session machine with its memory reclaim recorded.
class RecordingMachine : public session::GameStatesController {
public:
    std::vector<std::string>* log = nullptr;

protected:
    void FreeUpMemory() override {
        if (log) log->push_back("free");
        session::GameStatesController::FreeUpMemory();
    }
};

}  // namespace sessiontest
