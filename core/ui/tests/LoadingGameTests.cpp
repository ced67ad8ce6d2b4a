#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/testing/FakeAppDataManager.h"
#include "core/ui/messages/MessageBoxUI.h"
#include "core/ui/messages/MessageBoxYesNoUI.h"
#include "core/ui/scenes/LoadingGameUI.h"
#include "core/ui/scenes/LoadingSceneGame.h"
#include "core/ui/scenes/SceneStatesController.h"
#include "core/ui/tests/PromptTestSupport.h"
#include "engine/ui/Button.h"

using engine::SceneObject;
using selector::LoadingOutcome;

namespace {

// Notes the state changes asked of it instead of making them.
class NotingMachine : public core::SceneStatesController {
public:
    std::vector<std::string>* log = nullptr;
    void GoTo(const std::string& key, bool isExitImmediately, bool) override {
        if (log) log->push_back("goto:" + key + (isExitImmediately ? ":immediate" : ""));
    }
};

struct LoadingGameScreen : coreuitest::PromptScene {
    selector::LoadingSceneGame* game = nullptr;
    selector::LoadingGameUI* panel = nullptr;

    void SetUp() override {
        PromptScene::SetUp();
        auto* data = SceneObject::Create("AppData")->AddComponent<core::FakeAppDataManager>();
        app.controller.appDataManager = data;
        auto* machine = SceneObject::Create("Machine")->AddComponent<NotingMachine>();
        machine->log = &log;
        app.controller.sceneStateController = machine;
        SceneObject* canvas = SceneObject::CreateWith<engine::RectTransform>("LoadingCanvas");
        panel = selector::LoadingGameUI::Create(canvas->GetTransform());
        game = SceneObject::Create("LoadingGame")->AddComponent<selector::LoadingSceneGame>();
        game->SetLoadingGameUI(panel);
        game->Setup();
        game->OnLoadingDone += Note("loadingDone");
    }

    // Started, and faded in.
    void StartPresented() {
        game->StartedLoading();
        e.Step(10);
        ASSERT_TRUE(panel->IsVisible());
    }
    core::MessageBoxUI* Box() { return manager->GetMessageBoxUI(); }
    core::MessageBoxYesNoUI* YesNo() { return manager->GetMessageBoxYesNoUI(); }
};

}  // namespace

// The total weighs the scene by one half and the content and the readiness by one quarter each;
// a failure clears scene and content but keeps the readiness.
TEST_F(LoadingGameScreen, ShowsTheWeightedTotalOfTheThreeStages) {
    struct Case {
        float scene, content, ready, total;
    };
    const Case cases[] = {{1, 0, 0, 0.5f}, {0, 1, 0, 0.25f}, {0, 0, 1, 0.25f}, {1, 1, 1, 1}, {0.4f, 0.2f, 0.6f, 0.4f}};
    game->StartedLoading();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.total);
        game->UpdateSceneLoadProgress(c.scene);
        game->UpdateGameLoadProgress(c.content);
        game->UpdateGameReadyProgress(c.ready);
        EXPECT_NEAR(game->DisplayedProgress(), c.total, 1e-6f);
        EXPECT_NEAR(panel->Progress(), c.total, 1e-6f);
    }
    game->UpdateGameLoadProgress(0.8f, false);  // stored, not shown
    EXPECT_NEAR(game->DisplayedProgress(), 0.4f, 1e-6f);
    EXPECT_NEAR(game->CalculateTotalProgress(), 0.55f, 1e-6f);

    game->ErrorLoading();
    EXPECT_FLOAT_EQ(game->DisplayedProgress(), 0);
    game->UpdateTotalProgress();
    EXPECT_NEAR(game->DisplayedProgress(), 0.25f * 0.6f, 1e-6f);

    game->UpdateSceneLoadProgress(1);
    game->UpdateGameLoadProgress(1);
    game->FinishedLoading();
    EXPECT_FLOAT_EQ(game->DisplayedProgress(), 1);
}

// Each wait of a run is answered once: done only when the run's last word was a finish and it
// was left through the game; a failure, the exit prompt or a newer run abort it.
TEST_F(LoadingGameScreen, AWaitOnTheRunEndsOnceWithItsOutcome) {
    struct Case {
        const char* name;
        bool presented;
        std::function<void(LoadingGameScreen&)> run;
        std::vector<LoadingOutcome> expected;
    };
    const std::vector<Case> cases = {
        {"finished before it was shown", false, [](LoadingGameScreen& t) { t.game->FinishedLoading(); }, {LoadingOutcome::Done}},
        {"next in the complete dialog", true,
         [](LoadingGameScreen& t) {
             t.game->FinishedLoading();
             t.Box()->OnContinue();
         },
         {LoadingOutcome::Done}},
        {"finished after an error", true,
         [](LoadingGameScreen& t) {
             t.game->ErrorLoading();
             t.game->FinishedLoading();
             t.Box()->OnTappedOutside();
             t.panel->GetButtonContinue()->onClick();
         },
         {LoadingOutcome::Done}},
        {"an error after the finish", true,
         [](LoadingGameScreen& t) {
             t.game->FinishedLoading();
             t.game->ErrorLoading();
             t.game->Absent();
         },
         {LoadingOutcome::Aborted}},
        {"exit prompt yes after an error", true,
         [](LoadingGameScreen& t) {
             t.game->ErrorLoading();
             t.app.PressBack();
             ASSERT_TRUE(t.YesNo()->IsVisible());
             t.YesNo()->OnYes();
         },
         {LoadingOutcome::Aborted}},
        {"exit prompt yes after the finish", true,
         [](LoadingGameScreen& t) {
             t.game->FinishedLoading();
             t.app.PressBack();
             t.YesNo()->OnYes();
         },
         {LoadingOutcome::Aborted}},
        {"a newer run", true, [](LoadingGameScreen& t) { t.game->StartedLoading(); }, {LoadingOutcome::Aborted}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.presented)
            StartPresented();
        else
            game->StartedLoading();
        std::vector<LoadingOutcome> outcomes;
        ASSERT_TRUE(game->WaitLoadingDone([&outcomes](LoadingOutcome o) { outcomes.push_back(o); }));
        c.run(*this);
        e.Step(10);
        EXPECT_EQ(outcomes, c.expected);
        game->FinishedLoading();  // the newer run's end; nothing more reaches the wait
        game->Absent();
        e.Step(10);
        EXPECT_EQ(outcomes, c.expected);
        Box()->Hide();
        YesNo()->Hide();
    }
    EXPECT_FALSE(game->WaitLoadingDone([](LoadingOutcome) {}));  // no run in use
    game->StartedLoading();
    game->FinishedLoading();
    EXPECT_FALSE(game->WaitLoadingDone([](LoadingOutcome) {}));  // too late for this run
}

// Yes in the exit prompt lets every waiter and subscriber hear the end before the machine leaves
// for the game selector, at once.
TEST_F(LoadingGameScreen, TheExitPromptLeavesForTheSelectorAfterEveryoneHeard) {
    StartPresented();
    game->WaitLoadingDone([this](LoadingOutcome o) { log.push_back(o == LoadingOutcome::Done ? "done" : "aborted"); });
    game->ErrorLoading();
    app.PressBack();
    YesNo()->OnYes();
    e.Step(10);
    EXPECT_EQ(log, (std::vector<std::string>{"aborted", "loadingDone", "goto:GameSelector:immediate"}));
    EXPECT_FALSE(game->IsInUse());
    EXPECT_FALSE(panel->IsVisible());
}
