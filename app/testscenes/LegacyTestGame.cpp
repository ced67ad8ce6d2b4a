/*
 * Builds a small legacy game entirely in code and runs it on the base game manager. Registration
 * lends a builder to the legacy scene; the builder lays out the screen, wires the fields and
 * buttons and records the root as the game's template. A running game tries each frame to put its
 * one pindrop on the map until that succeeds, and its place can be entered from the pindrop or
 * from a button. The granted camera permission starts the game, and stopping it sends a
 * transaction for one collectible.
 */
#include "app/testscenes/LegacyTestGame.h"

#include "backend/content/GamesCollection.h"
#include "backend/legacy/DatabaseManager.h"
#include "backend/legacy/ILegacyCollectible.h"
#include "backend/legacy/UserData.h"
#include "backend/payloads/AchievementBadge.h"
#include "backend/payloads/CollectibleTransaction.h"
#include "core/ui/panels/PanelLayout.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "legacymap/GameUI.h"
#include "legacymap/MapTutorialPanels.h"
#include "legacymap/NiraLegacyScene.h"
#include "app/testscenes/LegacyTestMap.h"
#include "devtools/debugconsole/DebugConsoleNira.h"
#include "engine/input/Input.h"
#include "engine/input/LocationService.h"
#include "legacymap/map/MapViewManager.h"

