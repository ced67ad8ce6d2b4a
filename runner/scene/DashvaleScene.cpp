/*
 * Builds the game's scene in code: builders for the theme, the player and the levels-group screen
 * are registered as templates, and a scene function assembles the canvas, screens, states and
 * managers and links them through the scene controller. The theme is spawned separately from the
 * scene, so it finds the display and the tutorial pieces by type and reads the gameplay data at
 * that moment. Templates refer to each other by key, so a key handed to a component must be a
 * registered one. Templates must be registered before the scene is built, because building it
 * instantiates the tutorial overlay.
 */
#include "runner/scene/DashvaleScene.h"

#include <algorithm>
#include <string>
#include <vector>

#include "avatar/parts/AvatarInGameManager.h"
#include "avatar/parts/AvatarRig.h"
#include "backend/web/BackendServices.h"
#include "core/AppConstants.h"
#include "core/IAppController.h"
#include "core/IAppDataManager.h"
#include "core/ui/panels/PanelLayout.h"
#include "core/ui/panels/TweenFadeUI.h"
#include "core/ui/spinners/LoadingSpinnerUI.h"
#include "core/ui/spinners/SplashScreenUI.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/FindObjects.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLabel3D.h"
#include "location/ui/GoBackUI.h"
#include "location/ui/GoToHomepageUI.h"
#include "location/ui/PlaneDetectAnimationUI.h"
#include "location/ui/UseSpendablesPanelUI.h"
#include "meta/ui/GiftBoxUI.h"
#include "meta/ui/InsufficientSpendablesPanelUI.h"
#include "meta/ui/InventoryPanelUI.h"
#include "meta/ui/MarketplaceUI.h"
#include "meta/ui/MyStatsUIDashvale.h"
#include "meta/ui/TutorialUI.h"
#include "runner/content/RunnerTemplates.h"
#include "runner/content/SceneryAndVillainTemplates.h"
#include "runner/content/StandInModels.h"
#include "runner/data/DashvaleDataManager.h"
#include "runner/data/DashvaleGameplayData.h"
#include "runner/data/RunnerAssetTypes.h"
#include "runner/fx/DashvaleAudioManager.h"
#include "runner/game/DashvaleGameController.h"
#include "runner/hud/ComboStatus.h"
#include "runner/hud/CountdownUI.h"
#include "runner/hud/DashvaleUIController.h"
#include "runner/hud/LevelsGroupCompletedUI.h"
#include "runner/hud/MultiplierText.h"
#include "runner/player/DashvalePlayer.h"
#include "runner/powerups/CoinMagnet.h"
#include "runner/scene/DashvaleScene3D.h"
#include "runner/scene/DashvaleSceneController.h"
#include "runner/scene/DashvaleSceneUI.h"
#include "runner/scene/DashvaleStatesController.h"
#include "runner/states/DashvaleCollectibleLocationState.h"
#include "runner/states/DashvaleCollectibleObject.h"
#include "runner/states/DashvaleFirstTimeState.h"
#include "runner/states/DashvaleHomepageState.h"
#include "runner/states/DashvaleHomepageUI.h"
#include "runner/states/DashvalePreviewState.h"
#include "runner/summary/CollectibleCollectionFlowUIDashvale.h"
#include "runner/summary/PanelPointsAndCoins.h"
#include "runner/track/TrackSegmentsSpawner.h"
#include "session/data/ListAchievementBadge.h"
#include "session/data/ListDataCollectible.h"
#include "session/data/ListDataMarketplaceItem.h"
#include "session/ui/HomepageNavBarUI.h"
#include "session/ui/ItemCollectedSequenceUI.h"
#include "tutorials/ChallengeBannerTutorialElement.h"
#include "tutorials/InfiniteRunnerTutorialElement.h"
#include "tutorials/InventoryTutorialElement.h"
#include "tutorials/JournalTutorialElement.h"
#include "tutorials/TutorialExternalDismissRenderer.h"
#include "tutorials/TutorialSequencer.h"

