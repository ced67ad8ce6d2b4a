/*
 * Runs a legacy game manager inside a small engine and checks its view states, its messages to the
 * host, the map view, the back key prompts, the joystick and the clearing of preferences. A test
 * game records its start and stop hooks, while a recording platform and recording prompt boxes
 * catch what the manager sends out. The harness registers itself with several process-wide
 * services when built and takes itself out when destroyed. Most checks follow one pattern: spawn
 * the game, drop the start-up messages, act, step some frames for delayed work, then compare.
 */
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "backend/legacy/DatabaseManager.h"
#include "backend/legacy/IGameManager.h"
#include "backend/offline/OfflineManager.h"
#include "backend/web/BackendServices.h"
#include "core/testing/FakeAppController.h"
#include "core/ui/legacy/ILegacyMessageBoxes.h"
#include "core/ui/legacy/MessageManager.h"
#include "engine/content/TextAsset.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/input/InputInjector.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/services/Prefs.h"
#include "host/analytics/AnalyticsSender.h"
#include "host/bridge/legacy/AppData.h"
#include "host/bridge/legacy/SwiftEventManager.h"
#include "host/localization/dictionary/LocDictionary.h"
#include "host/permissions/Permissions.h"
#include "host/testing/RecordingPlatform.h"
#include "legacymap/GameManager.h"
#include "legacymap/GameUI.h"
#include "legacymap/map/MapViewManager.h"
#include "legacymap/tests/LegacyMessagesSent.h"
#include "location/ui/JoystickManager.h"
#include "location/ui/NonARController.h"
#include "selector/legacy/GameSpawnManager.h"

namespace legacymap::test {
namespace {

using State = GameManager::GameState;

// A game with no badges, collectibles or images of its own, so that what a test sees comes from
// the base manager. The hooks write into a list owned by the harness; with no list set, as in the
// tests that add the component themselves, they do nothing.
struct CountingGame : GameManager {
    std::vector<std::string>* steps = nullptr;
    std::vector<std::shared_ptr<backend::AchievementBadge>> CollectionBadges() const override { return {}; }
    std::shared_ptr<backend::ILegacyCollectible> GetCollectible(const std::string&) override { return nullptr; }
    std::shared_ptr<engine::Sprite> GetSpendableImage(const std::string&) override { return nullptr; }
    void OnStartGame() override {
        if (steps) steps->push_back("OnStartGame");
    }
    void OnStopGame() override {
        if (steps) steps->push_back("OnStopGame");
    }
    // Writes the state directly and runs none of the steps that normally lead to it. Tests use it
    // to begin in a state such as Reaction without playing up to it.
    void SetState(State state) { ActiveGameState = state; }
    using GameManager::ClearPreferences;
    // Goes through the real entry point with a location that has only its id filled in, so the
    // state and the last location are set by the manager itself.
    void EnterCamera() {
        PlayableLocation place;
        place.PlaceId = "place";
        OnEnterPlayableLocation(place);
    }
};

// The prompt boxes as the message manager reaches them: the last two-button prompt is kept.
struct RecordingBoxes : core::ILegacyMessageBoxes {
    // Each new prompt overwrites these fields, and a test presses a button by calling the stored
    // callback. The hide calls do nothing, so the last prompt can still be read after the manager
    // closes it.
    std::string message, yes, no;
    Callback onYes, onNo;
    void ShowMessageBox(const std::string&, float, bool) override {}
    void ShowMessageBoxYesNo(const std::string& m, float, bool, const std::string& y, const std::string& n,
                             Callback cy, Callback cn) override {
        message = m;
        yes = y;
        no = n;
        onYes = std::move(cy);
        onNo = std::move(cn);
    }
    void HideMessageBox() override {}
    void HideMessageBoxYesNo() override {}
};

// A spawned legacy game on its own object with the app services it reaches: the legacy bridge
// over a recording platform, the legacy data manager, the spawner (whose active game it is) and
// the message manager over recording boxes. No Permissions unless a test adds them.
struct LegacyGame {
    // The engine is declared first and therefore destroyed last, after the controller and the
    // boxes. The platform, database and spawner are plain pointers to components on engine objects
    // and must not be used after it.
    engine::Engine e{engine::test::QuietOptions()};
    core::FakeAppController controller;
    host::RecordingPlatform* platform = nullptr;
    backend::DatabaseManager* database = nullptr;
    selector::GameSpawnManager* spawner = nullptr;
    RecordingBoxes boxes;
    std::vector<std::string> steps;

