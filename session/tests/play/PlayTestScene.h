#pragma once
// A small game scene for the play-state tests: the app's services as fakes, the session machine
// with stand-ins under "PREVIEW", "FIRST_TIME" and "HOMEPAGE", the AR and non-AR controllers, a
// scene UI with the joystick and the map and go-back buttons, the camera prompts and the yes/no box.
// AR runs on the engine's AR session stand-in; its planes and the player's taps are scripted.
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

#include "backend/web/BackendServices.h"
#include "core/ComponentSetup.h"
#include "core/ISceneStatesController.h"
#include "core/testing/FakeSceneStatesController.h"
#include "core/testing/FakeAppController.h"
#include "core/testing/FakeAppDataManager.h"
#include "core/testing/FakeGameDataManager.h"
#include "core/testing/FakeUserGameDataManager.h"
#include "core/ui/messages/MessageBoxYesNoUI.h"
#include "core/ui/prompts/IPromptManagerUI.h"
#include "core/ui/prompts/PromptCameraPermissionDeniedUI.h"
#include "core/ui/prompts/PromptCameraPermissionDontAskUI.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/ar/ARSession.h"
#include "engine/ar/ARSessionOrigin.h"
#include "engine/input/InputInjector.h"
#include "engine/media/DeviceSupport.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Button.h"
#include "location/ar/ARGuidePanel.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "host/permissions/IPermissionService.h"
#include "host/platform/OutgoingHostMessage.h"
#include "host/platform/PlatformServiceEditor.h"
#include "location/ui/ARController.h"
#include "location/ui/CameraJoystickUI.h"
#include "location/ui/GoBackUI.h"
#include "location/ui/GoToHomepageUI.h"
#include "location/ui/NonARController.h"
#include "session/environment/GameEnvironment.h"
#include "session/scene/IGameSceneController.h"
#include "session/states/GameState.h"
#include "session/states/GameStatesController.h"
#include "session/ui/GameSceneUI.h"
#include "tutorials/TutorialRenderer.h"
// GameSceneUI's panels, complete, for adding the scene UI.
#include "core/ui/panels/TweenFadeUI.h"
#include "core/ui/spinners/LoadingSpinnerUI.h"
#include "core/ui/spinners/SplashScreenUI.h"
#include "location/ui/PlaneDetectAnimationUI.h"
#include "location/ui/SpendableCollectedUI.h"
#include "location/ui/UseSpendablesPanelUI.h"
#include "meta/ui/CollectibleCollectionFlowUI.h"
#include "meta/ui/GiftBoxUI.h"
#include "meta/ui/HomepageUI.h"
#include "meta/ui/InsufficientSpendablesPanelUI.h"
#include "meta/ui/InventoryPanelUI.h"
#include "meta/ui/MyStatsUI_RF.h"
#include "meta/ui/TutorialUI.h"
#include "session/ui/HomepageNavBarUI.h"
#include "session/ui/ItemCollectedSequenceUI.h"
#include "session/states/preview/PreviewModeUI.h"
#include "session/states/tutorial/SwipeTossTutorialUI.h"

