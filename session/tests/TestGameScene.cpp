/*
 * Builds a small game scene in which the real scene controller, scene UI and game data manager run
 * against stub states and, by default, in-memory player data. The controller's overrides replace
 * the content loader and the player-data setup according to its flags, which a test sets before
 * the controller's setup runs. The builder creates the UI, the states and the data object first,
 * then adds the controller and hands it the finished parts. It calls no Setup itself, and the
 * struct it returns holds plain pointers to objects that live in the engine's scene.
 */
#include "session/tests/TestGameScene.h"

#include "core/IAppController.h"
#include "core/IAppDataManager.h"
#include "core/ui/panels/TweenFadeUI.h"
#include "core/ui/spinners/LoadingSpinnerUI.h"
#include "core/ui/spinners/SplashScreenUI.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "location/ui/GoBackUI.h"
#include "location/ui/GoToHomepageUI.h"
#include "location/ui/PlaneDetectAnimationUI.h"
#include "location/ui/UseSpendablesPanelUI.h"
#include "meta/ui/CollectibleCollectionFlowUI.h"
#include "meta/ui/GiftBoxUI.h"
#include "meta/ui/HomepageUI.h"
#include "meta/ui/InsufficientSpendablesPanelUI.h"
#include "meta/ui/InventoryPanelUI.h"
#include "meta/ui/MyStatsUI_RF.h"
#include "meta/ui/TutorialUI.h"
#include "session/data/GameDataManager.h"
#include "session/states/play/GameCollectibleLocationState.h"
#include "session/ui/HomepageNavBarUI.h"
#include "session/ui/ItemCollectedSequenceUI.h"