    LegacyGame() {
        // The platform comes first because the app controller and the analytics sender are both
        // handed this pointer below.
        platform = engine::SceneObject::Create("Platform")->AddComponent<host::RecordingPlatform>();
        controller.platformService = platform;
        backend::BackendServices::SetAppController(&controller);
        host::AnalyticsSender::SetPlatformService(platform);
        core::ILegacyMessageBoxes::SetCurrent(&boxes);
        engine::SceneObject::Create(host::SwiftEventManager::ObjectName)->AddComponent<host::SwiftEventManager>();
        database = engine::SceneObject::Create("DatabaseManager")->AddComponent<backend::DatabaseManager>();
        engine::SceneObject::Create("MessageManager")->AddComponent<core::MessageManager>();
        spawner = engine::SceneObject::Create("GameSpawnManager")->AddComponent<selector::GameSpawnManager>();
        // Registers the map view under the template name that Spawn gives to the game, which is
        // how the manager can make one on demand.
        MapViewManager::RegisterTemplate();
        // Signed in is the default; a test for a guest calls SignIn(false) before it spawns the
        // game.
        SignIn(true);
    }

    // English texts for the prompts' keys; the homepage prompt is left to its placeholder.
    void AddPromptTexts() {
        const std::string json =
            R"({"name":"en","modified_on":"2000-01-01T00:00:00Z","key_to_string":{)"
            R"("CORE_EXIT_GAME_PROMPT":"exit the game?","CORE_EXIT_REACTION_PROMPT":"exit the reaction?",)"
            R"("CORE_YES":"Yes","CORE_NO":"No"}})";
        auto* dictionary = engine::SceneObject::Create("Localization")->AddComponent<host::LocDictionary>();
        dictionary->SetBuiltInTranslations(
            {std::make_shared<engine::content::TextAsset>("en", std::vector<uint8_t>(json.begin(), json.end()))});
        dictionary->Setup();
    }
    // The message boxes and the controller are members of this harness, so the static pointers to
    // them have to be cleared before the members go. Otherwise the next test would find pointers
    // to dead objects.
    ~LegacyGame() {
        core::ILegacyMessageBoxes::SetCurrent(nullptr);
        host::AnalyticsSender::SetPlatformService(nullptr);
        backend::BackendServices::SetAppController(nullptr);
    }

    // Being signed in is expressed by a non-empty auth token; an empty one makes the player a
    // guest.
    void SignIn(bool signedIn) { database->SetAuthToken(signedIn ? "token" : ""); }

    // Builds the game with its display and makes it the spawner's active game before the first
    // frame, so its start already finds both. The message list is cleared last, so tests count
    // only what they cause themselves and not the message a game sends on loading.
    CountingGame* Spawn() {
        engine::SceneObject* object = engine::SceneObject::Create("Game");
        auto* game = object->AddComponent<CountingGame>();
        object->AddComponent<GameUI>();
        game->steps = &steps;
        game->MapViewTemplate = MapViewManager::TemplateName;
        spawner->SetActiveGame(object);
        e.Step(1);
        platform->sent.clear();
        return game;
    }

