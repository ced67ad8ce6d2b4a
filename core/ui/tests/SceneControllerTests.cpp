/*
 * Checks how scenes are entered and left: the steps and events of an exit, the tweens it kills,
 * the fallback to "Main", the report of a lost connection, the callback of a scene UI and the
 * legacy game scene. ChainController logs the exit steps from inside, while handlers on its events
 * log what is raised to the outside, so the two orders can be compared separately. The fixture
 * registers and loads "Main" before each of its tests, and the collaborators a test needs are
 * built by hand and handed over through the app controller or a static "current" setter.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/content/GamesCollection.h"
#include "backend/legacy/DatabaseManagerLegacy.h"
#include "core/AppConstants.h"
#include "core/testing/FakeAppDataManager.h"
#include "core/ui/messages/MessageBoxUI.h"
#include "core/ui/prompts/PromptManagerUI.h"
#include "core/ui/scenes/LoadingSceneGame.h"
#include "core/ui/scenes/SceneController.h"
#include "core/ui/legacy/ILegacyHostBridge.h"
#include "core/ui/scenes/ILegacyGameSpawner.h"
#include "core/ui/scenes/SceneControllerGameLegacy.h"
#include "core/ui/scenes/SceneUI.h"
#include "core/ui/tests/UiTestSupport.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/EventSystem.h"

using core::AppConstants;
using engine::SceneObject;

namespace {

// Notes the exit chain's steps; the rest as the base.
class ChainController : public core::SceneController {
public:
    std::vector<std::string> log;
    AppConstants::SceneData data{"Elsewhere", std::nullopt, false};

    // Opens the protected failure report to the tests.
    void Failure() { ShowInternetConnectionFailure(); }

protected:
    std::optional<AppConstants::SceneData> _sceneData() const override { return data; }
    void ExitData() override { log.push_back("exitData"); }
    void ExitProcess() override {
        log.push_back("exitProcess");
        // The base still does its part; the override only adds the note in front.
        SceneController::ExitProcess();
    }
};

// Both handlers write to the same vector, so it also shows which of the two events was raised
// first.
ChainController* MakeController(std::vector<std::string>& events) {
    auto* c = SceneObject::Create("Controller")->AddComponent<ChainController>();
    c->OnExitImmediately += [&events] { events.push_back("OnExitImmediately"); };
    c->OnExitDone += [&events] { events.push_back("OnExitDone"); };
    return c;
}

struct Scenes : ::testing::Test {
    engine::Engine e{coreuitest::Options()};
    std::vector<std::string> events;
    Scenes() {
        e.Scenes().RegisterScene("Main", [](engine::Scene) { SceneObject::Create("MainRoot"); });
        e.Scenes().RegisterScene("Game", [](engine::Scene) {});
        // Comes after the registrations, because a scene is built by the function registered under
        // its name.
        e.Scenes().LoadScene("Main");
    }
};

}  // namespace

TEST_F(Scenes, TheExitChainSkipsItsProcessOnAnImmediateExit) {
    struct Case {
        bool immediate;
        std::vector<std::string> steps;
        std::vector<std::string> raised;
    };
    // A normal exit runs both steps and raises one event. An immediate exit leaves out the process
    // step and raises OnExitImmediately first, but OnExitDone follows in either case.
    const Case cases[] = {
        {false, {"exitData", "exitProcess"}, {"OnExitDone"}},
        {true, {"exitData"}, {"OnExitImmediately", "OnExitDone"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.immediate);
        // The vector belongs to the fixture and is shared by both cases, whereas each case gets a
        // new controller with an empty log.
        events.clear();
        ChainController* controller = MakeController(events);
        controller->Setup();
        controller->Enter();  // clears the flag of an earlier exit
        // Has to follow Enter, which would otherwise clear the flag again.
        controller->SetExitImmediately(c.immediate);
        controller->Exit();
        EXPECT_EQ(controller->log, c.steps);
        EXPECT_EQ(events, c.raised);
        // Leaving does not undo the set-up; that is left to Cleanup.
        EXPECT_TRUE(controller->HasSetupFinished());
    }
}

// The exit kills the tweens of the controller's own scene only; "Main" animates on.
TEST_F(Scenes, TheExitKillsOnlyTheTweensOfItsScene) {
    // Created while "Main" is still the active scene, so it belongs there.
    SceneObject* mainMover = SceneObject::Create("MainMover");
    // Additive loading keeps "Main" and its mover alive. Making "Game" active then decides where
    // the controller and the child are created, which the assertion below confirms.
    e.Scenes().LoadScene("Game", engine::LoadSceneMode::Additive);
    e.Scenes().SetActiveScene(e.Scenes().GetSceneByName("Game"));
    ChainController* controller = MakeController(events);
    SceneObject* child = SceneObject::Create("Child");
    child->GetTransform()->SetParent(controller->GetTransform(), false);
    ASSERT_EQ(controller->GetSceneObject()->GetScene().Name(), "Game");

    engine::TweenShortcuts::Move(*child->GetTransform(), {5, 0, 0}, 10);
    engine::TweenShortcuts::Move(*mainMover->GetTransform(), {5, 0, 0}, 10);
    // Both moves last far longer than these two frames, so a tween that is gone afterwards was
    // killed by the exit and did not simply finish.
    e.Step(2);
    controller->Setup();
    controller->Exit();
    EXPECT_FALSE(engine::TweenManager::IsTweening(child->GetTransform()));
    EXPECT_TRUE(engine::TweenManager::IsTweening(mainMover->GetTransform()));
}

// A content scene opened on its own starts the app: "Main" replaces it.
TEST_F(Scenes, WithoutAnAppControllerTheSceneLoadsMain) {
    e.Scenes().RegisterScene("Lonely", [](engine::Scene) { SceneObject::Create("Lonely")->AddComponent<ChainController>(); });
    // This replaces the "Main" that the fixture loaded, and no app controller is created in this
    // test, so the content scene finds itself alone.
    e.Scenes().LoadScene("Lonely");
    // The change of scene may take a few frames. The limit of 20 makes a missing load fail the
    // checks below instead of looping forever.
    for (int i = 0; i < 20 && !e.Scenes().GetSceneByName("Main").IsLoaded(); ++i) e.Step();
    EXPECT_TRUE(e.Scenes().GetSceneByName("Main").IsLoaded());
    EXPECT_FALSE(e.Scenes().GetSceneByName("Lonely").IsLoaded());
}

// The message box asks for a restart; only the scene kind of loading game shows it as its error.
TEST_F(Scenes, AConnectionFailureReachesTheLoadingGameOnlyWhenItIsTheSceneKind) {
    const std::string message = "Connection failure. Please check connection and restart the app.";
    coreuitest::AppWithPlatform app;
    SceneObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    core::PromptManagerUI::RegisterTemplate();
    auto* prompts = e.GetTemplates().Instantiate(core::PromptManagerUI::TemplateName)->GetComponent<core::PromptManagerUI>();
    prompts->Setup();
    // The scene controller is not handed the prompt manager; the failure reaches the message box
    // by way of the app controller.
    app.controller.uiPromptManager = prompts;
    for (bool sceneKind : {true, false}) {
        SCOPED_TRACE(sceneKind);
        SceneObject* o = SceneObject::Create("LoadingGame");
        selector::LoadingGame* game = sceneKind ? o->AddComponent<selector::LoadingSceneGame>()
                                                : o->AddComponent<selector::LoadingGame>();
        // Stored as the base type, so the controller has to find out for itself which kind it was
        // given.
        app.controller.loadingGame = game;
        ChainController* controller = MakeController(events);
        controller->Setup();
        controller->Failure();
        core::MessageBoxUI* box = prompts->GetMessageBoxUI();
        EXPECT_TRUE(box->IsVisible());
        // The box appears for both kinds, but only the scene kind receives the text; the plain one
        // keeps its message empty.
        EXPECT_EQ(game->dialogMessageDownloadError, sceneKind ? message : "");
        if (sceneKind) {
            // The cast holds only because sceneKind also chose which component was added above.
            EXPECT_TRUE(static_cast<selector::LoadingSceneGame*>(game)->isErrorLoading);
        }
        // Calls the handler that the failure put on the box. A press alone does not hide a message
        // box, so this handler is what closes it.
        box->OnTappedOutside();
        // Half a second, more than the fade-out takes; the second pass then starts with a hidden
        // box.
        e.Step(10);
        EXPECT_FALSE(box->IsVisible());
    }
}

// A second Enter before the first has ended replaces its callback: only the latest caller hears back.
TEST(SceneUIs, ASecondEnterReplacesThePendingCallback) {
    // Lets the test choose the moment at which entering ends, so that a second Enter can arrive
    // before it.
    struct HeldSceneUI : core::SceneUI {
        void Finish() { EnterProcessDone(); }
    };
    engine::Engine e{coreuitest::Options()};
    auto* ui = coreuitest::MakePanel<HeldSceneUI>("SceneUI");
    ui->Setup();
    ui->Hide();
    std::vector<std::string> calls;
    ui->Enter([&] { calls.push_back("first"); });
    EXPECT_TRUE(ui->IsVisible());
    ui->Enter([&] { calls.push_back("second"); });
    ui->Finish();
    // The callback is used up by the first Finish; if it were kept, "second" would be logged
    // twice.
    ui->Finish();
    EXPECT_EQ(calls, std::vector<std::string>{"second"});
}

// The legacy game scene lends its template to the legacy collection for as long as it is set up
// and sets the registered spawner up; entering hands the user name to the legacy bridge and spawns
// its game through the spawner at once; leaving drops the legacy data manager's pending requests.
TEST_F(Scenes, TheLegacyGameSceneLendsItsTemplateAndSpawnsOnEntering) {
    // Logs the calls it receives instead of spawning anything, so their place among the other
    // steps can be checked.
    struct LegacySpawner : engine::Component, core::ILegacyGameSpawner {
        std::vector<std::string>* log = nullptr;
        void Setup() override { log->push_back("spawnerSetup"); }
        void Spawn(backend::GamesCollection::GameType type) override {
            log->push_back("spawn:" + backend::GamesCollection::GameTypeName(type));
        }
    };
    struct LegacyBridge : engine::Component, core::ILegacyHostBridge {
        std::vector<std::string>* log = nullptr;
        // The argument is logged as the text it arrives as; the notification click at the end
        // passes "True".
        void CleanupScene(const std::string& reset) override { log->push_back("cleanup:" + reset); }
        void SendUsername(const std::string& name) override { log->push_back("username:" + name); }
    };
    std::vector<std::string> log;
    coreuitest::AppWithPlatform app;
    auto* data = SceneObject::Create("AppData")->AddComponent<core::FakeAppDataManager>();
    data->SetUserName("ana");
    app.controller.appDataManager = data;
    auto* bridge = SceneObject::Create("SwiftEventManager")->AddComponent<LegacyBridge>();
    bridge->log = &log;
    // The controller is given no pointer to the bridge; it is reached through the current instance
    // set here, and the spawner below likewise.
    core::ILegacyHostBridge::SetCurrent(bridge);
    auto* legacy = SceneObject::Create("Legacy")->AddComponent<backend::DatabaseManagerLegacy>();
    auto collection = std::make_shared<backend::GamesCollection>();
    // The entry starts without a template, which the controller's Setup fills in and its Cleanup
    // takes out again.
    collection->GameData[backend::GamesCollection::GameType::Tumbra] = backend::GameData{};
    legacy->SetGamesCollection(collection);
    // A player-state request in flight, which leaving the scene drops.
    legacy->SetAuthToken("t");
    legacy->GetPlayerState();
    // Makes sure that a request really is pending; otherwise the check after Exit would prove
    // nothing.
    ASSERT_TRUE(legacy->IsGettingPlayerState());

    auto* spawner = SceneObject::Create("Spawner")->AddComponent<LegacySpawner>();
    spawner->log = &log;
    core::ILegacyGameSpawner::SetCurrent(spawner);

    auto* controller = SceneObject::Create("Controller")->AddComponent<core::SceneControllerGameLegacy>();
    // Assigned before Setup, which is the step that lends it to the collection.
    controller->Template = SceneObject::Create("GameTemplate");
    // Goes to the same log as the spawner and the bridge, to place the end of entering after the
    // spawn.
    controller->OnEnterDone += [&] { log.push_back("OnEnterDone"); };
    controller->Setup();
    EXPECT_EQ(collection->GameData[backend::GamesCollection::GameType::Tumbra].Template.Get(),
              controller->Template.Get());
    // No frame is stepped between Enter and Exit, so the user name, the spawn and OnEnterDone must
    // all happen inside the call.
    controller->Enter();
    controller->Exit();
    EXPECT_EQ(log, (std::vector<std::string>{"spawnerSetup", "username:ana", "spawn:Tumbra", "OnEnterDone"}));
    EXPECT_FALSE(legacy->IsGettingPlayerState());
    // Still works after Exit, because the controller stays set up until Cleanup.
    controller->DoClickNotification();
    EXPECT_EQ(log.back(), "cleanup:True");
    // The shared collection outlives the controller, so the lent template has to be taken back
    // here.
    controller->Cleanup();
    EXPECT_FALSE(collection->GameData[backend::GamesCollection::GameType::Tumbra].Template);
}