namespace runner {

namespace {

using engine::SceneObject;
using engine::Transform;
using core::PanelLayout;

// The track starts this far ahead of the player, so the countdown's walk ends before its first row.
constexpr float kTrackAhead = 10;

// A screen panel stretched over its parent: the scene's UI root and the panels under it cover
// the whole canvas, so their backdrops hide what lies beneath them.
template <class T>
T* Child(Transform* parent, const std::string& name) {
    // The canvas group goes on before T, so T can already find it on its object while being added.
    SceneObject* o = PanelLayout::FullScreen(parent, name);
    o->AddComponent<engine::CanvasGroup>();
    return o->AddComponent<T>();
}

SceneObject* Plain(Transform* parent, const std::string& name) {
    SceneObject* o = SceneObject::Create(name);
    o->GetTransform()->SetParent(parent, false);
    return o;
}

DashvaleDataManager* RunnerData() {
    // Any link of this chain may be missing. A null along the way, or a data manager of another
    // type, comes out as null, so callers must check the result.
    core::IAppController* app = backend::BackendServices::GetAppController();
    core::IAppDataManager* data = app ? app->GetAppDataManager() : nullptr;
    return dynamic_cast<DashvaleDataManager*>(data ? data->GetGameDataManager() : nullptr);
}

// --- templates ---------------------------------------------------------------------------------

// The runner player: a kinematic body with its capsule, the model that leans and blinks, the
// magnet's trigger volume on a body of its own, and the floating multiplier.
void BuildPlayer(SceneObject& root) {
    Transform* r = root.GetTransform();
    SceneObject* p = Plain(r, "Player");
    auto* body = p->AddComponent<engine::Rigidbody>();
    // A kinematic body is moved by code and not by forces, which suits a character whose jumps and
    // slides follow fixed lengths of track.
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    p->AddComponent<engine::CapsuleCollider>();
    SceneObject* model = Plain(p->GetTransform(), "Model");
    // The shape is centred 0.8 above the origin and 1.6 tall, so it stands with its lower end at
    // height 0, level with the top of the road.
    StandInModels::Model(model->GetTransform(), "Body", StandInModels::Shape::Capsule, {0, 0.8f, 0},
                         {0.6f, 1.6f, 0.6f}, StandInModels::Player);
    SceneObject* magnetObject = Plain(p->GetTransform(), "Magnet");
    // Without this body the sphere would count as part of the player's body, and a coin coming
    // within 4 units would reach the player's trigger handler as if it had been touched.
    magnetObject->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    auto* volume = magnetObject->AddComponent<engine::SphereCollider>();
    volume->SetIsTrigger(true);
    volume->SetRadius(4);
    auto* magnet = magnetObject->AddComponent<CoinMagnet>();
    // The same state that CoinMagnet::Toggle(false) leaves the object in, so nothing is pulled
    // before the magnet is first switched on.
    magnetObject->SetActive(false);
    SceneObject* multiplierObject = Plain(p->GetTransform(), "Multiplier");
    multiplierObject->GetTransform()->SetLocalPosition({0, 2, 0});
    // The label hangs under an inner object that the multiplier holds as _root, so that object can
    // move while the anchor stays 2 units above the player's origin.
    SceneObject* rising = Plain(multiplierObject->GetTransform(), "Root");
    auto* label = Plain(rising->GetTransform(), "Text")->AddComponent<engine::TextLabel3D>();
    auto* multiplier = multiplierObject->AddComponent<MultiplierText>();
    multiplier->_root = rising->GetTransform();
    multiplier->_textLabel = label;
    // Added after its parts, since it is handed pointers to the model, the magnet and the
    // multiplier built above.
    auto* player = p->AddComponent<DashvalePlayer>();
    player->_renderer = model;
    player->_coinMagnet = magnet;
    player->_multiplierText = multiplier;
    player->_destroyFXTemplate = "DashvaleDestroyFX";
    // The jump curve climbs from 0 to 1 and the fall curve drops from 1 to 0, so the fall begins
    // at the value where the jump ends. Changing one end alone would put a step between them.
    player->_jumpCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    player->_fallCurve = engine::AnimationCurve::Linear(0, 1, 1, 0);
}

// The run's camera, behind and above the player, looking down the track. Its view is mirrored
// left to right: a left swipe raises the lane and the lateral position, and that must move the
// player to the left of the screen.
void BuildCamera(Transform* parent) {
    SceneObject* o = Plain(parent, "Camera");
    o->SetTag("MainCamera");
    // From height 4 with a downward pitch of 20 degrees, the centre of the view meets the ground
    // about 11 units ahead (4 / tan 20°), which is near z = 4.5 and so a little in front of a
    // player at the origin.
    o->GetTransform()->SetLocalPosition({0, 4, -6.5f});
    o->GetTransform()->SetLocalRotation(engine::Quaternion::Euler(20, 0, 0));
    auto* camera = o->AddComponent<engine::Camera>();
    camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
    camera->SetBackgroundColor({0.55f, 0.75f, 0.95f, 1});
    camera->SetFarClipPlane(150);
    // Multiplying by the scale from the left negates the projected x and nothing else, so a point
    // that would appear at 0.3 appears at -0.3. The matrix is read after the far plane is set, so
    // the mirrored copy includes that plane.
    camera->SetProjectionMatrix(engine::Matrix4x4::Scale({-1, 1, 1}) * camera->ProjectionMatrix());
}

// The road under the lanes, from behind the player to the far end of the spawned track, with a
// line between each two lanes.
void BuildRoad(Transform* parent, const DashvaleGameplayData* data) {
    // Without gameplay data the road falls back to three lanes of width 1, so the view can be
    // built before any content is loaded.
    const int lanes = data ? data->TotalLanes : 3;
    const float laneWidth = data ? data->LaneWidth : 1;
    const float width = laneWidth * static_cast<float>(lanes);
    // The box is 130 long around z = 55, so it runs from -10 to 120. It is 0.1 thick around height
    // -0.05, which puts its top at exactly 0. The extra 0.4 of width leaves a margin of 0.2 beyond
    // the outer lanes.
    StandInModels::Model(parent, "Road", StandInModels::Shape::Box, {0, -0.05f, 55}, {width + 0.4f, 0.1f, 130},
                         StandInModels::Track);
    // Starts at 1 because lines lie between lanes: three lanes of width 1 give lines at x = -0.5
    // and 0.5, and a single lane gives none. The lines span heights 0 to 0.01, just above the
    // road, so the two surfaces do not fight for the same depth.
    for (int i = 1; i < lanes; ++i)
        StandInModels::Model(parent, "LaneLine", StandInModels::Shape::Box,
                             {laneWidth * static_cast<float>(i) - width / 2, 0.005f, 55}, {0.05f, 0.01f, 130},
                             StandInModels::LaneLine);
}

// The theme: its collectible object, the run's controller with its audio, the track and the
// run's camera. The display, the guided run's overlay and the gameplay data are the scene's,
// found at spawn.
void BuildTheme(SceneObject& root) {
    Transform* r = root.GetTransform();
    SceneObject* trackObject = Plain(r, "Track");
    trackObject->GetTransform()->SetLocalPosition({0, 0, kTrackAhead});
    auto* track = trackObject->AddComponent<TrackSegmentsSpawner>();
    track->_trackSegmentTemplate = "DashvaleTrackSegment";

    SceneObject* gameObject = Plain(r, "Game");
    auto* audio = gameObject->AddComponent<DashvaleAudioManager>();
    audio->_audioSource = gameObject->AddComponent<engine::AudioSource>();
    auto* game = gameObject->AddComponent<DashvaleGameController>();
    // The controller gets the spawner and the audio manager directly because they belong to the
    // same theme, while the player is given as a template key and not as an object built here.
    game->_trackSegmentsSpawner = track;
    game->_audioManager = audio;
    game->_playerTemplate = DashvaleScene::PlayerTemplate;
    game->_coinsPickupFXTemplate = "DashvaleCoinPickupFX";
    // The pointer stays empty when there is no runner data manager or its content has not loaded
    // yet, and the road then uses its default lanes.
    if (DashvaleDataManager* data = RunnerData()) game->_gameplayData = data->GameplayData;
    DashvaleScene::BuildRunView(r, game->_gameplayData.get());
    // The argument true includes inactive objects. It is needed because BuildRunDisplay leaves the
    // display switched off. The link is set in both directions, so the display refers to the
    // controller of the theme spawned last.
    if (auto* display = engine::FindObjectOfType<DashvaleUIController>(true)) {
        game->_uiController = display;
        display->_gameController = game;
    }
    game->_tutorialRenderer = engine::FindObjectOfType<tutorials::TutorialExternalDismissRenderer>(true);
    using TT = tutorials::InfiniteRunnerTutorialElement::TutorialType;
    // The search gives no useful order, so the loops below sort the steps: for each type in the
    // listed order, the first element of that type is taken. A type without an element is skipped,
    // which moves the later ones up, so a position in the list does not prove a type.
    const auto elements = engine::FindObjectsOfType<tutorials::InfiniteRunnerTutorialElement>(true);
    for (TT t : {TT::TUTORIAL_INFINITE_RUNNER_SWIPE_RIGHT, TT::TUTORIAL_INFINITE_RUNNER_SWIPE_LEFT,
                 TT::TUTORIAL_INFINITE_RUNNER_SWIPE_UP, TT::TUTORIAL_INFINITE_RUNNER_SWIPE_DOWN,
                 TT::TUTORIAL_INFINITE_RUNNER_SPEED_BOOST})
        for (auto* element : elements)
            if (element->Tutorial() == t) {
                game->_tutorialElements.emplace_back(element);
                break;
            }
    // Placed on the root and not on the game object, so code that holds the spawned theme can
    // reach the run's controller through it.
    root.AddComponent<DashvaleCollectibleObject>()->_gameController = game;
}

// The levels-group screen: level and distance, the points and coins, its own countdown.
void BuildLevelsGroupScreen(SceneObject& root) {
    PanelLayout::MakeCanvas(root, 5);
    root.AddComponent<engine::CanvasGroup>();
    Transform* t = root.GetTransform();
    auto* screen = root.AddComponent<LevelsGroupCompletedUI>();
    screen->_levelText = PanelLayout::Label(t, "Level", "", "", 48, {0, 420}, {700, 90});
    screen->_distanceText = PanelLayout::Label(t, "Distance", "", "", 44, {0, 320}, {700, 80});
    SceneObject* countdownObject = PanelLayout::Box(t, "Countdown", {0, -450}, {300, 200});
    // The canvas group sits on a child panel and the countdown component on the box around it, so
    // the panel can be faded or hidden while the component's own object stays active.
    auto* countdownGroup = Child<engine::CanvasGroup>(countdownObject->GetTransform(), "Panel");
    auto* countdownText = PanelLayout::Label(countdownGroup->GetTransform(), "Text", "", "", 90, {0, 0}, {300, 200});
    auto* countdown = countdownObject->AddComponent<CountdownUI>();
    countdown->_canvasGroup = countdownGroup;
    countdown->_text = countdownText;
    auto* points = PanelPointsAndCoins::Create(t);
    screen->_countdownUI = countdown;
    screen->_panelPointsAndCoins = points;
    // Switched off last, once the parts are attached and linked, so a new instance stays hidden
    // until it is activated.
    root.SetActive(false);
}

// --- the scene ---------------------------------------------------------------------------------

// The heads-up display over the run, with the guided run's overlay and steps.
DashvaleUIController* BuildRunDisplay(Transform* parent) {
    SceneObject* hud = PanelLayout::FullScreen(parent, "DashvaleHUD");
    Transform* t = hud->GetTransform();
    auto* display = hud->AddComponent<DashvaleUIController>();
    // This key must stay the one under which RegisterTemplates registers BuildLevelsGroupScreen,
    // as the display holds no other reference to that screen.
    display->levelsGroupCompletedUITemplate = DashvaleScene::LevelsGroupTemplate;
    display->_startButton = PanelLayout::AddButton(t, "StartButton", "", "Start", {0, -420});
    display->_logInButton = PanelLayout::AddButton(t, "LogInButton", "", "Log in", {0, -560});
    // Both buttons exist from the start, but only the start button is visible until something
    // activates this one.
    display->_logInButton.Get()->GetSceneObject()->SetActive(false);
    display->_coinsText = PanelLayout::Label(t, "Points", "", "0", 44, {-260, 600}, {200, 70});
    // The reference rectangle is that of the points label itself, so moving the label moves the
    // reference with it.
    display->_pointFlyRefRectTransform = PanelLayout::RectOf(display->_coinsText.Get()->GetSceneObject());
    display->_livesText = PanelLayout::Label(t, "Lives", "", "0", 40, {-260, 510}, {80, 60});
    display->_heartImage = PanelLayout::AddImage(PanelLayout::Box(t, "Heart", {-330, 510}, {50, 50}), {1, 0.3f, 0.4f, 1}, false);
    SceneObject* levelDisplay = PanelLayout::Box(t, "LevelDisplay", {0, 600}, {300, 70});
    display->_levelText = PanelLayout::Label(levelDisplay->GetTransform(), "Level", "", "Level 1", 40, {0, 0}, {300, 70});
    // The objective's progress: a dim track and a fill that grows with it.
    SceneObject* sliderObject = PanelLayout::Box(t, "Objective", {0, 530}, {400, 24});
    PanelLayout::AddImage(sliderObject, {1, 1, 1, 0.25f}, false);
    // The fill is a child stretched over the slider's object, so it is measured against the dim
    // track's width, and the track image on the parent stays visible where the fill does not
    // reach.
    SceneObject* fill = PanelLayout::FullScreen(sliderObject->GetTransform(), "Fill");
    PanelLayout::AddImage(fill, {1, 0.8f, 0.1f, 1}, false);
    auto* objective = sliderObject->AddComponent<engine::Slider>();
    objective->SetFillRect(PanelLayout::RectOf(fill));
    // The slider only shows progress; if it were interactable, a touch during the run could drag
    // its value.
    objective->SetInteractable(false);
    display->_objectiveSlider = objective;
    display->_objectiveText = PanelLayout::Label(t, "Meters", "", "0 meters", 36, {0, 480}, {400, 60});
    SceneObject* hit = PanelLayout::FullScreen(t, "HitIndicator");
    // The alpha of 0 makes the full-screen red image invisible although its object is active, so
    // showing a hit needs a change of colour and not an activation.
    display->_hitIndicator = PanelLayout::AddImage(hit, {1, 0, 0, 0}, false);
    display->_levelUpObject = PanelLayout::Box(t, "LevelUp", {0, 300}, {600, 200});
    PanelLayout::Label(display->_levelUpObject.Get()->GetTransform(), "Text", "", "Level up!", 64, {0, 0}, {600, 200});
    // The text is attached before the object is switched off, so activating this one object later
    // shows the whole message. The confetti and the high-score message below start hidden in the
    // same way.
    display->_levelUpObject.Get()->SetActive(false);
    display->_levelUpConfetti = PanelLayout::Box(t, "Confetti", {0, 300}, {700, 400});
    display->_levelUpConfetti.Get()->SetActive(false);
    display->_highScoreObject = PanelLayout::Box(t, "HighScore", {0, 80}, {600, 160});
    PanelLayout::Label(display->_highScoreObject.Get()->GetTransform(), "Text", "", "High score!", 64, {0, 0}, {600, 160});
    display->_highScoreObject.Get()->SetActive(false);
    SceneObject* coin = PanelLayout::Box(t, "FlyingCoin", {0, 0}, {60, 60});
    PanelLayout::AddImage(coin, {1, 0.8f, 0.1f, 1}, false);
    // The coin is a pattern for copies and is not meant to be seen itself. A copy of an inactive
    // object starts inactive too, so it has to be activated after it is made.
    coin->SetActive(false);
    display->_pointFlyTemplate = coin;
    SceneObject* comboObject = PanelLayout::Box(t, "ComboStatus", {0, -260}, {600, 160});
    auto* combo = comboObject->AddComponent<ComboStatus>();
    combo->_titleText = PanelLayout::Label(comboObject->GetTransform(), "Title", "", "Combo", 40, {0, 40}, {600, 70});
    combo->_countText = PanelLayout::Label(comboObject->GetTransform(), "Count", "", "", 40, {0, -30}, {600, 70});
    combo->_resultText = PanelLayout::Label(comboObject->GetTransform(), "Result", "", "", 56, {0, 0}, {600, 100});
    display->_comboStatus = combo;
    SceneObject* countdownObject = PanelLayout::Box(t, "Countdown", {0, 0}, {400, 300});
    auto* countdownGroup = Child<engine::CanvasGroup>(countdownObject->GetTransform(), "Panel");
    auto* countdown = countdownObject->AddComponent<CountdownUI>();
    countdown->_canvasGroup = countdownGroup;
    countdown->_text = PanelLayout::Label(countdownGroup->GetTransform(), "Text", "", "", 120, {0, 0}, {400, 300});
    display->_countdownUI = countdown;
    using TT = tutorials::InfiniteRunnerTutorialElement::TutorialType;
    // The steps go under the parent and not under the HUD, so switching the HUD off does not
    // deactivate them. BuildTheme later finds them by component and type, which is why they can
    // all share the name "Step".
    for (TT type : {TT::TUTORIAL_INFINITE_RUNNER_SWIPE_RIGHT, TT::TUTORIAL_INFINITE_RUNNER_SWIPE_LEFT,
                    TT::TUTORIAL_INFINITE_RUNNER_SWIPE_UP, TT::TUTORIAL_INFINITE_RUNNER_SWIPE_DOWN,
                    TT::TUTORIAL_INFINITE_RUNNER_SPEED_BOOST})
        PanelLayout::Box(parent, "Step", {0, 0}, {200, 100})
            ->AddComponent<tutorials::InfiniteRunnerTutorialElement>()
            ->SetTutorial(type);
    // Hidden until a run sets it up: the homepage and the other screens share the canvas.
    hud->SetActive(false);
    return display;
}

// The homepage tutorial's three steps, each one element: the journal, the challenge banner, the
// inventory.
template <class Element>
std::vector<engine::Ref<tutorials::TutorialElement>> HomepageStep(Transform* parent, const char* name) {
    // The new component is held as the base type because the homepage's sequences are lists of
    // TutorialElement. The list has one entry, so a sequence built here is a single step.
    tutorials::TutorialElement* element = PanelLayout::Box(parent, name, {0, 0}, {400, 200})->AddComponent<Element>();
    return {engine::Ref<tutorials::TutorialElement>(element)};
}

// Assembles the scene from the inside out: the 3D root and the canvas first, then the screens, the
// tutorial parts, the states and the data, and the controller that ties them together at the end.
// Later parts take pointers to earlier ones, so moving a block up can leave it using something
// that does not exist yet.
void Build(engine::Scene) {
    const core::AppConstants::SceneData data = core::AppConstants::Scenes::Games::Dashvale();
    SceneObject* root = SceneObject::Create(data.BuildScene + "SceneController");
    Transform* r = root->GetTransform();

    SceneObject* world = Plain(r, "DashvaleScene3D");
    auto* scene3D = world->AddComponent<DashvaleScene3D>();

    // Created with a RectTransform in place of a plain transform, because the panels below are
    // laid out against the canvas's rectangle.
    SceneObject* canvas = SceneObject::CreateWith<engine::RectTransform>("DashvaleCanvas");
    canvas->GetTransform()->SetParent(r, false);
    PanelLayout::MakeCanvas(*canvas, 0);
    Transform* c = canvas->GetTransform();
    // The run's display is a sibling of the screens' root and not a child of it, so hiding one
    // does not hide the other.
    DashvaleScene::BuildDisplay(c);
    auto* ui = Child<DashvaleSceneUI>(c, "DashvaleSceneUI");
    Transform* u = ui->GetTransform();
    ui->SetBlackOut(Child<core::TweenFadeUI>(u, "BlackOut"));
    ui->SetLoadingSpinner(Child<core::LoadingSpinnerUI>(u, "Spinner"));
    ui->SetSplashScreen(Child<core::SplashScreenUI>(u, "Splash"));
    ui->SetInventoryPanel(meta::InventoryPanelUI::Create(u));
    ui->SetInsufficientSpendablesPanel(meta::InsufficientSpendablesPanelUI::Create(u));
    ui->SetItemCollectedSequence(Child<session::ItemCollectedSequenceUI>(u, "ItemCollected"));
    ui->SetGiftBox(meta::GiftBoxUI::Create(u));
    ui->SetGoToHomepage(location::GoToHomepageUI::Create(u));
    ui->SetGoBack(location::GoBackUI::Create(u));
    ui->SetMyStats(meta::MyStatsUIDashvale::Create(u));
    meta::TutorialUI* help = meta::TutorialUI::Create(u);
    using Page = meta::TutorialPageDataUI;
    // The pages are texts with a key, a title, a body and a colour, and their order in this list
    // is the order in which the help holds them.
    help->tutorialPages = {
        Page::Texts("DASHVALE_HELP_00", "run!", "swipe left and right to change lanes, up to jump and down to slide",
                    {0.95f, 0.7f, 0.2f, 1}, true),
        Page::Texts("DASHVALE_HELP_01", "power up", "tap a power-up to use it; get more in the market",
                    {0.3f, 0.7f, 0.95f, 1}, true),
    };
    ui->SetTutorial(help);
    ui->SetUseSpendablesPanel(location::UseSpendablesPanelUI::Create(u));
    ui->SetPlaneDetectAnimationUI(location::PlaneDetectAnimationUI::Create(u));
    ui->SetHomepageUI(DashvaleHomepageUI::Create(u));
    ui->SetCollectibleCollectionFlowUI(CollectibleCollectionFlowUIDashvale::Create(u));
    ui->SetNavBarUI(Child<session::HomepageNavBarUI>(u, "NavBar"));
    ui->SetMarketplaceUI(meta::MarketplaceUI::Create(u));

    // The result is used without a check, so the overlay's template must be registered before the
    // scene is built; Register sees to that by calling RegisterTemplates first.
    auto* overlay = engine::Engine::Current()
                        .GetTemplates()
                        .Instantiate(tutorials::TutorialExternalDismissRenderer::TemplateName, c)
                        ->GetComponent<tutorials::TutorialExternalDismissRenderer>();
    auto* sequencer = Plain(r, "TutorialSequencer")->AddComponent<tutorials::TutorialSequencer>();
    // The same overlay also goes to the scene controller at the end, so the sequencer and the
    // controller work with one renderer and not two.
    sequencer->SetRenderer(overlay);

    SceneObject* states = Plain(r, "States");
    auto* machine = states->AddComponent<DashvaleStatesController>();
    // Returns the state with its own type, because each setter of the states controller below
    // expects a particular class. The objects are created with an empty name and get their real
    // one here. All states share the world's transform as their 3D root.
    auto stateOf = [&](const char* name, auto* state) {
        state->SetRoot3d(world->GetTransform());
        state->GetSceneObject()->SetName(name);
        return state;
    };
    auto* firstTime = stateOf("FIRST_TIME", Plain(states->GetTransform(), "")->AddComponent<DashvaleFirstTimeState>());
    auto* preview = stateOf("PREVIEW", Plain(states->GetTransform(), "")->AddComponent<DashvalePreviewState>());
    auto* homepage = stateOf("HOMEPAGE", Plain(states->GetTransform(), "")->AddComponent<DashvaleHomepageState>());
    auto* location = stateOf("COLLECTIBLE_LOCATION",
                             Plain(states->GetTransform(), "")->AddComponent<DashvaleCollectibleLocationState>());
    // The elements hang under the canvas and not under the state, since they are laid out as boxes
    // in its rectangle; the state only refers to them.
    homepage->_sequenceA = HomepageStep<tutorials::JournalTutorialElement>(c, "HomepageTutorialA");
    homepage->_sequenceB = HomepageStep<tutorials::ChallengeBannerTutorialElement>(c, "HomepageTutorialB");
    homepage->_sequenceC = HomepageStep<tutorials::InventoryTutorialElement>(c, "HomepageTutorialC");
    machine->SetDashvaleFirstTimeState(firstTime);
    machine->SetDashvalePreviewState(preview);
    machine->SetHomepageState(homepage);
    machine->SetCollectibleLocationState(location);

    SceneObject* dataObject = Plain(r, "GameData");
    // Created before the data manager, which takes a pointer to it. The content loader reaches the
    // avatar manager through that pointer to hand over the avatar catalogue, so without the link
    // no catalogue would be set.
    auto* avatarManager = dataObject->AddComponent<avatar::AvatarInGameManager>();
    avatarManager->avatarTemplateKey = avatar::AvatarRigTemplates::InGameDashvale;
    auto* gameData = dataObject->AddComponent<DashvaleDataManager>();
    gameData->avatarInGameManager = avatarManager;
    // Filled from the content as it loads: the themes, their environments and the power-ups.
    gameData->localCollectiblesList = std::make_shared<session::ListDataCollectible>();
    // Environments from the content are added to these two lists as they are; the loader makes new
    // lists only if it finds none here.
    gameData->localEnvironments = std::make_shared<session::ListDataEnvironment>();
    gameData->_localEnvironmentsNonAR = std::make_shared<session::ListDataEnvironment>();
    gameData->localAchievementBadges = std::make_shared<session::ListAchievementBadge>();
    gameData->localMarketplaceItems = std::make_shared<session::ListDataMarketplaceItem>();

    // Added to the root last, when the objects it is given all exist. It is the one place where
    // the screens, the 3D root, the states, the data and the tutorials come together.
    auto* controller = root->AddComponent<DashvaleSceneController>();
    controller->SetGameSceneUI(ui);
    controller->SetGameScene3D(scene3D);
    controller->SetGameStatesController(machine);
    controller->SetGameDataManager(gameData);
    controller->SetTutorialSequencer(sequencer);
    controller->SetTutorialRenderer(overlay);
}

}  // namespace

void DashvaleScene::RegisterTemplates() {
    RegisterRunnerAssetTypes();
    RegisterRunnerTemplates();
    RegisterSceneryAndVillainTemplates();
    tutorials::TutorialExternalDismissRenderer::RegisterTemplate();
    engine::Templates& templates = engine::Engine::Current().GetTemplates();
    // Only the functions are stored here, and they run when a template is instantiated. BuildTheme
    // can therefore refer to the player by key even though that template is registered one line
    // later.
    templates.Register(ThemeTemplate, BuildTheme);
    templates.Register(PlayerTemplate, BuildPlayer);
    templates.Register(LevelsGroupTemplate, BuildLevelsGroupScreen);
}

void DashvaleScene::Register() {
    RegisterTemplates();
    engine::SceneManager& scenes = engine::Engine::Current().Scenes();
    const std::string name = core::AppConstants::Scenes::Games::Dashvale().BuildScene;
    // Guards against registering the scene twice if Register is called again; the templates above
    // are registered on every call.
    if (!scenes.HasScene(name)) scenes.RegisterScene(name, Build);
}

DashvaleUIController* DashvaleScene::BuildDisplay(Transform* parent) {
    // Makes the builder, which is private to this source, available to other code, so a display
    // can be built under any parent without the rest of the scene. Build goes through here as
    // well.
    return BuildRunDisplay(parent);
}

// Accepts null data, in which case the road gets its default lanes. The camera does not depend on
// the data, so its view stays the same for any number of lanes.
void DashvaleScene::BuildRunView(Transform* parent, const DashvaleGameplayData* data) {
    BuildCamera(parent);
    BuildRoad(parent, data);
}

}  // namespace runner