namespace session::test {

using json = nlohmann::json;

// Keeps each outgoing message as parsed JSON, so tests can look at fields instead of text.
class RecordingPlatform : public host::PlatformServiceEditor {
public:
    std::vector<json> sent;
    void SendHostMessage(const host::OutgoingHostMessage& message) override {
        // Parsing throws on malformed text, so a message that is not valid JSON fails at the
        // moment it is sent.
        sent.push_back(json::parse(message.write(false)));
    }
    // The properties of every analytics event of that name, in send order.
    std::vector<json> Events(const std::string& name) const {
        std::vector<json> out;
        for (const json& m : sent) {
            // Looking up a missing key in a const JSON object is not allowed, so each recorded
            // message must have a "Payload".
            const json& p = m["Payload"];
            // The object check comes first because value throws on anything that is not an object.
            // Payloads without an event name yield an empty text and so do not match a real name.
            if (p.is_object() && p.value("eventName", "") == name) out.push_back(p["properties"]);
        }
        return out;
    }
};

// Records what the state asks for and never answers. The test plays the system's part by calling
// the inherited handlers, such as OnGranted or OnDenied.
class FakePermission : public core::ComponentSetup, public virtual host::IPermissionService {
public:
    // True from Request until StopRequest. An answer does not change it, so a false value after a
    // grant proves that the state stopped the request itself.
    bool requesting = false;
    int requests = 0;
    int stops = 0;
    int settings = 0;
    host::IPlatformService* GetPlatformService() const override { return nullptr; }
    void SetPlatformService(host::IPlatformService*) override {}
    bool IsRequesting() const override { return requesting; }
    // Counts repeated requests too, which is how a retry shows up as 2.
    void Request() override {
        requesting = true;
        ++requests;
    }
    void StopRequest() override {
        requesting = false;
        ++stops;
    }
    void OpenSettings() override { ++settings; }
};

// Hands out the prompts that the scene has built. There is no plain message box and there are no
// warning prompts, so the code under test gets null for those.
class FakePrompts : public core::ComponentSetup, public virtual core::IPromptManagerUI {
public:
    core::MessageBoxYesNoUI* yesNo = nullptr;
    core::IPromptUI* ask = nullptr;
    core::IPromptUI* dontAsk = nullptr;
    core::MessageBoxUI* GetMessageBoxUI() const override { return nullptr; }
    core::MessageBoxYesNoUI* GetMessageBoxYesNoUI() const override { return yesNo; }
    // The two camera keys lead to the two prompts; any other key gives null.
    core::IPromptUI* GetPrompt(const std::string& key) const override {
        if (key == "CameraPermissionDenied") return ask;
        if (key == "CameraPermissionDontAsk") return dontAsk;
        return nullptr;
    }
    bool IsPromptVisible() const override { return false; }
    void HideAll() override {}
    core::IWarningPromptsUI* GetWarningPrompts() const override { return nullptr; }
};

using RecordingSceneStates = core::FakeSceneStatesController;

// Keeps the last render's callback; the test completes it.
class FakeRenderer : public tutorials::TutorialRenderer {
public:
    // Set while a tutorial is waiting to be completed. A new render replaces the callback without
    // calling the old one.
    CompletedHandler pending;
    int renders = 0;
    int dismisses = 0;
    bool Active() const override { return static_cast<bool>(pending); }
    // The element and the flag are ignored; only the count and the callback matter to the tests.
    void Render(tutorials::TutorialElement*, CompletedHandler onCompleted, bool) override {
        ++renders;
        pending = std::move(onCompleted);
    }
    void Render(const std::vector<tutorials::TutorialElement*>&, CompletedHandler onCompleted) override {
        ++renders;
        pending = std::move(onCompleted);
    }
    // Drops the callback without calling it, so a dismissed tutorial never reports completion.
    void Dismiss() override {
        ++dismisses;
        pending = nullptr;
    }
    // Ends the waiting tutorial with the given result, or does nothing when none is waiting.
    void Complete(bool result = true) {
        // The callback is moved out before it runs, so one that renders again can store a new
        // callback without this method wiping it. The explicit null is needed because a moved-from
        // handler is not certain to be empty.
        CompletedHandler handler = std::move(pending);
        pending = nullptr;
        if (handler) handler(result);
    }
};

// A component, as the machine holds its scene controller weakly.
class FakeSceneController : public engine::Component, public IGameSceneController {
public:
    // Filled in by PlayTestScene after creation; until then the getters return null.
    GameSceneUI* ui = nullptr;
    location::ARController* ar = nullptr;
    location::NonARController* nonAR = nullptr;
    tutorials::TutorialRenderer* renderer = nullptr;
    GameSceneUI* GetGameSceneUI() const override { return ui; }
    GameScene3D* GetGameScene3D() const override { return nullptr; }
    location::ARController* ArController() const override { return ar; }
    location::NonARController* NonARController() const override { return nonAR; }
    // There is no sequencer and no 3D scene here, so states under test have to work with null for
    // both.
    tutorials::TutorialSequencer* GetTutorialSequencer() const override { return nullptr; }
    tutorials::TutorialRenderer* GetTutorialRenderer() const override { return renderer; }
    void NativeCoinShop() override {}
};

// A state that only enters and counts its games.
class StandInState : public GameState {
public:
    // Set after the component is added, and before the machine asks for it by StateKey.
    std::string key;
    std::string view;
    // When false, a visit leaves the last visited view as it was.
    bool writesView = true;
    int games = 0;
    std::string StateKey() const override { return key; }
    void StartGame() override { ++games; }

protected:
    std::string _viewVisit() const override { return view; }
    void UpdateLastVisitedView() override {
        if (writesView) GameState::UpdateLastVisitedView();
    }
};

// An environment that builds one object and counts its hooks.
class TestEnvironment : public GameEnvironment {
public:
    // Counts placements. AR tests expect it to reach 1 at the tap on the floor.
    int instantiated = 0;
    int skyboxes = 0;
    void InstantiateEnvironment() override {
        ++instantiated;
        engine::SceneObject* o = engine::SceneObject::Create("Environment");
        // Without a 3D root the object simply stays at the top of the scene.
        if (Root3d) o->GetTransform()->SetParent(Root3d.Get(), false);
        SetEnvironmentObject(o);
    }
    // Counts the call and applies no skybox, so the render settings stay untouched.
    void ApplyEnvironmentSkybox() override { ++skyboxes; }
};

class PlayTestScene {
public:
    // Declared before the engine: its tear-down still reaches it.
    core::FakeAppController app;
    engine::Engine e{engine::test::QuietOptions()};
    // From here on these are raw pointers to components in the engine's scene, valid while e
    // lives. The constructor fills all of them and nothing here deletes them.
    FakeSceneController* scene = nullptr;
    RecordingPlatform* platform = nullptr;
    core::FakeAppDataManager* data = nullptr;
    core::FakeGameDataManager* game = nullptr;
    core::FakeUserGameDataManager* user = nullptr;
    FakePermission* permission = nullptr;
    FakePrompts* prompts = nullptr;
    RecordingSceneStates* sceneStates = nullptr;
    core::PromptCameraPermissionDeniedUI* ask = nullptr;
    core::PromptCameraPermissionDontAskUI* dontAsk = nullptr;
    core::MessageBoxYesNoUI* yesNo = nullptr;
    GameStatesController* machine = nullptr;
    location::ARController* ar = nullptr;
    location::NonARController* nonAR = nullptr;
    location::CameraJoystickUI* joystick = nullptr;
    location::GoToHomepageUI* mapButton = nullptr;
    location::GoBackUI* goBack = nullptr;
    GameSceneUI* ui = nullptr;
    FakeRenderer* renderer = nullptr;
    engine::Transform* root3d = nullptr;
    engine::Collider* ground = nullptr;
    StandInState* preview = nullptr;
    StandInState* firstTime = nullptr;
    StandInState* homepage = nullptr;

