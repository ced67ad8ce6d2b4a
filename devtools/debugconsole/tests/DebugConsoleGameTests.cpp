/*
 * Checks which pages and account handlers each game's console component adds, when it adds them
 * and that they go away again. The fixture builds a main scene with the managers, adds a game
 * scene and an unrelated one, and starts the console with its shared pages. Tests then place a
 * variant in the game scene, step the engine so that its waits can end, and compare page names and
 * handler counts. The build type and base URL on the facade decide whether a variant adds pages or
 * removes itself.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backend/legacy/DatabaseManager.h"
#include "backend/legacy/DatabaseManagerConfig.h"
#include "backend/payloads/PayloadTransactionSpendable.h"
#include "backend/web/BackendServices.h"
#include "core/testing/FakeAppController.h"
#include "core/testing/FakeAppDataManager.h"
#include "core/testing/FakeGameDataManager.h"
#include "devtools/debugconsole/AccountQATools.h"
#include "devtools/debugconsole/DebugConsoleDashvale.h"
#include "devtools/debugconsole/DebugConsoleNira.h"
#include "devtools/debugconsole/DebugConsoleShared.h"
#include "devtools/debugconsole/DebugConsoleTumbraRefactor.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/debugconsole/DebugConsole.h"
#include "engine/services/Prefs.h"
#include "host/localization/dictionary/LocDictionary.h"
#include "selector/legacy/GameSpawnManager.h"
#include "session/data/GameDataManager.h"
#include "session/data/UserGameDataManager.h"

namespace consolegametest {
namespace {

using BuildType = backend::DatabaseManagerConfig::BuildType;
namespace DebugConsole = engine::debugconsole::DebugConsole;
using Names = std::vector<std::string>;

// The order matters, as tests compare whole lists and expect a game's pages after these.
const Names kSharedPages = {"AccountQATools", "LogQATools", "CacheQATools", "LanguageQATools"};

Names Concat(Names a, const Names& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// "Main" with the legacy facade, the legacy spawner and the app data, a game scene and another
// scene; the console with its shared pages, as the app controller leaves them.
struct GameConsolePages : ::testing::Test {
    // Declared first so that it is destroyed last, after the members that belong to its scenes.
    engine::Engine e{engine::test::QuietOptions()};
    core::FakeAppController app;
    backend::DatabaseManager* facade = nullptr;
    selector::GameSpawnManager* spawner = nullptr;
    core::FakeAppDataManager* appData = nullptr;
    engine::Scene game;
    engine::Scene other;

    GameConsolePages() {
        auto nothing = [](engine::Scene) {};
        e.Scenes().RegisterScene("Main", nothing);
        e.Scenes().RegisterScene("Game", nothing);
        e.Scenes().RegisterScene("Other", nothing);
        e.Scenes().LoadScene("Main");
        facade = engine::SceneObject::Create("DatabaseManager")->AddComponent<backend::DatabaseManager>();
        spawner = engine::SceneObject::Create("GameSpawnManager")->AddComponent<selector::GameSpawnManager>();
        appData = engine::SceneObject::Create("AppDataManager")->AddComponent<core::FakeAppDataManager>();
        app.appDataManager = appData;
        // The controller is registered through a static call and outlives no test, so the
        // destructor must clear it before app is destroyed.
        backend::BackendServices::SetAppController(&app);
        // Additive loading keeps "Main" and its managers in place beside the two further scenes.
        game = e.Scenes().LoadScene("Game", engine::LoadSceneMode::Additive);
        other = e.Scenes().LoadScene("Other", engine::LoadSceneMode::Additive);

        host::LocDictionary::SetIsReady(true);
        DebugConsole::Initialise();
        // Runs after the console is initialised and the facade exists. The shared account page
        // that AccountHandlers reads depends on this call.
        devtools::DebugConsoleShared::WaitForBuildType();
    }
    ~GameConsolePages() override { backend::BackendServices::SetAppController(nullptr); }

    // An empty baseUrl leaves the facade as it is, which is how a test keeps a variant waiting for
    // the host.
    void SetBuild(BuildType type, const std::string& baseUrl) {
        facade->GetDatabaseManagerConfig()->buildType = type;
        if (!baseUrl.empty()) facade->SetBaseURL(baseUrl);
    }
    template <class T>
    T* AddToGameScene() {
        // The object is moved into the game scene before the component is added, so the component
        // belongs to that scene from its start.
        engine::SceneObject* object = engine::SceneObject::Create("DebugConsoleGame");
        e.Scenes().MoveToScene(object, game.Handle());
        return object->AddComponent<T>();
    }
    // The game objects that the session variants wait for.
    void StartSessionGame() {
        auto* data = engine::SceneObject::Create("GameDataManager")->AddComponent<session::GameDataManager>();
        appData->SetGameDataManager(data);
        appData->SetupUserGameDataManager<session::UserGameDataManager>();
    }
    Names PageNames() const {
        Names names;
        for (const auto& page : DebugConsole::Instance()->OptionContainers()) names.push_back(page->PageName());
        return names;
    }
    // Adds up the handlers of all three account events, so it shows how many a variant left behind
    // but not on which event. The shared account page must exist, as the pointer is not checked.
    static size_t AccountHandlers() {
        auto account = devtools::DebugConsoleShared::AccountQaTools();
        return account->OnFreeSpendablesSuccess.Count() + account->OnAccountReset.Count() + account->OnCoinsSet.Count();
    }
};

struct VariantCase {
    const char* name;
    std::function<engine::Component*(GameConsolePages&)> add;
    Names pages;
    // The total over the three account events: Dashvale is expected to add 2, the other variants
    // 3.
    size_t accountHandlers;
};

const std::vector<VariantCase>& VariantCases() {
    static const std::vector<VariantCase> cases = {
        {"Tumbra",
         [](GameConsolePages& t) -> engine::Component* { return t.AddToGameScene<devtools::DebugConsoleTumbraRefactor>(); },
         {"WheelOfFortuneQATools", "SpendableTokensQATools", "ExperienceQATools"},
         3},
        {"Dashvale",
         [](GameConsolePages& t) -> engine::Component* { return t.AddToGameScene<devtools::DebugConsoleDashvale>(); },
         {"WheelOfFortuneQATools", "SpendableTokensQATools"},
         2},
        {"Nira",
         [](GameConsolePages& t) -> engine::Component* { return t.AddToGameScene<devtools::DebugConsoleNira>(); },
         {"WheelOfFortuneQATools", "ExperienceQATools", "PerformanceTestQATools"},
         3},
    };
    return cases;
}

// All variants run on one fixture, so each round must end in the state the next one starts from:
// shared pages only, no handlers and both scenes loaded.
TEST_F(GameConsolePages, EachVariantAddsItsPagesAndAnyUnloadTakesExactlyThemOut) {
    SetBuild(BuildType::Develop, "http://127.0.0.1:9");
    for (const VariantCase& c : VariantCases()) {
        SCOPED_TRACE(c.name);
        // The session managers and a spawned legacy game are both provided, so the same body
        // serves variants that wait for either.
        StartSessionGame();
        engine::SceneObject* legacyGame = engine::SceneObject::Create("LegacyGame");
        spawner->SetActiveGame(legacyGame);
        // A Ref turns false when its component is destroyed, so it can still be tested after the
        // unload, where a raw pointer would dangle.
        engine::Ref<engine::Component> component = c.add(*this);
        e.Step(3);
        EXPECT_EQ(PageNames(), Concat(kSharedPages, c.pages));
        EXPECT_EQ(AccountHandlers(), c.accountHandlers);
        EXPECT_TRUE(DebugConsole::Instance()->TriggerEnabled());

        // Not the game's own scene: the component goes all the same, with its pages and handlers.
        e.Scenes().UnloadScene(other);
        e.Step();
        EXPECT_FALSE(component);
        EXPECT_EQ(PageNames(), kSharedPages);
        EXPECT_EQ(AccountHandlers(), 0u);

        // Loaded again so that the next variant also has an unrelated scene to unload.
        other = e.Scenes().LoadScene("Other", engine::LoadSceneMode::Additive);
        spawner->SetActiveGame(nullptr);
        engine::DestroyImmediate(legacyGame);
        appData->CleanupUserGameDataManager();
        appData->SetGameDataManager(nullptr);
    }
}

// Everything but the active game is ready, so ten steps must add nothing. Once the spawner has a
// game, a single step is enough.
TEST_F(GameConsolePages, TheLegacyVariantWaitsForTheSpawnedGame) {
    SetBuild(BuildType::Develop, "http://127.0.0.1:9");
    AddToGameScene<devtools::DebugConsoleNira>();
    e.Step(10);
    EXPECT_EQ(PageNames(), kSharedPages);
    spawner->SetActiveGame(engine::SceneObject::Create("LegacyGame"));
    e.Step();
    EXPECT_EQ(PageNames(), Concat(kSharedPages, {"WheelOfFortuneQATools", "ExperienceQATools", "PerformanceTestQATools"}));
}

TEST_F(GameConsolePages, AProductionBuildSwitchesTheTriggerOffAndAddsNoGamePageOnceTheBaseUrlIsKnown) {
    for (const VariantCase& c : VariantCases()) {
        SCOPED_TRACE(c.name);
        // The round before ended with the trigger off, and the later check that it is still on
        // would fail without this.
        DebugConsole::Instance()->SetTriggerEnabled(true);
        engine::SceneObject* game = engine::SceneObject::Create("LegacyGame");
        spawner->SetActiveGame(game);
        StartSessionGame();
        // A facade that has not heard of the host yet.
        engine::DestroyImmediate(facade->GetSceneObject());
        facade = engine::SceneObject::Create("DatabaseManager")->AddComponent<backend::DatabaseManager>();
        SetBuild(BuildType::Production, "");
        engine::Ref<engine::Component> component = c.add(*this);
        // Taken while the component is alive, because the test goes on to check that the whole
        // scene object is removed and not just the component.
        engine::Ref<engine::SceneObject> object = component->GetSceneObject();

        // No time limit on the base URL.
        e.Step(30);
        // A production build alone changes nothing yet: until the base URL is known the component
        // stays and the trigger remains on.
        EXPECT_TRUE(component);
        EXPECT_TRUE(DebugConsole::Instance()->TriggerEnabled());

        // Ends the wait. The variant must then switch the trigger off and remove its object
        // without adding a page or a handler.
        facade->SetBaseURL("http://127.0.0.1:9");
        e.Step(3);
        EXPECT_FALSE(object);
        EXPECT_FALSE(DebugConsole::Instance()->TriggerEnabled());
        EXPECT_EQ(PageNames(), kSharedPages);
        EXPECT_EQ(AccountHandlers(), 0u);

        spawner->SetActiveGame(nullptr);
        engine::DestroyImmediate(game);
        appData->CleanupUserGameDataManager();
        appData->SetGameDataManager(nullptr);
    }
}

// The fake manager implements the interface but is not a session::GameDataManager, so the variant
// must neither accept it nor give up.
TEST_F(GameConsolePages, AContentManagerOfAnotherKindKeepsASessionVariantWaiting) {
    SetBuild(BuildType::Develop, "http://127.0.0.1:9");
    auto* data = engine::SceneObject::Create("GameDataManager")->AddComponent<core::FakeGameDataManager>();
    appData->SetGameDataManager(data);
    engine::Ref<engine::Component> component = AddToGameScene<devtools::DebugConsoleTumbraRefactor>();
    e.Step(10);
    EXPECT_TRUE(component);
    EXPECT_EQ(PageNames(), kSharedPages);
    // Taken once: a later manager of the base type is not looked up.
    StartSessionGame();
    e.Step(10);
    EXPECT_EQ(PageNames(), kSharedPages);
}

// Raises the shared account page's events directly, with no backend involved, to check that the
// variant's handlers pass the results on to the player data.
TEST_F(GameConsolePages, TheAccountPagesResultsRefreshTheChapterGamesPlayerData) {
    SetBuild(BuildType::Develop, "http://127.0.0.1:9");
    StartSessionGame();
    AddToGameScene<devtools::DebugConsoleTumbraRefactor>();
    e.Step(3);
    auto account = devtools::DebugConsoleShared::AccountQaTools();
    auto* user = dynamic_cast<session::UserGameDataManager*>(appData->GetUserGameDataManager());
    ASSERT_NE(user, nullptr);

    account->OnCoinsSet(42);
    EXPECT_EQ(user->Coins(), 42);

    // Starts at 1 so that a final 7 can only come from the payload.
    user->Spendables()["a"] = 1;
    auto payload = std::make_shared<backend::PayloadTransactionSpendable>();
    payload->spendables = {{"a", 7}};
    account->OnFreeSpendablesSuccess(payload);
    EXPECT_EQ(user->Spendables()["a"], 7);
}

// Covers keys of two kinds, a string and an int, and raises the reset event by hand instead of
// sending a request.
TEST_F(GameConsolePages, AnAccountResetOfTheLegacyGameDeletesEveryStoredKey) {
    SetBuild(BuildType::Develop, "http://127.0.0.1:9");
    engine::SceneObject* game = engine::SceneObject::Create("LegacyGame");
    spawner->SetActiveGame(game);
    AddToGameScene<devtools::DebugConsoleNira>();
    e.Step(3);
    e.GetPrefs().SetString("OfflineManager", "{}");
    e.GetPrefs().SetInt("ARToggle", 1);

    devtools::DebugConsoleShared::AccountQaTools()->OnAccountReset();
    EXPECT_FALSE(e.GetPrefs().HasKey("OfflineManager"));
    EXPECT_FALSE(e.GetPrefs().HasKey("ARToggle"));
    // Saved at once: a fresh store of the same file holds nothing either.
    engine::Prefs reread(e.GetPrefs().FilePath());
    EXPECT_FALSE(reread.HasKey("OfflineManager"));
}

// Uses no fixture, because the fixture would create the shared pages. The console is initialised
// here without them, so the variant has no account events to attach to and must still add its own
// three pages.
TEST(GameConsolePagesAlone, WithoutTheSharedAccountPageAVariantAddsItsPagesButNoHandler) {
    engine::Engine e{engine::test::QuietOptions()};
    e.Scenes().RegisterScene("Main", [](engine::Scene) {});
    e.Scenes().LoadScene("Main");
    DebugConsole::Initialise();
    engine::SceneObject::Create("DatabaseManager")->AddComponent<backend::DatabaseManager>()->SetBaseURL("http://127.0.0.1:9");
    engine::SceneObject::Create("GameSpawnManager")
        ->AddComponent<selector::GameSpawnManager>()
        ->SetActiveGame(engine::SceneObject::Create("LegacyGame"));
    engine::SceneObject::Create("DebugConsoleNira")->AddComponent<devtools::DebugConsoleNira>();
    e.Step(3);
    Names names;
    for (const auto& page : DebugConsole::Instance()->OptionContainers()) names.push_back(page->PageName());
    // The expected list is in its own parentheses because the macro would otherwise split it at
    // the commas.
    EXPECT_EQ(names, (Names{"WheelOfFortuneQATools", "ExperienceQATools", "PerformanceTestQATools"}));
    EXPECT_EQ(devtools::DebugConsoleShared::AccountQaTools(), nullptr);
}

}  // namespace
}  // namespace consolegametest