namespace sessiontest {

// The callbacks run inside this call, so listeners must be attached beforehand. A failure reports
// no progress and passes a null error, which handlers have to accept.
void TestContentLoader::Load() {
    if (fails) {
        if (OnError) OnError(nullptr);
        return;
    }
    if (OnProgress) OnProgress("tests", 1.0f);
    if (OnLoaded) OnLoaded();
}

void TestGameSceneController::SetupAssetBundleManager() {
    // Leaves _gameAssetBundleManager untouched, which lets a test run the controller without a
    // content loader.
    if (!withContentLoader) return;
    auto* loader = GetSceneObject()->AddComponent<TestContentLoader>();
    // Set before Setup, so the loader has its outcome fixed by the time anything can call Load.
    loader->fails = contentFails;
    _gameAssetBundleManager = loader;
    loader->Setup();
}

void TestGameSceneController::SetupGuestUserData() {
    if (!inMemoryUserData) return GameSceneController::SetupGuestUserData();
    // Without an app data manager nothing is set up and _userGameDataManager keeps its value.
    if (core::IAppDataManager* data = _appDataManager.Get()) {
        data->SetupUserGameDataManager<core::FakeUserGameDataManager>();
        // Reads the manager back from the app data, so the controller and the app data refer to
        // the same object.
        _userGameDataManager = data->GetUserGameDataManager();
    }
}

void TestGameSceneController::SetupAuthenticatedUserData() {
    // SetupGuestUserData tests the same flag, but the check is needed here as well: without it,
    // turning the flag off would run the base's guest setup for a signed-in player.
    if (!inMemoryUserData) return GameSceneController::SetupAuthenticatedUserData();
    SetupGuestUserData();
}

namespace {

// Like MakePanel, but parented. The object gets a CanvasGroup and the component and nothing more,
// so references the component expects stay unset; the navigation bar, for one, has no buttons.
template <class T>
T* Child(engine::Transform* parent, const std::string& name) {
    engine::SceneObject* o = engine::SceneObject::CreateWith<engine::RectTransform>(name);
    o->GetTransform()->SetParent(parent, false);
    o->AddComponent<engine::CanvasGroup>();
    return o->AddComponent<T>();
}

// The log may be null, in which case the stub records nothing.
StubState* Stand_in(engine::Transform* parent, const std::string& key, std::vector<std::string>* log) {
    engine::SceneObject* o = engine::SceneObject::Create(key);
    o->GetTransform()->SetParent(parent, false);
    auto* s = o->AddComponent<StubState>();
    s->key = key;
    s->log = log;
    return s;
}

}  // namespace

TestGameScene BuildTestGameScene(std::vector<std::string>* log, session::GameCollectibleLocationState* location) {
    TestGameScene scene;
    engine::SceneObject* root = engine::SceneObject::Create("TestGame");
    engine::Transform* r = root->GetTransform();

    engine::SceneObject* canvas = engine::SceneObject::CreateWith<engine::RectTransform>("Canvas");
    canvas->AddComponent<engine::Canvas>();
    canvas->GetTransform()->SetParent(r, false);
    engine::Transform* c = canvas->GetTransform();
    scene.ui = Child<session::GameSceneUI>(c, "GameSceneUI");
    engine::Transform* u = scene.ui->GetTransform();
    scene.ui->SetBlackOut(Child<core::TweenFadeUI>(u, "BlackOut"));
    scene.ui->SetLoadingSpinner(Child<core::LoadingSpinnerUI>(u, "Spinner"));
    scene.ui->SetSplashScreen(Child<core::SplashScreenUI>(u, "Splash"));
    // Panels with a Create function are made by it under the given parent; the others come from
    // Child as bare components.
    scene.ui->SetInventoryPanel(meta::InventoryPanelUI::Create(u));
    scene.ui->SetInsufficientSpendablesPanel(meta::InsufficientSpendablesPanelUI::Create(u));
    scene.ui->SetItemCollectedSequence(Child<session::ItemCollectedSequenceUI>(u, "ItemCollected"));
    scene.ui->SetGiftBox(meta::GiftBoxUI::Create(u));
    scene.ui->SetGoToHomepage(location::GoToHomepageUI::Create(u));
    scene.ui->SetGoBack(location::GoBackUI::Create(u));
    scene.ui->SetMyStats(meta::MyStatsUI_RF::Create(u));
    scene.ui->SetTutorial(meta::TutorialUI::Create(u));
    scene.ui->SetUseSpendablesPanel(location::UseSpendablesPanelUI::Create(u));
    scene.ui->SetPlaneDetectAnimationUI(location::PlaneDetectAnimationUI::Create(u));
    scene.ui->SetHomepageUI(meta::HomepageUI::Create(u));
    scene.ui->SetCollectibleCollectionFlowUI(meta::CollectibleCollectionFlowUI::Create(u));
    scene.ui->SetNavBarUI(Child<session::HomepageNavBarUI>(u, "NavBar"));

    engine::SceneObject* states = engine::SceneObject::Create("States");
    states->GetTransform()->SetParent(r, false);
    scene.machine = states->AddComponent<RecordingMachine>();
    scene.machine->log = log;
    scene.preview = Stand_in(states->GetTransform(), "PREVIEW", log);
    scene.firstTime = Stand_in(states->GetTransform(), "FIRST_TIME", log);
    scene.homepage = Stand_in(states->GetTransform(), "HOMEPAGE", log);
    scene.machine->SetPreviewState(scene.preview);
    scene.machine->SetFirstTimeState(scene.firstTime);
    scene.machine->SetHomepageState(scene.homepage);
    // A given state is registered as it is: it is not moved under "States" and gets no log here.
    // Without one, no location state is registered at all.
    if (location) scene.machine->SetCollectibleLocationState(location);

    engine::SceneObject* data = engine::SceneObject::Create("GameData");
    data->GetTransform()->SetParent(r, false);
    scene.gameData = data->AddComponent<session::GameDataManager>();

    // Sits on the root object but is added last, when the parts it is given below exist.
    scene.controller = root->AddComponent<TestGameSceneController>();
    scene.controller->SetGameSceneUI(scene.ui);
    scene.controller->SetGameStatesController(scene.machine);
    scene.controller->SetGameDataManager(scene.gameData);
    return scene;
}

void RegisterTestGameScene() {
    // The builder runs when the engine builds the scene, not at registration. It passes a null log
    // and drops the returned struct, so callers have to find the objects through the scene. An
    // engine must already be current.
    engine::Engine::Current().Scenes().RegisterScene(TestGameSceneName, [](engine::Scene) { BuildTestGameScene(nullptr); });
}

}  // namespace sessiontest
