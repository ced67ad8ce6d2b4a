#include "chapters/scene/TumbraScene.h"

#include <memory>
#include <string>
#include <utility>

#include "chapters/data/ChapterAssetTypes.h"
#include "chapters/data/TumbraDataManager.h"
#include "chapters/scene/postgame/CollectibleCollectionFlowUITumbra.h"
#include "chapters/scene/ItemCollectedSequenceUI_Tumbra.h"
#include "chapters/scene/TumbraHomepageUI.h"
#include "chapters/scene/TumbraScene3D.h"
#include "chapters/scene/TumbraSceneController.h"
#include "chapters/scene/TumbraSceneUI.h"
#include "core/AppConstants.h"
#include "core/ui/panels/PanelLayout.h"
#include "core/ui/panels/TweenFadeUI.h"
#include "core/ui/spinners/LoadingSpinnerUI.h"
#include "core/ui/spinners/SplashScreenUI.h"
#include "engine/render/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "location/ui/NonARController.h"
#include "location/ui/GoBackUI.h"
#include "location/ui/GoToHomepageUI.h"
#include "location/ui/PlaneDetectAnimationUI.h"
#include "location/ui/SpendablesTutorialPanel.h"
#include "location/ui/UseSpendablesPanelUI.h"
#include "meta/ui/CollectibleCollectionFlowUI.h"
#include "meta/ui/GiftBoxUI.h"
#include "meta/ui/HomepageUI.h"
#include "meta/ui/ImpulsePurchaseRewardUI.h"
#include "meta/ui/ImpulsePurchaseUI.h"
#include "meta/ui/InsufficientSpendablesPanelUI.h"
#include "meta/ui/InventoryPanelUI.h"
#include "meta/ui/MarketplaceUI.h"
#include "meta/ui/MyStatsUITumbra.h"
#include "meta/ui/TutorialUI.h"
#include "session/states/GameState.h"
#include "session/states/GameStatesController.h"
#include "session/states/firsttime/GameFirstTimeState.h"
#include "session/states/homepage/GameHomepageState.h"
#include "session/states/play/GameCollectibleLocationState.h"
#include "session/states/play/GameCollectibleSavedState.h"
#include "session/states/preview/GamePreviewState.h"
#include "session/states/preview/PreviewModeUI.h"
#include "session/states/spendable/GameSpendableLocationState.h"
#include "session/ui/HomepageNavBarUI.h"
#include "session/ui/ItemCollectedSequenceUI.h"