    // The legacy messages (type, message) sent so far, of one type or of all but analytics.
    std::vector<std::pair<int, std::string>> Legacy(int onlyType = -1) const {
        return LegacyMessagesSent(*platform, onlyType);
    }
    // Counts direct children of the game only, which is enough to notice a second map view spawned
    // next to the first.
    int MapViews(GameManager* game) const {
        int n = 0;
        for (int i = 0; i < game->GetTransform()->ChildCount(); ++i)
            if (game->GetTransform()->GetChild(i)->GetSceneObject()->GetComponent<MapViewManager>()) ++n;
        return n;
    }
};

using Messages = std::vector<std::pair<int, std::string>>;
using Steps = std::vector<std::string>;

TEST(LegacyGameManager, ItsStartTellsTheHostTheGameLoadedAndItsCommandIsTheGameTypesName) {
    LegacyGame t;
    // Lets the services run their first frame before the list is cleared, so the exact comparison
    // below sees the game's messages alone.
    t.e.Step(1);
    t.platform->sent.clear();
    // As a template's copy: the fields are set before the object comes alive.
    engine::SceneObject* object = engine::SceneObject::Create("Game");
    object->SetActive(false);
    object->AddComponent<CountingGame>()->GameType_ = GameManager::GameType::PuzzlesGame;
    object->SetActive(true);
    t.e.Step(1);
    EXPECT_EQ(t.Legacy(), (Messages{{7, "1"}}));
    EXPECT_EQ(host::AppData::EngineCommand(), "PuzzlesGame");
}

// The view states and host messages of the manager's own steps.
TEST(LegacyGameManager, ViewStatesAndGameStatusMessagesFollowTheGamesSteps) {
    // One row runs on a fresh harness. The messages hold type 4 only, the steps are the hooks in
    // call order, and the last two fields are the state and activity expected at the end.
    struct Case {
        const char* name;
        void (*run)(CountingGame&, LegacyGame&);
        Messages messages;
        Steps steps;
        State state;
        bool active;
    };
    // Starting sends {4, "0"} and stopping sends {4, "1"}. A stop therefore shows up twice, as a
    // message and as the OnStopGame hook, and a quiet stop is one where both are absent although
    // the game is no longer active.
    const Case cases[] = {
        {"start twice starts once",
         [](CountingGame& g, LegacyGame&) {
             g.StartGame();
             g.StartGame();
         },
         {{4, "0"}}, {"OnStartGame"}, State::None, true},
        {"stop without a game sends nothing", [](CountingGame& g, LegacyGame&) { g.StopGame(); }, {}, {},
         State::None, false},
        {"start then stop",
         [](CountingGame& g, LegacyGame&) {
             g.StartGame();
             g.StopGame();
         },
         {{4, "0"}, {4, "1"}}, {"OnStartGame", "OnStopGame"}, State::None, false},
        {"return to the map stops the game first",
         [](CountingGame& g, LegacyGame& t) {
             g.EnterCamera();
             g.StartGame();
             g.StopGameAndReturnToMap();
             // Returning to the map is not checked at once; ten frames give the change of view
             // time to finish.
             t.e.Step(10);
         },
         {{4, "0"}, {4, "1"}}, {"OnStartGame", "OnStopGame"}, State::Map, false},
        {"return to the map in the map state changes nothing",
         [](CountingGame& g, LegacyGame&) {
             g.SetState(State::Map);
             g.StopGameAndReturnToMap();
         },
         {}, {}, State::Map, false},
        {"the host's map command during a location game stops it quietly",
         [](CountingGame& g, LegacyGame& t) {
             g.EnterCamera();
             g.StartGame();
             // Unlike StopGameAndReturnToMap, this path ends the game without the {4, "1"} message
             // and without OnStopGame. Code that relies on the hook for its clean-up does not run
             // here.
             host::SwiftEventManager::Instance()->ShowMapsView();
             t.e.Step(10);
         },
         {{4, "0"}}, {"OnStartGame"}, State::Map, false},
        {"a playable location during a game is ignored",
         [](CountingGame& g, LegacyGame&) {
             g.EnterCamera();
             g.StartGame();
             // Reaction differs from the state that entering a location sets, so if the second
             // EnterCamera were obeyed, the state would change and the row would fail.
             g.SetState(State::Reaction);
             g.EnterCamera();
         },
         {{4, "0"}}, {"OnStartGame"}, State::Reaction, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LegacyGame t;
        CountingGame* game = t.Spawn();
        c.run(*game, t);
        EXPECT_EQ(t.Legacy(4), c.messages);
        EXPECT_EQ(t.steps, c.steps);
        EXPECT_EQ(game->ActiveGameState, c.state);
        EXPECT_EQ(game->IsGameActive(), c.active);
        // The backend's instance has to agree with IsGameActive: it is this game while it runs and
        // null otherwise.
        EXPECT_EQ(backend::IGameManager::CurrentInstance(), c.active ? game : nullptr);
    }
}

TEST(LegacyGameManager, EnteringAPlayableLocationShowsTheCameraViewWithTheButtonsOfThePlayer) {
    for (bool signedIn : {true, false}) {
        SCOPED_TRACE(signedIn ? "signed in" : "guest");
        LegacyGame t;
        t.SignIn(signedIn);
        // The player is signed in or out before the spawn, so the game starts with the right kind
        // of player.
        CountingGame* game = t.Spawn();
        engine::SceneObject* exit = engine::SceneObject::Create("Exit");
        exit->GetTransform()->SetParent(game->GetTransform(), false);
        game->ExitButton = exit;
        game->EnterCamera();
        EXPECT_EQ(game->ActiveGameState, State::Camera_Game);
        EXPECT_EQ(game->activeCameraState(), GameManager::CameraState::PlayableLocation);
        ASSERT_NE(game->lastPlayableLocation(), nullptr);
        EXPECT_EQ(game->lastPlayableLocation()->PlaceId, "place");
        EXPECT_TRUE(game->isCameraPermissionGranted());
        // Only a guest gets the exit button in the camera view; for a signed-in player it is
        // switched off.
        EXPECT_EQ(exit->ActiveSelf(), !signedIn);
    }
}

TEST(LegacyGameManager, TheMapViewIsSpawnedOnceAndShownAQuarterSecondAfterTheGrant) {
    LegacyGame t;
    // With a Permissions object present the map has to wait for the grant, unlike in the test
    // after this one, where the object is absent.
    engine::SceneObject::Create("Permissions")->AddComponent<host::Permissions>();
    CountingGame* game = t.Spawn();
    game->ShowMapView();
    EXPECT_EQ(game->ActiveGameState, State::Map);
    EXPECT_EQ(t.MapViews(game), 0) << "the location permission is still asked for";
    // The grant is raised twice to show that a repeated event does not spawn a second map view.
    host::Permissions::OnLocationPermissionGranted()();
    host::Permissions::OnLocationPermissionGranted()();
    t.e.Step(1);
    EXPECT_EQ(t.MapViews(game), 1);
    ASSERT_NE(game->mapViewManager(), nullptr);
    // After one frame the view exists but is still hidden, because showing it waits a quarter of a
    // second. The 20 further frames take it past that delay.
    EXPECT_FALSE(game->mapViewManager()->IsShowing());
    t.e.Step(20);
    EXPECT_TRUE(game->mapViewManager()->IsShowing());
    EXPECT_EQ(t.MapViews(game), 1);
}

TEST(LegacyGameManager, WithoutPermissionsTheMapCountsAsGrantedAndTheGapIsLogged) {
    LegacyGame t;
    CountingGame* game = t.Spawn();
    game->ShowMapView();
    t.e.Step(20);
    ASSERT_NE(game->mapViewManager(), nullptr);
    EXPECT_TRUE(game->mapViewManager()->IsShowing());
    bool logged = false;
    // Looks for the word alone and not the whole error text, so the wording of the log may change.
    for (const std::string& error : engine::test::LoggedErrors(t.e))
        if (error.find("Permissions") != std::string::npos) logged = true;
    EXPECT_TRUE(logged);
}

// The back key's prompt by state and player, and what its yes button does.
TEST(LegacyGameManager, TheBackKeyOffersThePromptOfTheStateAndItsYesButtonActs) {
    struct Case {
        State state;
        bool signedIn;
        const char* message;
        bool exits;  // the yes button ends the legacy scene; otherwise it returns to the map
    };
    // The state picks the prompt, and the player can change it: Camera_Game offers a signed-in
    // player the way back to the map, but offers a guest the exit from the game. The homepage
    // wording is the placeholder, as its key has no text in the table.
    const Case cases[] = {
        {State::None, true, "exit the game?", true},
        {State::Map, true, "exit the game?", true},
        {State::Camera_Game, true, "are you sure you want to exit to the homepage?", false},
        {State::Camera_NoGame, true, "are you sure you want to exit to the homepage?", false},
        {State::Camera_Game, false, "exit the game?", true},
        {State::Reaction, true, "exit the reaction?", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.state)) + (c.signedIn ? " signed in" : " guest"));
        LegacyGame t;
        t.AddPromptTexts();
        t.SignIn(c.signedIn);
        CountingGame* game = t.Spawn();
        game->SetState(c.state);
        // The injected key press is handled in the following frame, so the prompt can be read only
        // after the step.
        engine::InputInjector::BackButton();
        t.e.Step(1);
        EXPECT_EQ(t.boxes.message, c.message);
        EXPECT_EQ(t.boxes.yes, "Yes");
        EXPECT_EQ(t.boxes.no, "No");
        // Stops the row here when no prompt came up, since the callback is called below.
        ASSERT_TRUE(t.boxes.onYes);
        // Clears what the prompt itself may have sent, so the exit message is known to come from
        // the yes button.
        t.platform->sent.clear();
        t.boxes.onYes();
        if (c.exits) {
            EXPECT_EQ(t.platform->Containing("tappedExitButton").size(), 1u);
            EXPECT_NE(t.spawner->ActiveGame(), nullptr) << "the scene clean-up waits a frame";
            t.e.Step(1);
            EXPECT_EQ(t.spawner->ActiveGame(), nullptr);
        } else {
            // The return to the map needs a few frames, and it must not send the exit message on
            // the way.
            t.e.Step(10);
            EXPECT_TRUE(t.platform->Containing("tappedExitButton").empty());
            EXPECT_EQ(game->ActiveGameState, State::Map);
        }
    }
}

// The camera joystick runs only for a game that asks for it without AR.
TEST(LegacyGameManager, TheJoystickShowsOnlyForAGameWithItsFlagAndWithoutAR) {
    struct Case {
        bool flag, ar, shown;
    };
    // The flag is necessary but not sufficient: with AR supported and switched on, the joystick
    // stays off even though the game asks for it.
    for (const Case& c : {Case{true, false, true}, Case{false, false, false}, Case{true, true, false}}) {
        SCOPED_TRACE(std::string(c.flag ? "flag" : "no flag") + (c.ar ? ", AR" : ""));
        LegacyGame t;
        t.database->SetIsARSupported(c.ar);
        t.database->SetIsARToggled(c.ar);
        auto* joystick = engine::SceneObject::Create("Joystick")->AddComponent<location::JoystickManager>();
        engine::SceneObject* ground = engine::SceneObject::Create("Ground");
        ground->SetTag("GroundPlane");
        ground->AddComponent<engine::BoxCollider>();
        auto* nonAR = engine::SceneObject::Create("NonAR")->AddComponent<location::NonARController>();
        nonAR->SetCamera(engine::SceneObject::Create("Camera")->AddComponent<engine::Camera>());
        engine::SceneObject* object = engine::SceneObject::Create("Game");
        // The object is inactive while the component is added, so the flag is already set when the
        // game comes alive.
        object->SetActive(false);
        auto* game = object->AddComponent<CountingGame>();
        game->EnableJoystickForNonAR = c.flag;
        object->SetActive(true);
        t.spawner->SetActiveGame(object);
        t.e.Step(1);
        game->StartGame();
        EXPECT_EQ(joystick->IsActive(), c.shown);
        game->StopGame();
        // Stopping leaves the joystick off in every row, including those where it never came on.
        EXPECT_FALSE(joystick->IsActive());
    }
}

// There are two notions of the current manager: GameManager's own is set as soon as the game is
// spawned, while the backend's is set only between start and stop.
TEST(LegacyGameManager, TheRunningGameIsTheBackendsCurrentManagerUntilItStops) {
    LegacyGame t;
    CountingGame* game = t.Spawn();
    EXPECT_EQ(GameManager::CurrentInstance(), game);
    EXPECT_EQ(backend::IGameManager::CurrentInstance(), nullptr);
    game->StartGame();
    EXPECT_EQ(backend::IGameManager::CurrentInstance(), game);
    game->StopGame();
    EXPECT_EQ(backend::IGameManager::CurrentInstance(), nullptr);
    game->StartGame();
    // Destroys the game while it runs, with no StopGame before it. After the next frame neither
    // static pointer may still name the dead game.
    engine::Destroy(game->GetSceneObject());
    t.e.Step(1);
    EXPECT_EQ(backend::IGameManager::CurrentInstance(), nullptr);
    EXPECT_EQ(GameManager::CurrentInstance(), nullptr);
}

// Clearing the preferences keeps the offline store: its queue holds records the player earned
// that have not reached the backend yet.
TEST(LegacyGameManager, ClearingThePreferencesKeepsTheOfflineQueue) {
    LegacyGame t;
    CountingGame* game = t.Spawn();
    engine::Prefs& prefs = t.e.GetPrefs();
    // The queue is compared as a whole string afterwards, so even a rewrite of the same records in
    // another form would fail.
    const std::string queue = R"({"_collectibleTransactions":{"player":[{"game_id":"g","points":40}]}})";
    prefs.SetString(backend::OfflineManager::_playerPrefsKey, queue);
    prefs.SetString("PuzzlesGame_player_MarketTutorial", "");
    // Two keys of different kinds stand for ordinary preferences: one begins with a game and
    // player name, the other is a plain integer entry. Both have to go while the offline store's
    // key stays.
    prefs.SetInt("recentPlayableLocations", 3);
    game->ClearPreferences();
    EXPECT_EQ(prefs.GetString(backend::OfflineManager::_playerPrefsKey), queue);
    EXPECT_FALSE(prefs.HasKey("PuzzlesGame_player_MarketTutorial"));
    EXPECT_FALSE(prefs.HasKey("recentPlayableLocations"));
}

}  // namespace
}  // namespace legacymap::test
