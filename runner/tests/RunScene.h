/*
 * Recording subclasses of the display, the multiplier and the platform note the calls that reach
 * them, while controller, player and track are the game's own classes. The scene's constructor
 * fills the gameplay data, builds the objects and adds the controller last, when everything its
 * fields point to exists. StartRun then sets the guided-run preference, calls Init and raises the
 * display's start and countdown events itself. From there a test steps the engine or raises the
 * player's callbacks, and reads the result from the controller or the recorders.
 */
#pragma once
// A runner scene in code: track, player with magnet and effects, a recording display, the guided
// run's overlay and elements, audio, and the controller, on the app's fixed step. The tests use it
// as a fixture; the runner benchmark runs it.
#include <algorithm>
#include <string>
#include <vector>

#include "core/SwipeDirectionDetector.h"
#include "core/ui/panels/PanelLayout.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/services/Prefs.h"
#include "engine/ui/RectTransform.h"
#include "host/analytics/AnalyticsSender.h"
#include "host/platform/PlatformServiceEditor.h"
#include "runner/fx/DashvaleAudioManager.h"
#include "runner/game/DashvaleGameController.h"
#include "runner/hud/DashvaleUIController.h"
#include "runner/hud/MultiplierText.h"
#include "runner/player/DashvalePlayer.h"
#include "runner/powerups/CoinMagnet.h"
#include "runner/tests/RunnerTestSupport.h"
#include "runner/track/TrackSegmentsSpawner.h"
#include "tutorials/InfiniteRunnerTutorialElement.h"
#include "tutorials/TutorialExternalDismissRenderer.h"

namespace runnertest {

// Records what the controller asks of the display; the test raises its events.
class RecordingDisplay : public runner::DashvaleUIController {
public:
    // Requests in the order they came. Points, lives and level updates are not listed; they
    // overwrite the numbers below.
    std::vector<std::string> calls;
    // -1 means that no number has arrived yet. A reset brings lives and level but no points.
    int lives = -1, points = -1, level = -1, countdownSteps = 0;
    void ResetValues(int l, int lv, bool) override { calls.push_back("reset"), lives = l, level = lv; }
    // Starts no timer, so a countdown ends only when the test raises OnCountdownFinished.
    void StartCountdown(int steps) override { calls.push_back("countdown"), countdownSteps = steps; }
    void StopCountdown() override { calls.push_back("stopCountdown"); }
    void UpdatePoints(int p) override { points = p; }
    void UpdateLives(int l) override { lives = l; }
    void UpdateLevel(int l) override { level = l; }
    void PlayLevelUpAnimation() override { calls.push_back("levelUp"); }
    void PlayHighScoreAnimation() override { calls.push_back("highScore"); }
    void ShowHitIndicator() override { calls.push_back("hit"); }
    // Both numbers are part of the entry, as in "combo 1/3", so Count finds it only by the full
    // text.
    void ShowComboCount(int c, int m) override { calls.push_back("combo " + std::to_string(c) + "/" + std::to_string(m)); }
    void ShowComboResult(bool done) override { calls.push_back(done ? "DONE!" : "OOPS!"); }
    void HideComboUI() override { calls.push_back("hideCombo"); }
    void ShowLevelsGroupCompletedUI() override { calls.push_back("groupScreen"); }
    // Matches whole entries and counts since `calls` was last cleared.
    int Count(const std::string& call) const { return static_cast<int>(std::count(calls.begin(), calls.end(), call)); }
};

class RecordingMultiplier : public runner::MultiplierText {
public:
    std::vector<int> shown;
    int hidden = 0;
    // The base version is not called, so the scene need not give this component a label or a root.
    void Show(int m) override { shown.push_back(m); }
    void Hide() override { ++hidden; }
};

class RecordingPlatform : public host::PlatformServiceEditor {
public:
    std::vector<std::string> sent;
    // Keeps the serialised text and does not call the base version, so a message ends in this
    // list.
    void SendHostMessage(const host::OutgoingHostMessage& message) override { sent.push_back(message.write(false)); }
    // Counts messages that contain the text, one per message however often it occurs there. The
    // list is not emptied between runs, so a test with several runs compares against an earlier
    // count.
    int Count(const std::string& text) const {
        int n = 0;
        for (const auto& s : sent) n += s.find(text) != std::string::npos ? 1 : 0;
        return n;
    }
};

struct RunScene {
    // Declared first: the constructor creates scene objects in it, and it is destroyed after the
    // members below. The raw pointers to components are borrowed and not deleted here.
    engine::Engine engine{engine::test::QuietOptions()};
    // Shared with the controller, so tests edit this object in place before starting a run.
    std::shared_ptr<runner::DashvaleGameplayData> data = std::make_shared<runner::DashvaleGameplayData>();
    std::shared_ptr<runner::DashvaleEnvironmentData> theme = std::make_shared<runner::DashvaleEnvironmentData>();
    runner::DashvaleGameController* game = nullptr;
    runner::DashvalePlayer* player = nullptr;
    runner::TrackSegmentsSpawner* track = nullptr;
    RecordingDisplay* display = nullptr;
    RecordingMultiplier* multiplier = nullptr;
    tutorials::TutorialExternalDismissRenderer* overlay = nullptr;
    RecordingPlatform* platform = nullptr;
    std::shared_ptr<runner::DashvaleDataSpendable> magnet = std::make_shared<runner::DashvaleDataSpendable>();
    std::shared_ptr<runner::DashvaleDataSpendable> boost = std::make_shared<runner::DashvaleDataSpendable>();