    // Builds from the bottom up: data and services, prompts, the app's service pointers, the AR
    // and non-AR controllers, the scene UI, and last the machine, which needs the scene
    // controller.
    PlayTestScene() {
        // The backend services keep this pointer outside the scene, so each test sets it to its
        // own app before anything else is created.
        backend::BackendServices::SetAppController(&app);
        platform = engine::SceneObject::Create("Platform")->AddComponent<RecordingPlatform>();
        data = engine::SceneObject::Create("AppData")->AddComponent<core::FakeAppDataManager>();
        data->SetUserName("alice");
        data->SetAuthToken("token-1");
        data->SetGameIdSelected("game-1");
        game = engine::SceneObject::Create("GameData")->AddComponent<core::FakeGameDataManager>();
        // The names and ids set here turn up again in the events the tests check, "bird" as
        // collectibleId and "game-1" as gameId.
        game->SetSelectedCollectibleId("bird");
        data->SetGameDataManager(game);
        // The user data is created through the app data, so the two are linked from the start.
        user = data->SetupUserGameDataManager<core::FakeUserGameDataManager>();
        permission = engine::SceneObject::Create("Permission")->AddComponent<FakePermission>();
        sceneStates = engine::SceneObject::Create("SceneStates")->AddComponent<RecordingSceneStates>();

        engine::SceneObject* canvas = engine::SceneObject::Create("Prompts");
        prompts = canvas->AddComponent<FakePrompts>();
        ask = core::PromptCameraPermissionDeniedUI::Create(canvas->GetTransform());
        // Each prompt gets its Setup call by hand after it is created, before a state can show it.
        ask->Setup();
        dontAsk = core::PromptCameraPermissionDontAskUI::Create(canvas->GetTransform());
        dontAsk->Setup();
        yesNo = core::MessageBoxYesNoUI::Create(canvas->GetTransform());
        yesNo->Setup();
        prompts->ask = ask;
        prompts->dontAsk = dontAsk;
        prompts->yesNo = yesNo;

        // Assigned once the services exist. A test class may still clear one before entering a
        // state, as some do with the camera permission to skip that step.
        app.platformService = platform;
        app.appDataManager = data;
        app.cameraPermissionService = permission;
        app.uiPromptManager = prompts;
        app.sceneStateController = sceneStates;

        engine::SceneObject* uiRoot = engine::SceneObject::Create("GameSceneUI");
        root3d = engine::SceneObject::Create("Root3d")->GetTransform();
        ground = engine::SceneObject::Create("Ground")->AddComponent<engine::BoxCollider>();
        ar = engine::SceneObject::Create("AR")->AddComponent<location::ARController>();
        auto* origin = engine::SceneObject::Create("AROrigin")->AddComponent<engine::ARSessionOrigin>();
        engine::SceneObject* arCamera = engine::SceneObject::Create("ARCamera");
        // The AR camera hangs below the session origin, so it moves along with it.
        arCamera->GetTransform()->SetParent(origin->GetTransform(), false);
        origin->camera = arCamera->AddComponent<engine::Camera>();
        ar->SetOrigin(origin);
        ar->SetSession(engine::SceneObject::Create("ARSession")->AddComponent<engine::ARSession>());
        ar->SetGuidePanel(location::ARGuidePanel::Create(uiRoot->GetTransform()));
        nonAR = engine::SceneObject::Create("NonAR")->AddComponent<location::NonARController>();
        nonAR->SetCamera(engine::SceneObject::Create("NonARCamera")->AddComponent<engine::Camera>());
        renderer = engine::SceneObject::Create("Renderer")->AddComponent<FakeRenderer>();

        ui = uiRoot->AddComponent<GameSceneUI>();
        joystick = location::CameraJoystickUI::Create(uiRoot->GetTransform());
        joystick->Setup();
        mapButton = location::GoToHomepageUI::Create(uiRoot->GetTransform());
        mapButton->Setup();
        // Starts hidden, so a test that finds it visible knows that the state showed it.
        mapButton->Hide();
        goBack = location::GoBackUI::Create(uiRoot->GetTransform());
        goBack->Setup();
        ui->SetCameraJoystick(joystick);
        ui->SetGoToHomepage(mapButton);
        ui->SetGoBack(goBack);

        scene = engine::SceneObject::Create("GameScene")->AddComponent<FakeSceneController>();
        // The scene controller only passes these on, so states reach the same objects that the
        // tests hold.
        scene->ui = ui;
        scene->ar = ar;
        scene->nonAR = nonAR;
        scene->renderer = renderer;

        machine = engine::SceneObject::Create("Machine")->AddComponent<GameStatesController>();
        // The machine holds this weakly, so the scene object has to stay alive for as long as the
        // machine is used.
        machine->SetGameSceneController(scene);
        preview = StandIn("PREVIEW");
        firstTime = StandIn("FIRST_TIME");
        homepage = StandIn("HOMEPAGE");
        homepage->view = "homepage";
        machine->SetPreviewState(preview);
        machine->SetFirstTimeState(firstTime);
        machine->SetHomepageState(homepage);
    }