namespace chapters {

namespace {

// A panel of the UI root that has no template of its own: a rect over the whole parent with a
// canvas group, so that the screens under it lay out on the full canvas.
template <class T>
T* Panel(engine::Transform* parent, const std::string& name) {
    engine::SceneObject* o = core::PanelLayout::FullScreen(parent, name);
    o->AddComponent<engine::CanvasGroup>();
    return o->AddComponent<T>();
}

template <class T>
T* State(engine::Transform* parent, const std::string& name) {
    engine::SceneObject* o = engine::SceneObject::Create(name);
    o->GetTransform()->SetParent(parent, false);
    return o->AddComponent<T>();
}

// The bar under the homepage with its five buttons.
session::HomepageNavBarUI* NavBar(engine::Transform* parent) {
    auto* bar = Panel<session::HomepageNavBarUI>(parent, "NavBar");
    // Hidden until the homepage shows it: a first visit or a guest starts in a play, whose
    // bar would lie under these buttons.
    if (auto* group = bar->GetSceneObject()->GetComponent<engine::CanvasGroup>()) {
        group->SetAlpha(0);
        group->SetInteractable(false);
        group->SetBlocksRaycasts(false);
    }
    engine::Transform* t = bar->GetTransform();
    using core::PanelLayout;
    bar->button_Inventory = PanelLayout::AddButton(t, "ButtonInventory", "", "inventory", {-300, -610}, {140, 100});
    bar->button_Market = PanelLayout::AddButton(t, "ButtonMarket", "", "market", {-150, -610}, {140, 100});
    bar->button_Profile = PanelLayout::AddButton(t, "ButtonProfile", "", "profile", {0, -610}, {140, 100});
    bar->button_Leaderboard = PanelLayout::AddButton(t, "ButtonLeaderboard", "", "ranking", {150, -610}, {140, 100});
    bar->button_Tutorial = PanelLayout::AddButton(t, "ButtonTutorial", "", "help", {300, -610}, {140, 100});
    return bar;
}

TumbraSceneUI* BuildUI(engine::Transform* root) {
    engine::SceneObject* canvas = engine::SceneObject::CreateWith<engine::RectTransform>("Canvas");
    canvas->GetTransform()->SetParent(root, false);
    // Scaled from the reference screen and taking taps, like the app's other screens.
    core::PanelLayout::MakeCanvas(*canvas, 0);
    auto* ui = Panel<TumbraSceneUI>(canvas->GetTransform(), "TumbraSceneUI");
    engine::Transform* u = ui->GetTransform();
    ui->SetBlackOut(Panel<core::TweenFadeUI>(u, "BlackOut"));
    ui->SetLoadingSpinner(Panel<core::LoadingSpinnerUI>(u, "LoadingSpinner"));
    ui->SetSplashScreen(Panel<core::SplashScreenUI>(u, "SplashScreen"));
    ui->SetHomepageUI(TumbraHomepageUI::Create(u));
    ui->SetNavBarUI(NavBar(u));
    ui->SetInventoryPanel(meta::InventoryPanelUI::Create(u));
    ui->SetInsufficientSpendablesPanel(meta::InsufficientSpendablesPanelUI::Create(u));
    ui->SetItemCollectedSequence(ItemCollectedSequenceUI_Tumbra::Create(u));
    ui->SetGiftBox(meta::GiftBoxUI::Create(u));
    ui->SetGoToHomepage(location::GoToHomepageUI::Create(u));
    ui->SetGoBack(location::GoBackUI::Create(u));
    ui->SetMyStats(meta::MyStatsUITumbra::Create(u));
    ui->SetPreviewMode(session::PreviewModeUI::Create(u));
    meta::TutorialUI* help = meta::TutorialUI::Create(u);
    using Page = meta::TutorialPageDataUI;
    help->tutorialPages = {
        Page::Texts("TUMBRA_HELP_00", "welcome to Tumbra", "fight the demons beside Nira in five chapters around you",
                    {0.95f, 0.55f, 0.2f, 1}, true),
        Page::Texts("TUMBRA_HELP_01", "use your abilities", "drag an ability from the bottom of the screen to throw it",
                    {0.3f, 0.7f, 0.95f, 1}, true),
        Page::Texts("TUMBRA_HELP_02", "get more abilities", "trade your coins for abilities in the market",
                    {0.6f, 0.4f, 0.9f, 1}, false),
        Page::Texts("TUMBRA_HELP_03", "ready?", "win chapters to level up and unlock the next ones",
                    {0.35f, 0.8f, 0.45f, 1}, true),
    };
    // The UI root is a small rect at the canvas centre; the help's pages lie side by side from its
    // left edge, so its panel takes the reference screen's size to keep each page on the screen.
    if (engine::RectTransform* rect = core::PanelLayout::RectOf(help->GetSceneObject())) {
        rect->SetAnchorMin({0.5f, 0.5f});
        rect->SetAnchorMax({0.5f, 0.5f});
        rect->SetSizeDelta({static_cast<float>(core::AppConstants::Settings::Width),
                            static_cast<float>(core::AppConstants::Settings::Height)});
    }
    ui->SetTutorial(help);
    ui->SetUseSpendablesPanel(location::UseSpendablesPanelUI::Create(u));
    ui->SetPlaneDetectAnimationUI(location::PlaneDetectAnimationUI::Create(u));
    ui->SetCollectibleCollectionFlowUI(CollectibleCollectionFlowUITumbra::Create(u));
    ui->_marketplaceUI = meta::MarketplaceUI::Create(u);
    ui->_impulsePurchaseUI = meta::ImpulsePurchaseUI::Create(u);
    ui->_impulsePurchaseRewardUI = meta::ImpulsePurchaseRewardUI::Create(u);
    location::SpendablesTutorialPanel* spendablesTutorial = location::SpendablesTutorialPanel::Create(u);
    // The panel points at the chapter HUD's icons, whose canvas lies above this one: it sorts and
    // takes taps on its own, above the chapter's.
    auto* above = spendablesTutorial->GetSceneObject()->AddComponent<engine::Canvas>();
    above->SetOverrideSorting(true);
    above->SetSortingOrder(2);
    spendablesTutorial->GetSceneObject()->AddComponent<engine::GraphicRaycaster>();
    ui->_spendablesTutorialPanelUI = spendablesTutorial;
    return ui;
}

// The framework's own session states.
session::GameStatesController* FrameworkStates(engine::Transform* root) {
    engine::SceneObject* states = engine::SceneObject::Create("GameStatesController");
    states->GetTransform()->SetParent(root, false);
    auto* machine = states->AddComponent<session::GameStatesController>();
    engine::Transform* s = states->GetTransform();
    machine->SetPreviewState(State<session::GamePreviewState>(s, "PREVIEW"));
    machine->SetFirstTimeState(State<session::GameFirstTimeState>(s, "FIRST_TIME"));
    machine->SetHomepageState(State<session::GameHomepageState>(s, "HOMEPAGE"));
    machine->SetCollectibleLocationState(State<session::GameCollectibleLocationState>(s, "COLLECTIBLE_LOCATION"));
    machine->SetCollectibleSavedState(State<session::GameCollectibleSavedState>(s, "COLLECTIBLE_SAVED"));
    machine->SetSpendableLocationState(State<session::GameSpendableLocationState>(s, "SPENDABLE_LOCATION"));
    return machine;
}

// Held per engine, so a fresh engine builds the framework's states until told otherwise.
struct StatesBuilderSlot {
    TumbraStatesBuilder builder;
};

TumbraStatesBuilder& StatesBuilder() {
    return engine::Engine::Current().GetRegistry().Get<StatesBuilderSlot>().builder;
}

void BuildScene() {
    const std::string name = core::AppConstants::Scenes::Games::Tumbra().BuildScene + "SceneController";
    engine::SceneObject* root = engine::SceneObject::Create(name);
    engine::Transform* r = root->GetTransform();
    TumbraSceneUI* ui = BuildUI(r);

    engine::SceneObject* world = engine::SceneObject::Create("TumbraScene3D");
    world->GetTransform()->SetParent(r, false);
    auto* scene3D = world->AddComponent<TumbraScene3D>();
    // Without AR a play is seen through the scene's own camera, off until a play places the world.
    engine::SceneObject* cameraObject = engine::SceneObject::Create("NonARCamera");
    cameraObject->GetTransform()->SetParent(r, false);
    cameraObject->SetTag("MainCamera");
    auto* nonAR = cameraObject->AddComponent<location::NonARController>();
    nonAR->SetCamera(cameraObject->AddComponent<engine::Camera>());
    cameraObject->SetActive(false);

    session::GameStatesController* machine = StatesBuilder() ? StatesBuilder()(r) : FrameworkStates(r);
    // The states place what they spawn (the chapter object, the environment) under the 3D root.
    for (session::GameState* state : root->GetComponentsInChildren<session::GameState>(true))
        if (!state->Root3d()) state->SetRoot3d(world->GetTransform());

    engine::SceneObject* dataObject = engine::SceneObject::Create("TumbraDataManager");
    dataObject->GetTransform()->SetParent(r, false);
    auto* data = dataObject->AddComponent<TumbraDataManager>();
    // The homepage orders chapters by their place; names play no part.
    data->sortCollectiblesByName = false;
    // The definitions come with the content; the scene's own lists are empty.
    data->localCollectiblesList = std::make_shared<session::ListDataCollectible>();
    data->localEnvironments = std::make_shared<session::ListDataEnvironment>();
    data->localAchievementBadges = std::make_shared<session::ListAchievementBadge>();
    data->localMarketplaceItems = std::make_shared<session::ListDataMarketplaceItem>();
    data->_localLevelUpTutorialDefs = std::make_shared<ListTumbraLevelUpTutorialDef>();

    auto* controller = root->AddComponent<TumbraSceneController>();
    controller->SetGameSceneUI(ui);
    controller->SetGameScene3D(scene3D);
    controller->SetNonARController(nonAR);
    controller->SetGameStatesController(machine);
    controller->SetGameDataManager(data);
}

}  // namespace

void SetTumbraStatesBuilder(TumbraStatesBuilder builder) { StatesBuilder() = std::move(builder); }

void RegisterTumbraScene() {
    RegisterChapterAssetTypes();
    engine::Engine::Current().Scenes().RegisterScene(core::AppConstants::Scenes::Games::Tumbra().BuildScene,
                                                     [](engine::Scene) { BuildScene(); });
}

}  // namespace chapters
