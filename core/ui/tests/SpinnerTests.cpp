/*
 * Runs the loading spinner, the manager that counts requests for it, and the splash screens in a
 * real engine, each built from its registered template. The tests step the engine to chosen times
 * and read the labels, the visibility and the moments at which callbacks fire. Spinner tests go by
 * game time through StepTo; the splash tests pause game time, step by frames and log callbacks on
 * unscaled time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "backend/legacy/DatabaseManager.h"
#include "core/ui/spinners/GameSplashScreen.h"
#include "core/ui/spinners/GameSplashScreensUI.h"
#include "core/ui/spinners/LoadingSpinnerUI.h"
#include "core/ui/spinners/SpinnerManager.h"
#include "core/ui/spinners/SplashMapServiceUI.h"
#include "core/ui/spinners/SplashScreenUI.h"
#include "core/ui/tests/UiTestSupport.h"
#include "core/ui/widgets/MultiFrameImage.h"
#include "engine/core/Templates.h"
#include "engine/ui/Text.h"
#include "host/localization/LocString.h"

using namespace engine;
using Config = backend::DatabaseManagerConfig;

namespace {

const std::set<std::string> DefaultTexts = {"Processing...", "Please wait...", "Almost there..."};

struct Spinners : ::testing::Test {
    Engine e{coreuitest::Options()};

    // The argument is an absolute game time, not a duration, and a time already reached takes no
    // step. The margin keeps rounding in the summed frames from costing an extra one. At time
    // scale 0 the loop would not end.
    void StepTo(double seconds) {
        while (e.GameTime() < seconds - 1e-6) e.Step();
    }
    core::LoadingSpinnerUI* MakeSpinner() {
        core::LoadingSpinnerUI::RegisterTemplate();
        auto* spinner =
            e.GetTemplates().Instantiate("LoadingSpinnerUI")->GetComponent<core::LoadingSpinnerUI>();
        spinner->Setup();
        return spinner;
    }
    // The label's text in the middle of each of the first `cycles` 6 s cycles after `start`.
    std::vector<std::string> TextsPerCycle(core::LoadingSpinnerUI& spinner, double start, int cycles) {
        std::vector<std::string> texts;
        for (int i = 0; i < cycles; ++i) {
            // With start 0 the samples fall at 3, 9, 15 and 21 s, away from the fades at either
            // end of a cycle. The engine is left at the last sample, so a later call needs a later
            // start.
            StepTo(start + 6 * i + 3);
            texts.push_back(spinner._text->GetText());
        }
        return texts;
    }
};

}  // namespace

TEST_F(Spinners, DefaultTextsTakeSixSecondsEachInAShuffledOrderThatRepeats) {
    core::LoadingSpinnerUI* spinner = MakeSpinner();
    spinner->ShowTween();
    std::vector<std::string> texts = TextsPerCycle(*spinner, 0, 4);

    EXPECT_EQ(std::set<std::string>(texts.begin(), texts.begin() + 3), DefaultTexts);
    // Three texts fill three cycles, so the fourth sample, at 21 s, is the first text again: the
    // order is shuffled once and then repeated.
    EXPECT_EQ(texts[3], texts[0]);
    ASSERT_EQ(spinner->PossibleStrings().size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(texts[i], spinner->PossibleStrings()[i]->ToString());
}

TEST_F(Spinners, TextFadesAndSlidesWithinEachCycle) {
    core::LoadingSpinnerUI* spinner = MakeSpinner();
    spinner->ShowTween();
    Text* label = spinner->_text.Get();
    struct Case {
        double at;
        float alpha;
        float x;
    };
    // Half alpha at 0.25 s fits a 0.5 s fade; 5.75 s is as far from the end of the 6 s cycle, and
    // 6.25 s is 0.25 s into the next one. The text comes in from positive x and leaves towards
    // negative x. The times must rise, as StepTo cannot go back.
    for (const Case& c :
         {Case{0.25, 0.5f, 45.83f}, Case{3, 1, 0}, Case{5.75, 0.5f, -45.83f}, Case{6.25, 0.5f, 45.83f}}) {
        StepTo(c.at);
        EXPECT_NEAR(label->GetColor().a, c.alpha, 1e-3f) << c.at;
        EXPECT_NEAR(label->GetTransform()->LocalPosition().x, c.x, 0.01f) << c.at;
    }
}

TEST_F(Spinners, CustomTextsReplaceTheDefaultsUnlessTheListIsEmpty) {
    core::LoadingSpinnerUI* spinner = MakeSpinner();
    auto held = std::make_shared<host::LocString>("SPINNER_TEST_HOLD_ON", "Hold on");
    spinner->ShowWithCustomStrings({held});
    EXPECT_EQ(TextsPerCycle(*spinner, e.GameTime(), 3), std::vector<std::string>(3, "Hold on"));

    spinner->Hide();
    EXPECT_FALSE(spinner->IsUpdating());
    spinner->ShowWithCustomStrings({});
    std::vector<std::string> texts = TextsPerCycle(*spinner, e.GameTime(), 3);
    EXPECT_EQ(std::set<std::string>(texts.begin(), texts.end()), DefaultTexts);
}

TEST_F(Spinners, HidingStopsTheTextCycleAndTheSpinnerNeverTakesInput) {
    core::LoadingSpinnerUI* spinner = MakeSpinner();
    spinner->SetInteractable(true);
    spinner->ShowTween();
    EXPECT_TRUE(spinner->IsUpdating());
    StepTo(0.5);
    EXPECT_FALSE(spinner->GetCanvasGroup()->Interactable());

    spinner->HideTween();
    StepTo(1);
    EXPECT_FALSE(spinner->IsVisible());
    EXPECT_FALSE(spinner->IsUpdating());
    std::string shown = spinner->_text->GetText();
    // The first text would have given way at 6 s, so the same text at 8 s shows that the cycle has
    // stopped.
    StepTo(8);
    EXPECT_EQ(spinner->_text->GetText(), shown);
}

TEST_F(Spinners, ShowingAgainFromTheHideCallbackKeepsTheNewShowingRunning) {
    core::LoadingSpinnerUI* spinner = MakeSpinner();
    spinner->ShowTween();
    StepTo(0.5);
    // The callback shows the spinner while its hiding is finishing, so the end of the hide must
    // not switch off what the new showing has just started: visibility, the text cycle and the
    // image's animation.
    spinner->HideTween([spinner] { spinner->ShowTween(); });
    StepTo(1);
    EXPECT_TRUE(spinner->IsVisible());
    EXPECT_TRUE(spinner->IsUpdating());
    EXPECT_TRUE(spinner->_image->Animate);
}

namespace {

// The manager from its template, optionally beside the legacy data manager and its configuration,
// after its first frame.
struct ManagerScene {
    Engine& e;
    backend::DatabaseManager* database = nullptr;
    core::SpinnerManager* manager = nullptr;

    ManagerScene(Engine& engine, bool withDatabase, Config::BuildType buildType, bool trace) : e(engine) {
        if (withDatabase) {
            database = SceneObject::Create("DatabaseManager")->AddComponent<backend::DatabaseManager>();
            // The configuration is written before the manager exists, so the manager finds it when
            // it first runs.
            database->GetDatabaseManagerConfig()->buildType = buildType;
            database->GetDatabaseManagerConfig()->EnableSpinnerTrace = trace;
        }
        core::SpinnerManager::RegisterTemplate();
        manager = e.GetTemplates().Instantiate("SpinnerManager")->GetComponent<core::SpinnerManager>();
        e.Step();
    }
    // Reports the spinner itself, after its fade; the manager's own IsVisible changes within the
    // Show or Hide call. Each call moves time on by seven frames.
    bool SpinnerShown() {
        e.Step(7);  // past any 0.3 s fade
        return manager->_spinner->IsVisible();
    }
};

}  // namespace

TEST_F(Spinners, ManagerKeepsTheSpinnerWhileAnyContextHasRequests) {
    ManagerScene scene(e, true, Config::BuildType::Develop, false);
    core::SpinnerManager* manager = scene.manager;
    // A counts 2, then 1 after the first Hide, which keeps the spinner; the second Hide brings it
    // to 0 and lets it go.
    manager->Show("A");
    manager->Show("A");
    manager->Hide("A");
    EXPECT_TRUE(manager->IsVisible());
    EXPECT_TRUE(scene.SpinnerShown());
    manager->Hide("A");
    EXPECT_FALSE(manager->IsVisible());
    EXPECT_FALSE(scene.SpinnerShown());

    manager->Show("A");
    manager->Show("B");
    // Ending A's request leaves B's, so the spinner stays.
    manager->ForceHide("A");
    EXPECT_TRUE(scene.SpinnerShown());
    manager->Show("B");
    manager->ForceHide("");
    EXPECT_FALSE(manager->IsVisible());
    EXPECT_FALSE(scene.SpinnerShown());
    EXPECT_TRUE(manager->Contexts().empty());
}

TEST(SpinnerManager, TraceListsOpenContextsOnlyInDevelopmentBuildsWithTheTraceOn) {
    struct Case {
        bool withDatabase;
        Config::BuildType buildType;
        bool trace;
        bool kept;
    };
    // The label is kept in the first case alone: the others have a production build, a trace that
    // is off, or no database manager to ask.
    for (const Case& c : {Case{true, Config::BuildType::Develop, true, true},
                          Case{true, Config::BuildType::Production, true, false},
                          Case{true, Config::BuildType::Staging, false, false},
                          Case{false, Config::BuildType::Develop, true, false}}) {
        Engine fresh{coreuitest::Options()};
        ManagerScene scene(fresh, c.withDatabase, c.buildType, c.trace);
        EXPECT_EQ(static_cast<bool>(scene.manager->text_contexts), c.kept) << static_cast<int>(c.buildType);
        if (!c.kept) continue;
        scene.manager->Show("A");
        scene.manager->Show("A");
        scene.manager->Show("B");
        EXPECT_EQ(scene.manager->text_contexts->GetText(), "A: 2\nB: 1\n");

        // A production build handed over by the host turns the trace off.
        scene.database->SetAppDataFromClient("https://backend.test/v4", Config::BuildType::Production);
        EXPECT_FALSE(scene.manager->text_contexts);
    }
}

TEST_F(Spinners, GameSplashSpinnerIsCountedAndForcedOff) {
    core::GameSplashScreen::RegisterTemplate();
    auto* splash = e.GetTemplates().Instantiate("GameSplashScreen")->GetComponent<core::GameSplashScreen>();
    EXPECT_FALSE(splash->IsActive());  // laid out to start hidden
    core::LoadingSpinnerUI* spinner = splash->_spinner.Get();

    splash->Show(nullptr, "Nira");
    splash->ShowSpinner();
    StepTo(0.5);
    EXPECT_TRUE(splash->IsActive());
    EXPECT_EQ(splash->text_subtitle->GetText(), "Nira");
    // One unforced hide leaves the spinner up even half a second later; the forced one ends it and
    // puts the count at 0.
    splash->HideSpinner(false);
    StepTo(1);
    EXPECT_TRUE(spinner->IsVisible());
    splash->HideSpinner(true);
    StepTo(1.5);
    EXPECT_FALSE(spinner->IsVisible());
    EXPECT_EQ(splash->SpinnerCount(), 0);

    splash->Hide(true);
    EXPECT_FALSE(splash->IsActive());
}

namespace {

// Splashes run on unscaled time; the game is paused to show it.
struct Splashes : Spinners {
    std::vector<std::pair<std::string, double>> log;
    void SetUp() override { e.SetTimeScale(0); }
    core::ITweenUI::Callback Note(const std::string& what) {
        return [this, what] { log.emplace_back(what, e.UnscaledTime()); };
    }
    // Gives the time of the first entry with that name, or -1 when it did not fire; -1 lies
    // outside the tolerance of each time expected below.
    double TimeOf(const std::string& what) const {
        for (auto& [name, at] : log)
            if (name == what) return at;
        return -1;
    }
};

}  // namespace

TEST_F(Splashes, SceneSplashFadesInHoldsAndFadesOutThenCallsBack) {
    core::SplashScreenUI::RegisterTemplate();
    auto* splash = e.GetTemplates().Instantiate("SplashScreenUI")->GetComponent<core::SplashScreenUI>();
    splash->Setup();
    splash->SetTitle("Dashvale");
    splash->HideSubTitle();
    EXPECT_FALSE(splash->_textSubTitle->GetSceneObject()->ActiveSelf());
    splash->onShowSplashDone = Note("in");
    splash->onHideSplashStart = Note("out");
    splash->SplashTween(Note("done"));
    e.Step(40);

    // No frame ran before SplashTween, so these times are counted from its start: 0.3 s in, 1 s
    // held until 1.3, then 0.3 s out until 1.6.
    EXPECT_NEAR(TimeOf("in"), 0.3, 0.051);
    EXPECT_NEAR(TimeOf("out"), 1.3, 0.051);
    EXPECT_NEAR(TimeOf("done"), 1.6, 0.051);
    EXPECT_FALSE(splash->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(splash->_textTitle->GetText(), "Dashvale");
}

TEST_F(Splashes, GameSplashChainsTheMapServiceSplashAndStaysShown) {
    core::GameSplashScreensUI::RegisterTemplate();
    auto* splash =
        e.GetTemplates().Instantiate("GameSplashScreensUI")->GetComponent<core::GameSplashScreensUI>();
    splash->Setup();
    core::SplashMapServiceUI* mapService = splash->uiMapService.Get();
    ASSERT_NE(mapService, nullptr);
    splash->onShowSplashStart = Note("start");
    splash->onShowSplashDone = Note("in");
    mapService->onShowSplashDone = Note("map in");
    mapService->onHideSplashStart = Note("map out");
    splash->SplashTween(Note("done"));
    e.Step(70);

    EXPECT_EQ(TimeOf("start"), 0);
    EXPECT_NEAR(TimeOf("in"), 0.25, 0.051);
    EXPECT_NEAR(TimeOf("map in"), 0.5, 0.051);
    // The game splash takes 0.25 s to come in and the map service splash another 0.25 s. The
    // latter holds for 2 s until 2.5 and fades for 0.25 s, so the whole chain is done at 2.75.
    EXPECT_NEAR(TimeOf("map out"), 2.5, 0.051);
    EXPECT_NEAR(TimeOf("done"), 2.75, 0.051);
    EXPECT_TRUE(splash->IsVisible());
    EXPECT_EQ(splash->GetCanvasGroup()->Alpha(), 1);
    EXPECT_FALSE(mapService->GetSceneObject()->ActiveSelf());
}
