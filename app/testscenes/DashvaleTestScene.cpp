/*
 * Loads one run's content, assembles the objects that play it and stands in for the screen a
 * player would operate. Starting the scene component selects the game id and starts a routine that
 * loads the content; only then does Begin build the view, track, player, canvas and controller,
 * with Init as its last step. The display answers the calls it receives by raising its callbacks
 * from routines, so the run goes ahead without a touch. When the run stops, the controller's event
 * brings back the summary, which is logged.
 */
#include "app/testscenes/DashvaleTestScene.h"

#include <map>
#include <string>

#include "backend/web/BackendServices.h"
#include "core/IAppController.h"
#include "core/IAppDataManager.h"
#include "core/ui/panels/PanelLayout.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/ContentSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/RectTransform.h"
#include "runner/content/DashvaleContent.h"
#include "runner/content/RunnerTemplates.h"
#include "runner/data/RunnerAssetTypes.h"
#include "runner/fx/DashvaleAudioManager.h"
#include "runner/player/DashvalePlayer.h"
#include "runner/powerups/CoinMagnet.h"
#include "runner/scene/DashvaleScene.h"
#include "runner/track/TrackSegmentsSpawner.h"
#include "tutorials/InfiniteRunnerTutorialElement.h"
#include "tutorials/TutorialExternalDismissRenderer.h"