    RunScene() {
        engine.SetFixedDeltaTime(0.0334f);
        platform = engine::SceneObject::Create("Platform")->AddComponent<RecordingPlatform>();
        // The sender is reached through a static call, so each scene has to point it at its own
        // platform before the run sends anything.
        host::AnalyticsSender::SetPlatformService(platform);
        // The template and the track objects are registered by name before a run can spawn them.
        RegisterSegmentTemplate();
        RegisterTrackObject("Rock", Kind::Obstacle);
        RegisterTrackObject("Coins", Kind::Coin, 1, {1}, 3);
        RegisterTrackObject("Life", Kind::Life);
        data->Life = "Life";
        data->ObstaclesTrackSegments = {Segment("obstacles", 10, {"", "", ""})};
        data->CoinsTrackSegments = {Segment("coins", 10, {"", "", ""})};
        data->EmptyTrackSegment = Segment("empty", 10);
        // Tests can read these names back from the track: a guided run begins with the segment
        // called "tutorial".
        data->TutorialTrackSegment = Segment("tutorial", 10);
        runner::DashvaleLevelsGroupData group;
        // One group of three levels at the default distance. Levels change at 200 and 400 metres
        // and the group screen comes at 600; tests that need a shorter group change
        // DistancePerLevel.
        group.Levels.assign(3, runner::DashvaleLevelData{});
        data->LevelsGroups = {group};
        // Only the boost gets a type here; the other spendable keeps the one it is created with.
        boost->PowerupType = runner::DashvaleDataSpendable::Type::SpeedBoost;
        data->PowerupsData = {magnet, boost};

        engine::SceneObject* cameraObject = engine::SceneObject::Create("Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->AddComponent<engine::Camera>();
        cameraObject->GetTransform()->SetPosition({0, 3, -6});

        engine::SceneObject* world = engine::SceneObject::Create("World");
        engine::SceneObject* trackObject = engine::SceneObject::Create("Track");
        trackObject->GetTransform()->SetParent(world->GetTransform(), false);
        track = trackObject->AddComponent<runner::TrackSegmentsSpawner>();
        track->_trackSegmentTemplate = "Segment";

        // The player needs a parent, because its avatar object, which the group screen copies,
        // does not exist for a player without one.
        engine::SceneObject* rig = engine::SceneObject::Create("Rig");
        rig->GetTransform()->SetParent(world->GetTransform(), false);
        engine::SceneObject* p = engine::SceneObject::Create("Player");
        p->GetTransform()->SetParent(rig->GetTransform(), false);
        auto* body = p->AddComponent<engine::Rigidbody>();
        // Kinematic and without gravity, so the physics step does not move the player; lanes and
        // jumps come from the player's own code.
        body->SetIsKinematic(true);
        body->SetUseGravity(false);
        p->AddComponent<engine::CapsuleCollider>();
        engine::SceneObject* model = engine::SceneObject::Create("Model");
        model->GetTransform()->SetParent(p->GetTransform(), false);
        engine::SceneObject* magnetObject = engine::SceneObject::Create("Magnet");
        magnetObject->GetTransform()->SetParent(p->GetTransform(), false);
        magnetObject->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
        auto* volume = magnetObject->AddComponent<engine::SphereCollider>();
        volume->SetIsTrigger(true);
        volume->SetRadius(4);
        auto* coinMagnet = magnetObject->AddComponent<runner::CoinMagnet>();
        // Off until a power-up switches it on. Tests read this flag to tell whether the magnet is
        // working.
        magnetObject->SetActive(false);
        multiplier = model->AddComponent<RecordingMultiplier>();
        player = p->AddComponent<runner::DashvalePlayer>();
        player->_renderer = model;
        player->_coinMagnet = coinMagnet;
        player->_multiplierText = multiplier;
        // Straight ramps, up from (0, 0) to (1, 1) and down from (0, 1) to (1, 0), keep a jump
        // free of any shaping by the curves.
        player->_jumpCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
        player->_fallCurve = engine::AnimationCurve::Linear(0, 1, 1, 0);

        // Has no parent, so destroying the controller's object cannot remove the display through
        // the hierarchy.
        engine::SceneObject* hud = engine::SceneObject::Create("Hud");
        display = hud->AddComponent<RecordingDisplay>();

        engine::SceneObject* canvas = engine::SceneObject::CreateWith<engine::RectTransform>("Screen");
        core::PanelLayout::MakeCanvas(*canvas, 0);
        // Must come before Instantiate, which looks the template up by name.
        tutorials::TutorialExternalDismissRenderer::RegisterTemplate();
        overlay = engine.GetTemplates()
                      .Instantiate(tutorials::TutorialExternalDismissRenderer::TemplateName)
                      ->GetComponent<tutorials::TutorialExternalDismissRenderer>();

        engine::SceneObject* controllerObject = engine::SceneObject::Create("Game");
        controllerObject->GetTransform()->SetParent(world->GetTransform(), false);
        auto* audioSource = controllerObject->AddComponent<engine::AudioSource>();
        auto* audio = controllerObject->AddComponent<runner::DashvaleAudioManager>();
        audio->_audioSource = audioSource;
        game = controllerObject->AddComponent<runner::DashvaleGameController>();
        // All fields are set before the first step and before Init, which is called only by
        // StartRun or a test.
        game->_gameplayData = data;
        game->_trackSegmentsSpawner = track;
        game->_uiController = display;
        game->_tutorialRenderer = overlay;
        game->_audioManager = audio;
        using TT = tutorials::InfiniteRunnerTutorialElement::TutorialType;
        // The order gives each element its index: the swipe up is element 2, and a test removes it
        // by that position.
        for (TT t : {TT::TUTORIAL_INFINITE_RUNNER_SWIPE_RIGHT, TT::TUTORIAL_INFINITE_RUNNER_SWIPE_LEFT,
                     TT::TUTORIAL_INFINITE_RUNNER_SWIPE_UP, TT::TUTORIAL_INFINITE_RUNNER_SWIPE_DOWN,
                     TT::TUTORIAL_INFINITE_RUNNER_SPEED_BOOST}) {
            auto* element = core::PanelLayout::Box(canvas->GetTransform(), "Step", {0, 0}, {200, 100})
                                ->AddComponent<tutorials::InfiniteRunnerTutorialElement>();
            element->SetTutorial(t);
            game->_tutorialElements.emplace_back(element);
        }
        game->_player = player;
    }

    // A run with the guided first run already done unless `tutorial`; false when Init refused it.
    bool StartRun(int highScore = 0, bool tutorial = false) {
        // Contains the "game" and "user" ids passed to Init below. If they differed, the
        // preference would belong to another run and the `tutorial` argument would have no effect.
        const std::string key = "game_user_dvltutorial_tracksequence";
        if (tutorial)
            engine.GetPrefs().DeleteKey(key);
        else
            engine.GetPrefs().SetInt(key, 1);
        if (!game->Init(theme, highScore, "game", "user", "theme-1", false)) return false;
        engine.Step(1);
        display->OnStartButtonClicked();
        // Raised by hand right after the press, so the run begins without any countdown time
        // passing.
        display->OnCountdownFinished();
        return true;
    }
    void Seconds(double s) { engine.StepSeconds(s); }
    // The time scale and not a clock: 0 while the game is frozen, 1 while it runs.
    float Time() const { return engine.TimeScale(); }
};

}  // namespace runnertest