    // Makes a state on an object named after its key; the caller still has to register it with the
    // machine.
    StandInState* StandIn(const std::string& key) {
        auto* s = engine::SceneObject::Create(key)->AddComponent<StandInState>();
        s->key = key;
        return s;
    }

    // A state of type T on its own object, with the 3D root and the ground collider.
    template <class T>
    T* MakeState(const std::string& name) {
        // The state is neither set up nor registered here; the test class hands it to the machine
        // and then sets the machine up.
        T* s = engine::SceneObject::Create(name)->template AddComponent<T>();
        s->SetRoot3d(root3d);
        s->SetGroundPlaneCollider(ground);
        return s;
    }

    // Support is read in two places, the app data and the device, and both have to agree for AR to
    // be on or off.
    void SetAR(bool allowed) {
        data->isARSupported = allowed;
        engine::DeviceSupport::SetIsARSupported(allowed);
    }
    // The device finds a floor a metre below and two in front of the AR camera; the placement's
    // scan sees it a frame later and is ready for a tap after its 2 s.
    void TrackFloor() {
        // Relative to the camera at the origin: nothing sideways, one down, two ahead.
        engine::ARSession::AddDevicePlane({0, -1, 2});
        // 2.5 s covers the frame until the plane is seen plus the 2 s scan, with some time to
        // spare.
        e.StepSeconds(2.5f);
    }
    // A tap low on the screen, which meets that floor.
    void TapFloor() {
        // The scan must be finished first, so TrackFloor comes before this. The two frames let the
        // tap be read and acted upon.
        engine::InputInjector::Tap(0, {540, 300});
        Frames(2);
    }
    // The guide's start button, as a tap on it calls it.
    void PressStart() {
        // The guide may have no button for this group, and then nothing happens.
        if (engine::Button* b = ar->GuidePanel()->GroupForGuide(location::ARGuidePanel::Guide::Start).button.Get())
            b->onClick();
    }
    // Two frames let the new estimate reach the controller, so two calls in a row count as two
    // separate readings.
    void SetLight(float brightness) {
        engine::ARSession::SetLightEstimate(brightness);
        Frames(2);
    }
    // Falls back to a fixed text when no state is current, so a failed comparison prints something
    // readable and an empty optional is never read.
    std::string Current() const { return machine->CurrentKey().value_or("<none>"); }
    void Frames(int n = 1) { e.Step(n); }
    // Long enough for every 0.3 s fade.
    void Settle() { e.StepSeconds(1.0f); }
};

}  // namespace session::test