namespace app::testscenes {

namespace {

constexpr float kTrackAhead = 10;

// Looks the manager up afresh at each call and keeps nothing. The result is null when there is no
// app controller, so a caller has to test it before use.
core::IAppDataManager* AppData() {
    core::IAppController* app = backend::BackendServices::GetAppController();
    return app ? app->GetAppDataManager() : nullptr;
}

void Build(engine::Scene) {
    engine::SceneObject* root = engine::SceneObject::Create("DashvaleTest");
    // What the player sees of the game's screen: the guided run's overlay goes here.
    engine::SceneObject* screen = engine::SceneObject::Create("DashvaleTestScreen");
    // The screen is an object of its own, not a child of the component's, and Begin hangs the
    // canvas and the overlay under it; this assignment is the one link between the two.
    root->AddComponent<DashvaleTestScene>()->screen = screen->GetTransform();
}

}  // namespace

// --- the display double -------------------------------------------------------------------------

void DashvaleTestDisplay::ResetValues(int, int, bool) {
    // A wait still pending from an earlier reset is dropped first, so two resets in a row leave
    // one routine and give one press, not two.
    StopRoutine(_start);
    _start = StartRoutine(PressStart());
}

engine::Routine DashvaleTestDisplay::PressStart() {
    // Once the controller has started and listens.
    co_await engine::WaitUntil([this] { return static_cast<bool>(OnStartButtonClicked); });
    if (OnStartButtonClicked) OnStartButtonClicked();
}

void DashvaleTestDisplay::StartCountdown(int steps) {
    // A countdown already under way is replaced; left running, it would raise the finished
    // callback a second time.
    StopRoutine(_countdown);
    _countdown = StartRoutine(Countdown(steps));
}

engine::Routine DashvaleTestDisplay::Countdown(int steps) {
    // One second a step: with steps at 3 the loop waits at 3, 2 and 1, so the callback comes after
    // three seconds. A count of zero or less waits for nothing and finishes straight away.
    for (int left = steps; left > 0; --left) co_await engine::WaitForSeconds{1};
    if (OnCountdownFinished) OnCountdownFinished();
}

// Cuts the routine off before its last line, so a countdown stopped early does not report that it
// finished.
void DashvaleTestDisplay::StopCountdown() { StopRoutine(_countdown); }

void DashvaleTestDisplay::ShowLevelsGroupCompletedUI() { StartRoutine(DismissLevelsGroup()); }

engine::Routine DashvaleTestDisplay::DismissLevelsGroup() {
    // The frame's wait lets the call that showed the screen return first; a dismissal raised in
    // place would re-enter the caller in the middle of its work.
    co_await engine::NextFrame{};
    if (OnLevelsGroupCompletedDismissed) OnLevelsGroupCompletedDismissed();
}

// --- the scene ----------------------------------------------------------------------------------

void DashvaleTestScene::Register() {
    // The templates are registered at each call, the scene only while its name is still free.
    // Begin depends on them, since it instantiates the player by template name.
    runner::DashvaleScene::RegisterTemplates();
    engine::SceneManager& scenes = engine::Engine::Current().Scenes();
    if (!scenes.HasScene(SceneName)) scenes.RegisterScene(SceneName, Build);
}

void DashvaleTestScene::WhenStarted() {
    // The run is the runner's, as when its tile is tapped.
    if (core::IAppDataManager* data = AppData()) data->SetGameIdSelected(GameId);
    StartRoutine(Load());
}

engine::Routine DashvaleTestScene::Load() {
    auto loaded = std::make_shared<runner::DashvaleContent>();
    co_await runner::DashvaleContent::Load(loaded);
    // Without gameplay data nothing is built and the scene stays empty. A theme that is not found
    // does not end the routine: it travels on as null as far as Init.
    if (!loaded->gameplay) co_return;
    engine::Debug::Log("DashvaleTest: the \"Dashvale\" content is loaded");
    auto theme = loaded->environments.find(EnvironmentKey);
    Begin(loaded->gameplay, theme == loaded->environments.end() ? nullptr : theme->second);
}

// What the controller refers to is made first, then the controller itself, and Init is called only
// once its fields are filled. The run's objects go under this component's transform, the canvas
// and overlay under the separate screen.
void DashvaleTestScene::Begin(const std::shared_ptr<runner::DashvaleGameplayData>& data,
                              const std::shared_ptr<runner::DashvaleEnvironmentData>& theme) {
    engine::Transform* root = GetTransform();
    // The camera and the road of the product's runs; the templates carry their own models.
    runner::DashvaleScene::BuildRunView(root, data.get());

    engine::SceneObject* trackObject = engine::SceneObject::Create("Track");
    trackObject->GetTransform()->SetParent(root, false);
    // Ahead of the player, so that the walk during the countdown ends before the first row.
    trackObject->GetTransform()->SetLocalPosition({0, 0, kTrackAhead});
    auto* track = trackObject->AddComponent<runner::TrackSegmentsSpawner>();
    track->_trackSegmentTemplate = "DashvaleTrackSegment";

    // The player from the runner's template.
    engine::SceneObject* rig = engine::Engine::Current().GetTemplates().Instantiate(runner::DashvaleScene::PlayerTemplate, root);
    auto* player = rig->GetComponentInChildren<runner::DashvalePlayer>(true);

    // The screen: the display double and the guided run's overlay and elements.
    engine::SceneObject* canvas = engine::SceneObject::CreateWith<engine::RectTransform>("DashvaleTestUI");
    canvas->GetTransform()->SetParent(screen.Get(), false);
    core::PanelLayout::MakeCanvas(*canvas, 0);
    auto* display = canvas->AddComponent<DashvaleTestDisplay>();
    auto* overlay = engine::Engine::Current()
                        .GetTemplates()
                        .Instantiate(tutorials::TutorialExternalDismissRenderer::TemplateName, screen.Get())
                        ->GetComponent<tutorials::TutorialExternalDismissRenderer>();

    engine::SceneObject* controllerObject = engine::SceneObject::Create("Game");
    controllerObject->GetTransform()->SetParent(root, false);
    auto* audio = controllerObject->AddComponent<runner::DashvaleAudioManager>();
    audio->_audioSource = controllerObject->AddComponent<engine::AudioSource>();
    auto* controller = controllerObject->AddComponent<runner::DashvaleGameController>();
    controller->_gameplayData = data;
    controller->_trackSegmentsSpawner = track;
    controller->_uiController = display;
    controller->_tutorialRenderer = overlay;
    controller->_audioManager = audio;
    controller->_coinsPickupFXTemplate = "DashvaleCoinPickupFX";
    controller->_player = player;
    using TT = tutorials::InfiniteRunnerTutorialElement::TutorialType;
    // One element for each guided step. The boxes share name, place and size, so the type set here
    // is all that tells them apart.
    for (TT t : {TT::TUTORIAL_INFINITE_RUNNER_SWIPE_RIGHT, TT::TUTORIAL_INFINITE_RUNNER_SWIPE_LEFT,
                 TT::TUTORIAL_INFINITE_RUNNER_SWIPE_UP, TT::TUTORIAL_INFINITE_RUNNER_SWIPE_DOWN,
                 TT::TUTORIAL_INFINITE_RUNNER_SPEED_BOOST}) {
        auto* element = core::PanelLayout::Box(canvas->GetTransform(), "Step", {0, 0}, {200, 100})
                            ->AddComponent<tutorials::InfiniteRunnerTutorialElement>();
        element->SetTutorial(t);
        controller->_tutorialElements.emplace_back(element);
    }
    // Bound ahead of Init, so that a run is reported however soon after its preparation it stops.
    controller->OnGameStopped += engine::Bind(this, &DashvaleTestScene::DoGameStopped);
    game = controller;

    core::IAppDataManager* appData = AppData();
    // With no data manager the name is empty and Init is still asked. If it refuses, the failure
    // is logged and the objects built above stay in the scene.
    const std::string user = appData ? appData->UserName() : std::string();
    if (!controller->Init(theme, 0, GameId, user, ThemeId, false))
        engine::Debug::LogError("DashvaleTest: the run cannot start");
}

void DashvaleTestScene::DoGameStopped(const runner::DashvaleGameController::GameSummaryParameters& summary) {
    // Only whole coins count: 250 points at 100 a coin give 2. A rate of zero or less gives 0
    // coins, which also keeps the division from a zero divisor.
    const int coins = summary.PointsRequiredForOneCoin > 0 ? summary.PointsCollected / summary.PointsRequiredForOneCoin : 0;
    engine::Debug::Log("DashvaleTest: the run stopped: " + std::to_string(summary.MetersRun) + " m, " +
                       std::to_string(summary.PointsCollected) + " points, " + std::to_string(coins) + " coins, level " +
                       std::to_string(summary.LevelReached) + (summary.WasHighScore ? ", a high score" : "") +
                       (summary.DidQuitWithBackButton ? ", quit" : ""));
}

}  // namespace app::testscenes
