/*
 * Drives the scene state machine through entering, leaving and failing to load content scenes, and
 * times the two curtain kinds. The fixture builds the engine, the app's parts and the machine, but
 * leaves machine->Setup() to each test, so that a test can still change the app first. Scene
 * controllers, machine events and scene events write to one shared log as "step:name" entries, and
 * the tests compare their order. Time moves on when a test steps the engine, so checks placed
 * right after GoTo see what that call did by itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/AppConstants.h"
#include "core/assets/IAssetBundleService.h"
#include "core/scenes/ISceneLoader.h"
#include "core/testing/FakeAppDataManager.h"
#include "core/ui/messages/MessageBoxUI.h"
#include "core/ui/prompts/PromptManagerUI.h"
#include "core/ui/scenes/LoadingSceneState.h"
#include "core/ui/scenes/LoadingTransitionController.h"
#include "core/ui/scenes/SceneController.h"
#include "core/ui/scenes/SceneState.h"
#include "core/ui/scenes/SceneStatesController.h"
#include "core/ui/scenes/TransitionController.h"
#include "core/ui/tests/SceneTestSupport.h"
#include "core/ui/tests/UiTestSupport.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "host/log/DeveloperLog.h"

using core::AppConstants;
using engine::SceneObject;

namespace {

// A content scene's controller that notes its steps; its entry ends at once.
class TestSceneController : public core::SceneController {
public:
    // Both fields are filled by the scene's builder after AddComponent returns; until then log is
    // null and Note writes nothing.
    AppConstants::SceneData data;
    std::vector<std::string>* log = nullptr;

protected:
    void Note(const std::string& what) {
        if (log) log->push_back(what + ":" + data.BuildScene);
    }
    std::optional<AppConstants::SceneData> _sceneData() const override { return data; }
    void SetupScene() override {
        Note("setup");
        SceneController::SetupScene();
    }
    void EnterData() override {
        // The base step runs first and the entry is noted before EnterDataDone, so
        // "enter:Dashvale" comes ahead of the "entered:Runner" that follows from it.
        SceneController::EnterData();
        Note("enter");
        EnterDataDone();
    }
    // Ending the step at once adds no time of its own, so the 0.8 s measured in the first test
    // belongs to the curtain.
    void EnterProcess() override { EnterProcessDone(); }
    void ExitProcess() override {
        Note("exitProcess");
        SceneController::ExitProcess();
    }
};

// "Selector" loads its scene from the build behind the fading curtain; "Runner" is a game scene
// behind the loading game.
class SelectorState : public core::SceneState {
public:
    std::string StateKey() const override { return "Selector"; }
    std::optional<AppConstants::SceneData> SceneData() const override { return AppConstants::Scenes::GameSelector(); }
};

class RunnerState : public core::LoadingSceneState {
public:
    std::string StateKey() const override { return "Runner"; }
    std::optional<AppConstants::SceneData> SceneData() const override {
        return AppConstants::Scenes::Games::Dashvale();
    }
};

class TestMachine : public core::SceneStatesController {
public:
    engine::Ref<core::ISceneState> selector;
    engine::Ref<core::ISceneState> runner;

protected:
    // Both refs must be assigned before this runs; the fixture does so before a test calls
    // Setup().
    void SetupStates() override {
        SceneStatesController::SetupStates();
        AddSceneStates(selector.Get());
        AddSceneStates(runner.Get());
    }
};

// A service whose events the test raises by hand.
class ScriptedAssetBundleService : public core::ComponentSetup, public virtual core::IAssetBundleService {
public:
    // A request starts nothing and reports nothing, so a bundle load stands still until the test
    // raises the service's next event.
    void Remove() override {}
    void Cancel() override {}
    void LoadCatalog(const std::string&, bool) override {}
    void LoadDependencies(const Catalog&) override {}
    void LoadDependencies(const std::string&) override {}
    void InstantiateTemplate(const std::string&, const engine::content::InstantiationParameters&,
                             std::any) override {}
    const Catalog& GetCatalog() const override { return _catalog; }
    void ClearCache() override {}

protected:
    void TrackObjectLoad(const engine::content::AsyncOperationHandle<>&,
                         engine::Handler<void(const engine::content::AsyncOperationHandle<>&)>,
                         ErrorHandler) override {}

private:
    Catalog _catalog;
};

// "Main" loaded first, so that everything made here lives in it.
struct MainScene {
    explicit MainScene(engine::Engine& e) {
        e.Scenes().RegisterScene("Main", [](engine::Scene) {});
        e.Scenes().LoadScene("Main");
    }
};

// The machine with both states on "Main", its curtain down, the app's data manager, loading game
// and loading screen; the two content scenes hold a TestSceneController each.
struct SceneStates : ::testing::Test {
    // Members are constructed in this order, so "Main" is loaded before the app and the fixture's
    // objects are made.
    engine::Engine e{coreuitest::Options()};
    MainScene main{e};
    coreuitest::AppWithPlatform app;
    core::FakeAppDataManager* data = nullptr;
    coreuitest::RecordingLoadingGame* loading = nullptr;
    coreuitest::FakeLoadingUI* ui = nullptr;
    core::TransitionController* curtain = nullptr;
    TestMachine* machine = nullptr;
    std::vector<std::string> log;
    std::vector<std::string> warnings;

    SceneStates() {
        for (const AppConstants::SceneData& scene :
             {AppConstants::Scenes::GameSelector(), AppConstants::Scenes::Games::Dashvale()}) {
            // The builder runs later, when the scene is loaded, so it copies scene; the list the
            // loop walks is gone by then.
            e.Scenes().RegisterScene(scene.BuildScene, [this, scene](engine::Scene) {
                auto* c = SceneObject::Create(scene.BuildScene + "Controller")->AddComponent<TestSceneController>();
                // Note builds its entries from data, so it has to be set before the controller's
                // set-up runs.
                c->data = scene;
                c->log = &log;
            });
        }
        data = SceneObject::Create("AppData")->AddComponent<core::FakeAppDataManager>();
        app.controller.appDataManager = data;
        ui = coreuitest::MakePanel<coreuitest::FakeLoadingUI>("LoadingUI");
        ui->Setup();
        ui->Hide();
        app.controller.uiLoading = ui;
        loading = SceneObject::Create("LoadingGame")->AddComponent<coreuitest::RecordingLoadingGame>();
        loading->Setup();
        app.controller.loadingGame = loading;

        curtain = coreuitest::MakePanel<core::TransitionController>("Curtain");
        curtain->Setup();
        curtain->Show();
        machine = SceneObject::Create("Machine")->AddComponent<TestMachine>();
        machine->selector = SceneObject::Create("SelectorState")->AddComponent<SelectorState>();
        machine->runner = SceneObject::Create("RunnerState")->AddComponent<RunnerState>();
        machine->SetTransitionController(curtain);
        app.controller.sceneStateController = machine;

        // Builds a handler that logs, for example, "entered:Selector"; a report without a state
        // key adds no entry.
        auto note = [this](const char* what) {
            return [this, what](const std::optional<std::string>& key) {
                if (key) log.push_back(std::string(what) + ":" + *key);
            };
        };
        machine->OnEnterStateDone += note("entered");
        machine->OnExitStateDone += note("exited");
        machine->OnExitStateImmediatelyDone += note("immediate");
        e.Scenes().sceneLoaded += [this](engine::Scene s, engine::LoadSceneMode) { log.push_back("loaded:" + s.Name()); };
        e.Scenes().sceneUnloaded += [this](engine::Scene s) { log.push_back("unloaded:" + s.Name()); };
        host::DeveloperLog::OnWarning() += [this](const std::string& v, SceneObject*) { warnings.push_back(v); };
    }

    bool Has(const std::string& entry) const { return std::find(log.begin(), log.end(), entry) != log.end(); }
    // Checks done before each step, so a condition that already holds costs no frame. If it stays
    // false for maxFrames, the result is false and the caller's ASSERT_TRUE fails. done may run
    // again after it turns true, so it must not have side effects.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 200) {
        for (int i = 0; i < maxFrames && !done(); ++i) e.Step();
        return done();
    }
    bool Loaded(const std::string& scene) { return e.Scenes().GetSceneByName(scene).IsLoaded(); }
    float CurtainAlpha() const { return curtain->GetCanvasGroup()->Alpha(); }
};

}  // namespace

// A build scene enters 0.8 s after its controller's set-up (the curtain waits 0.5 s and fades for
// 0.3 s); leaving drops the curtain at once, runs the controller's exit and unloads the scene
// before the next state, whose curtain comes up without a fade.
TEST_F(SceneStates, EnterBehindTheFadeAndLeaveBehindTheDroppedCurtain) {
    machine->Setup();
    machine->GoTo("Selector");
    ASSERT_TRUE(StepUntil([&] { return Has("setup:GameSelector"); }));
    const double setUpAt = e.UnscaledTime();
    EXPECT_FLOAT_EQ(CurtainAlpha(), 1);
    ASSERT_TRUE(StepUntil([&] { return Has("entered:Selector"); }));
    // 0.5 s of waiting plus 0.3 s of fading gives 0.8; the tolerance is there because the end is
    // seen on a frame boundary.
    EXPECT_NEAR(e.UnscaledTime() - setUpAt, 0.8, 0.06);
    EXPECT_FALSE(curtain->IsVisible());
    EXPECT_EQ(e.Scenes().GetActiveScene().Name(), "GameSelector");
    EXPECT_TRUE(machine->selector->GetSceneObject()->ActiveSelf());
    ASSERT_NE(machine->GetSceneController(), nullptr);
    EXPECT_EQ(machine->GetSceneController()->GetCurrentSceneData()->BuildScene, "GameSelector");
    EXPECT_FALSE(machine->IsTransitioning());

    log.clear();
    // A Ref turns false when its object is destroyed, so it can be tested after the exit, when a
    // raw pointer would dangle.
    engine::Ref<core::ISceneController> first(machine->GetSceneController());
    machine->GoTo("Runner");
    // No frame has run since GoTo: the controller's exit and the curtain's drop happen inside the
    // call, while the unload has yet to come.
    EXPECT_EQ(log, std::vector<std::string>{"exitProcess:GameSelector"});
    EXPECT_TRUE(curtain->IsVisible());
    EXPECT_FLOAT_EQ(CurtainAlpha(), 1);
    EXPECT_FALSE(first);  // destroyed with the exit

    // The scene's objects come to life (and the state enters) before the loader hears that the
    // load has ended, on the next frame.
    ASSERT_TRUE(StepUntil([&] { return Has("entered:Runner"); }));
    EXPECT_FALSE(curtain->IsVisible());
    e.Step(2);
    // The old scene is gone and its state reported as exited before the new controller is set up.
    // The two extra steps above let "loaded:Dashvale" arrive.
    EXPECT_EQ(log, (std::vector<std::string>{"exitProcess:GameSelector", "unloaded:GameSelector", "exited:Selector",
                                             "setup:Dashvale", "enter:Dashvale", "entered:Runner",
                                             "loaded:Dashvale"}));
    EXPECT_EQ(e.Scenes().GetActiveScene().Name(), "Dashvale");
    // From the build: no progress on the way, the final 1 at the end.
    EXPECT_EQ(loading->calls, std::vector<std::string>{"started"});
    EXPECT_EQ(loading->sceneProgress, std::vector<float>{1});
    // The scene load counts for half of the displayed progress: 1 shows as 0.5 here, and 0.45
    // shows as 0.225 in the bundle test.
    EXPECT_FLOAT_EQ(loading->DisplayedProgress(), 0.5f);
    EXPECT_TRUE(engine::test::LoggedErrors(e).empty());
}

TEST_F(SceneStates, AnImmediateExitIsReportedBeforeTheUnloadAndSkipsTheExitProcess) {
    machine->Setup();
    machine->GoTo("Selector");
    ASSERT_TRUE(StepUntil([&] { return Has("entered:Selector"); }));
    log.clear();
    machine->GoTo("Runner", true);
    ASSERT_TRUE(StepUntil([&] { return Has("entered:Runner"); }));
    // Three entries are enough to show the order; Runner's own entry steps follow them. In a
    // normal exit the first entry would be "exitProcess:GameSelector".
    const std::vector<std::string> head(log.begin(), log.begin() + 3);
    EXPECT_EQ(head, (std::vector<std::string>{"immediate:Selector", "unloaded:GameSelector", "exited:Selector"}));
    EXPECT_FALSE(Has("exitProcess:GameSelector"));
}

// The state waits for its scene's load, refuses the controller that reports after it was left
// and unloads the scene before it reports its exit.
TEST_F(SceneStates, LeavingWhileTheSceneLoadsWaitsForTheLoadAndThenUnloads) {
    machine->Setup();
    machine->GoTo("Selector");
    // No frame runs between the two calls, so the load of Selector's scene is still under way when
    // the state is left.
    machine->GoTo("Runner", true);
    EXPECT_TRUE(curtain->IsVisible());
    EXPECT_FALSE(Has("exited:Selector"));
    ASSERT_TRUE(StepUntil([&] { return Has("entered:Runner"); }));

    // Gives an entry's index, or log.size() when it is missing, which compares as later than every
    // entry present. That matters for "loaded:Dashvale", which arrives on the frame after
    // "entered:Runner", where the wait stopped.
    auto at = [&](const std::string& entry) { return std::find(log.begin(), log.end(), entry) - log.begin(); };
    EXPECT_LT(at("loaded:GameSelector"), at("unloaded:GameSelector"));
    EXPECT_LT(at("unloaded:GameSelector"), at("exited:Selector"));
    EXPECT_LT(at("exited:Selector"), at("loaded:Dashvale"));
    EXPECT_FALSE(Has("setup:GameSelector"));
    EXPECT_FALSE(Has("immediate:Selector"));  // no controller to cut short
    EXPECT_FALSE(Loaded("GameSelector"));
    EXPECT_EQ(machine->GetSceneController()->GetCurrentSceneData()->BuildScene, "Dashvale");
    EXPECT_NE(std::find(warnings.begin(), warnings.end(),
                        "EnteredScene - the state \"Selector\" is not entering; the controller of \"GameSelector\" "
                        "goes with its scene"),
              warnings.end());
}

// From asset bundles the loading game follows the loader's combined progress; a failure shows its
// error look and the message box, the state stays entering and can still be left: the curtain
// comes down, the (empty) unload ends on a later frame and the exit is reported.
TEST_F(SceneStates, ABundleSceneReportsProgressAndAFailedOneCanStillBeLeft) {
    SceneObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    core::PromptManagerUI::RegisterTemplate();
    auto* prompts = e.GetTemplates().Instantiate(core::PromptManagerUI::TemplateName)->GetComponent<core::PromptManagerUI>();
    prompts->Setup();
    app.controller.uiPromptManager = prompts;
    auto* service = SceneObject::Create("Bundles")->AddComponent<ScriptedAssetBundleService>();
    app.controller.assetBundleService = service;
    // The flag and the service must be in place before the machine starts loading; in the first
    // test, which leaves the flag alone, Dashvale comes from the build.
    data->enableSceneAssetBundles = true;
    machine->Setup();
    machine->GoTo("Selector");
    // Selector gets in without an event from the service, so its scene still comes from the build
    // with bundles switched on.
    ASSERT_TRUE(StepUntil([&] { return Has("entered:Selector"); }));

    machine->GoTo("Runner");
    // The service's events are raised once Selector has exited, as Runner's load comes after that.
    ASSERT_TRUE(StepUntil([&] { return Has("exited:Selector"); }));
    service->OnLoadCatalogProgress(0.5f);
    service->OnLoadCatalogSuccess("DashvaleScene");
    service->OnLoadDependenciesProgress(0.5f);
    // The catalog is worth 0.3 of the load: half of it gives 0.15 and its success 0.3. The
    // dependencies are worth another 0.3, so half of them adds 0.15 and gives 0.45.
    const std::vector<float> expected = {0.15f, 0.3f, 0.45f};
    ASSERT_EQ(loading->sceneProgress.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(loading->sceneProgress[i], expected[i], 1e-6f) << i;
    EXPECT_NEAR(loading->DisplayedProgress(), 0.225f, 1e-6f);

    service->OnLoadDependenciesError(nullptr);
    EXPECT_EQ(loading->calls, (std::vector<std::string>{"started", "error"}));
    EXPECT_TRUE(loading->isErrorLoading);
    EXPECT_FLOAT_EQ(loading->progressSceneLoad, 0);
    EXPECT_TRUE(prompts->GetMessageBoxUI()->IsVisible());
    EXPECT_FALSE(machine->GetSceneLoader()->OnLoadProgress);  // the machine let go of the progress
    e.Step(20);
    EXPECT_TRUE(machine->IsTransitioning());
    EXPECT_FALSE(Has("entered:Runner"));

    log.clear();
    machine->GoTo("Selector", true);
    EXPECT_TRUE(curtain->IsVisible());
    EXPECT_TRUE(log.empty());  // the unload ends on a later frame
    ASSERT_TRUE(StepUntil([&] { return Has("entered:Selector"); }));
    // Dashvale was never loaded, so the exit comes first with no "unloaded" entry ahead of it; and
    // with no controller to cut short there is no "immediate" entry.
    EXPECT_EQ(log.front(), "exited:Runner");
    EXPECT_FALSE(Has("immediate:Runner"));
}

// The fade-out of each curtain kind: its delay, its length, and the loading screen it drives.
TEST(Curtains, FadeOutTimesAndTheLoadingAnimation) {
    struct Case {
        const char* name;
        bool loading;
        double delay;
        double fade;
    };
    // The expected totals are 0.5 + 0.3 = 0.8 s for the plain curtain and 0.2 + 0.2 = 0.4 s for
    // the loading one.
    for (const Case& c : {Case{"plain", false, 0.5, 0.3}, Case{"loading", true, 0.2, 0.2}}) {
        SCOPED_TRACE(c.name);
        engine::Engine e{coreuitest::Options()};
        coreuitest::AppWithPlatform app;
        auto* ui = coreuitest::MakePanel<coreuitest::FakeLoadingUI>("LoadingUI");
        ui->Setup();
        // Hide clears the fake's animating flag without counting a stop, so the counts checked at
        // the end come from the curtain.
        ui->Hide();
        app.controller.uiLoading = ui;
        core::TransitionController* curtain =
            c.loading ? static_cast<core::TransitionController*>(
                            coreuitest::MakePanel<core::LoadingTransitionController>("Curtain"))
                      : coreuitest::MakePanel<core::TransitionController>("Curtain");
        curtain->Setup();
        EXPECT_FALSE(curtain->IsVisible());
        EXPECT_FALSE(curtain->GetSceneObject()->ActiveSelf());

        curtain->Show();
        EXPECT_EQ(ui->IsAnimating(), c.loading);
        bool done = false;
        const double start = e.UnscaledTime();
        curtain->HideTween([&] { done = true; });
        // The animation stops in the HideTween call itself, ahead of the curtain's delay.
        EXPECT_FALSE(ui->IsAnimating());
        // The 2 s limit ends the loop if the callback does not come; the ASSERT_TRUE after it then
        // fails.
        while (!done && e.UnscaledTime() - start < 2) {
            e.Step();
            // Alpha must stay 1 during the delay; the small margin leaves out a frame that lands
            // on its end, where rounding could put the time on either side.
            if (e.UnscaledTime() - start < c.delay - 1e-6) {
                EXPECT_FLOAT_EQ(curtain->GetCanvasGroup()->Alpha(), 1);
            }
        }
        ASSERT_TRUE(done);
        EXPECT_NEAR(e.UnscaledTime() - start, c.delay + c.fade, 0.051);
        EXPECT_EQ(ui->starts, c.loading ? 1 : 0);
        EXPECT_EQ(ui->stops, c.loading ? 1 : 0);
    }
}