namespace app::testscenes {

namespace {

class TestCollectible : public backend::ILegacyCollectible {
public:
    explicit TestCollectible(std::string id) : _id(std::move(id)) {}
    std::string CollectibleId() const override { return _id; }
    // Points into this object, so the pointer is good only as long as the collectible lives. The
    // counts are never filled: the caller gets an empty list of requirements, not a null one.
    const backend::IdCounts* RequiredSpendables() const override { return &_required; }
    bool Initialize() override { return true; }

private:
    std::string _id;
    backend::IdCounts _required;
};

// Paints a 4 by 4 texture in one colour and makes a sprite of the whole of it, pivoted at its
// centre. Each call creates a new texture and sprite; nothing is cached.
std::shared_ptr<engine::Sprite> SolidSprite(engine::Color colour) {
    auto texture = std::make_shared<engine::Texture2D>(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) texture->SetPixel(x, y, colour);
    texture->Apply();
    return engine::Sprite::Create(texture, engine::Rect(0, 0, 4, 4), {0.5f, 0.5f});
}

}  // namespace

void LegacyTestGame::Register() {
    // Nothing is built at this point: the legacy scene calls the lambda later with its own parent
    // and collection. The root that BuildTemplate returns can be dropped there, because it has
    // already been stored in the collection when there is one.
    legacymap::NiraLegacyScene::AddGameLender(
        [](engine::Transform* parent, backend::GamesCollection* games) {
            BuildTemplate(parent, games);
            // The legacy game's console pages, on an object of their own in the scene being built.
            engine::SceneObject::Create("DebugConsoleNira")->AddComponent<devtools::DebugConsoleNira>();
        });
}

engine::SceneObject* LegacyTestGame::BuildTemplate(engine::Transform* parent, backend::GamesCollection* games) {
    // Registered only when absent, so building the game again reuses the template. It has to exist
    // under this name because MapViewTemplate below refers to it by name alone.
    if (!engine::Engine::Current().GetTemplates().Has(LegacyTestMap::TemplateName)) LegacyTestMap::RegisterTemplate();

    engine::SceneObject* root = core::PanelLayout::FullScreen(parent, "LegacyTestGame");
    // The spawner places the game at the world origin, which on the overlay canvas is the screen's
    // lower-left corner: pivoted there, the stretched root still covers the whole screen (and the
    // map's world stays at the origin).
    core::PanelLayout::RectOf(root)->SetPivot({0, 0});
    engine::Transform* t = root->GetTransform();
    // The game's own buttons behind the display's panels.
    engine::Button* entry = core::PanelLayout::AddButton(t, "PlayableLocationEntry", "", "test place", {0, 0}, {300, 120});
    engine::Button* stop = core::PanelLayout::AddButton(t, "StopButton", "", "stop", {0, 300}, {300, 120});
    engine::Button* goToMaps = core::PanelLayout::AddButton(t, "GoToMapsButton", "", "map", {270, 610}, {160, 90});
    engine::Button* centerMap = core::PanelLayout::AddButton(t, "CenterMapButton", "", "", {270, -610}, {160, 90});
    legacymap::GameUI* display = legacymap::GameUI::Create(*root);
    engine::SceneObject::Create("MapTutorialPanels")
        ->AddComponent<legacymap::MapTutorialPanels>()
        ->GetTransform()
        ->SetParent(t, false);

    auto* game = root->AddComponent<LegacyTestGame>();
    game->GameType_ = GameType::PuzzlesGame;
    game->MapViewTemplate = LegacyTestMap::TemplateName;
    game->PindropTemplate = legacymap::MapViewManager::BuildPindropTemplate(t);
    game->ExitButton = display->ExitButton;
    game->GoToMapsButton = goToMaps;
    game->CenterMapButton = centerMap->GetSceneObject();
    game->PlayableLocationEntry = entry;
    game->StopButton = stop;
    // The display may have no exit object, or one without a button, and then nothing is bound. The
    // cast gives Bind an object of the class that the handler is named from.
    if (engine::SceneObject* exit = display->ExitButton.Get()) {
        if (auto* button = exit->GetComponent<engine::Button>())
            button->onClick += engine::Bind(static_cast<legacymap::GameManager*>(game), &legacymap::GameManager::OnExitButtonClicked);
    }
    if (centerMap) centerMap->onClick += engine::Bind(static_cast<legacymap::GameManager*>(game), &legacymap::GameManager::OnCenterMapClicked);

    // Without a collection the screen is still built and returned, but nothing lists it. The entry
    // is filed under the same game type that the component was given above, so the two have to
    // change together.
    if (games) {
        backend::GameData& data = games->GameData[GameType::PuzzlesGame];
        data.UUID = GameId;
        data.StateKey = backend::GamesCollection::GameTypeName(GameType::PuzzlesGame);
        data.DisplayName = "Legacy test game";
        data.Template = root;
        games->LegacyGames[GameType::PuzzlesGame].SplashScreen = SolidSprite(engine::Color(0.2f, 0.6f, 0.3f, 1));
    }
    return root;
}

// The badge is made anew at each call, so a change to a returned one does not show up in the next.
std::vector<std::shared_ptr<backend::AchievementBadge>> LegacyTestGame::CollectionBadges() const {
    auto badge = std::make_shared<backend::AchievementBadge>();
    badge->Id = "legacy-test-badge";
    badge->SetRewardRichText("you found the test item");
    return {badge};
}

// Knows a single id, the one OnStopGame sends in its transaction. Any other id gives null, so the
// caller has to check.
std::shared_ptr<backend::ILegacyCollectible> LegacyTestGame::GetCollectible(const std::string& id) {
    return id == CollectibleId ? std::make_shared<TestCollectible>(id) : nullptr;
}

// The id is ignored: every spendable gets the same yellow square, created anew for each request.
std::shared_ptr<engine::Sprite> LegacyTestGame::GetSpendableImage(const std::string&) {
    return SolidSprite(engine::Color(0.9f, 0.8f, 0.2f, 1));
}

// The base class is enabled first here and disabled last in WhenDisabled, so the game's own
// handlers are attached only while the base is active. A button whose field is empty is passed
// over.
void LegacyTestGame::WhenEnabled() {
    GameManager::WhenEnabled();
    if (engine::Button* entry = PlayableLocationEntry.Get())
        entry->onClick += engine::Bind(this, &LegacyTestGame::EnterTestLocation);
    if (engine::Button* stop = StopButton.Get()) stop->onClick += engine::Bind(this, &LegacyTestGame::StopGame);
}

void LegacyTestGame::WhenDisabled() {
    // The removal names the same object and method as the binding in WhenEnabled. A handler left
    // behind would be joined by another at the next enabling, and one click would then enter the
    // place twice.
    if (engine::Button* entry = PlayableLocationEntry.Get())
        entry->onClick -= engine::Bind(this, &LegacyTestGame::EnterTestLocation);
    if (engine::Button* stop = StopButton.Get()) stop->onClick -= engine::Bind(this, &LegacyTestGame::StopGame);
    GameManager::WhenDisabled();
}

// Enters the pindrop's place directly, without asking the map as OnPindropTapped does. Only the id
// is filled in; the location keeps its default.
void LegacyTestGame::EnterTestLocation() {
    legacymap::PlayableLocation place;
    place.PlaceId = PlaceId;
    OnEnterPlayableLocation(place);
}

void LegacyTestGame::EachFrame() {
    GameManager::EachFrame();
    // The map may not be showing in the first frames, so the attempt is repeated until the flag is
    // set.
    if (!_pindropAdded) AddTestPindrop();
}

void LegacyTestGame::AddTestPindrop() {
    legacymap::MapViewManager* map = mapViewManager();
    engine::SceneObject* pindrop = PindropTemplate.Get();
    // Leaving here keeps the flag false, which is what brings the next attempt a frame later.
    if (!map || !pindrop || !map->IsShowing()) return;
    const engine::LocationInfo fix = engine::Input::Location().LastData();
    legacymap::PlayableLocation place;
    place.PlaceId = PlaceId;
    // The place is set off from the last known position, so it lies near the player wherever the
    // device is.
    place.Location = core::LatLng(fix.latitude + PindropOffsetLat, fix.longitude + PindropOffsetLng);
    map->AddPlayableLocation(&place);
    // The pindrop carries the place's id as its key, and the report below finds it again by that
    // id. The result becomes the flag, so the report starts only for a pindrop that was really
    // added.
    _pindropAdded = map->AddPindrop(place.Location, *pindrop, PlaceId);
    if (_pindropAdded) StartRoutine(ReportPindropScreenPoint());
}

// Where a road's touch finds the pindrop, once the glide to the player has ended.
engine::Routine LegacyTestGame::ReportPindropScreenPoint() {
    co_await engine::WaitForSeconds(1.5f);
    // Fetched again after the wait instead of being carried across it, since the map or the
    // pindrop may be gone by then; in that case the routine ends without a report.
    legacymap::MapViewManager* map = mapViewManager();
    engine::SceneObject* pindrop = map ? map->GetPlayableLocationPin(PlaceId) : nullptr;
    engine::Camera* camera = map ? map->GetMapsCamera() : nullptr;
    if (!pindrop || !camera) co_return;
    const engine::Vector3 at = camera->WorldToScreenPoint(pindrop->GetTransform()->Position());
    // The casts cut the fraction off, so a point at 540.8 is logged as 540.
    engine::Debug::Log("LegacyTestGame: the pindrop " + std::string(PlaceId) + " is at screen " +
                       std::to_string(static_cast<int>(at.x)) + " " + std::to_string(static_cast<int>(at.y)));
}

void LegacyTestGame::OnPindropTapped(const std::string& key, const std::string&, engine::Transform*) {
    if (legacymap::MapViewManager* map = mapViewManager()) map->CheckEnterPlayableLocation(key);
}

// No start button is needed: the base class handles the permission first, then the game is started
// in the same call.
void LegacyTestGame::DoShowCameraAfterCameraPermissionGranted() {
    GameManager::DoShowCameraAfterCameraPermissionGranted();
    StartGame();
}

void LegacyTestGame::OnStartGame() {
    ++_startedGames;
    ActiveCollectType = CollectType::Item;
}

void LegacyTestGame::OnStopGame() {
    // Counted before the database is looked up, so a stop counts even when no transaction can be
    // sent.
    ++_stoppedGames;
    backend::DatabaseManager* database = backend::DatabaseManager::Instance();
    if (!database) {
        engine::Debug::LogWarning("LegacyTestGame: no legacy data manager; no collectible transaction sent");
        return;
    }
    backend::CollectibleTransaction record;
    // Read from the user data at the moment of stopping, not taken from this class's own GameId.
    record.game_id = backend::UserData::GameId();
    // Each stop sends a record of its own with one unit: three stops give three transactions, not
    // one with a count of 3.
    record.collectibles_received = backend::IdCounts{{CollectibleId, 1}};
    database->SendCollectibleTransaction(record);
}

}  // namespace app::testscenes
