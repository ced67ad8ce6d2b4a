#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "backend/legacy/UserData.h"
#include "backend/web/BackendServices.h"
#include "core/testing/FakeAppController.h"
#include "core/ui/scenes/ILegacyGameSpawner.h"
#include "core/ui/scenes/LoadingSceneGame.h"
#include "core/ui/spinners/GameSplashScreen.h"
#include "core/ui/tests/UiTestSupport.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "host/bridge/legacy/SwiftEventManager.h"
#include "host/platform/PlatformServiceEditor.h"
#include "selector/legacy/GameSpawnManager.h"

using engine::SceneObject;
using nlohmann::json;
using GameType = backend::GamesCollection::GameType;

namespace {

// Keeps the ids of the legacy GameSpawn messages it is given.
class RecordingPlatform : public host::PlatformServiceEditor {
public:
    std::vector<std::string> spawned;
    void SendToPlatform(const host::OutgoingHostMessage&, const std::string& text) override {
        json m = json::parse(text);
        if (m.value("SwiftMessageType", -1) == 5) spawned.push_back(m["Payload"]["Message"]);
    }
};

struct LegacySpawn : ::testing::Test {
    engine::Engine e{coreuitest::Options()};
    core::FakeAppController controller;
    RecordingPlatform* platform = nullptr;
    host::SwiftEventManager* bridge = nullptr;
    selector::LoadingSceneGame* loading = nullptr;
    selector::GameSpawnManager* spawner = nullptr;
    core::GameSplashScreen* splash = nullptr;
    SceneObject* gameTemplate = nullptr;
    engine::Transform* root = nullptr;

    LegacySpawn() {
        backend::BackendServices::SetAppController(&controller);
        platform = SceneObject::Create("Platform")->AddComponent<RecordingPlatform>();
        controller.platformService = platform;
        bridge = SceneObject::Create("SwiftEventManager")->AddComponent<host::SwiftEventManager>();
        loading = SceneObject::Create("LoadingGame")->AddComponent<selector::LoadingSceneGame>();
        loading->Setup();
        controller.loadingGame = loading;

        core::GameSplashScreen::RegisterTemplate();
        splash = engine::InstantiateTemplate(core::GameSplashScreen::TemplateName)
                     ->GetComponentInChildren<core::GameSplashScreen>();
        gameTemplate = SceneObject::Create("TumbraGame");
        root = SceneObject::Create("GameRoot")->GetTransform();

        auto collection = std::make_shared<backend::GamesCollection>();
        backend::GameData data;
        data.UUID = "g1";
        data.Template = gameTemplate;
        collection->GameData[GameType::Tumbra] = data;
        backend::LegacyGameData legacy;
        legacy.SplashScreen = engine::Sprite::Create(engine::Texture2D::Create(2, 2), engine::Rect(0, 0, 2, 2),
                                                     engine::Vector2(0.5f, 0.5f));
        collection->LegacyGames[GameType::Tumbra] = legacy;

        spawner = SceneObject::Create("GameSpawnManager")->AddComponent<selector::GameSpawnManager>();
        spawner->GamesCollection = collection;
        spawner->GameSplashScreen = splash;
        spawner->SetRoot(root);
        e.Step(1);
    }
    ~LegacySpawn() override { backend::BackendServices::SetAppController(nullptr); }

    bool Spawned() const { return spawner->ActiveGame() != nullptr; }
};

// Loaded content finishes the loading screen; once it has gone, the splash comes up, the game is
// instantiated under the root half a second later and reported to the host; the splash then
// stays for at least its minimum time even when the game asks to hide it at once.
TEST_F(LegacySpawn, TheSpawnFinishesTheLoadingScreenThenShowsTheSplashAndSpawns) {
    std::vector<std::string> steps;
    loading->OnLoadingDone += [&] { steps.push_back("loadingDone"); };
    loading->StartedLoading();
    core::ILegacyGameSpawner::Current()->Spawn(GameType::Tumbra);
    EXPECT_EQ(spawner->GameToSpawn(), gameTemplate);
    EXPECT_EQ(backend::UserData::GameId(), "g1");

    ASSERT_TRUE(engine::test::StepUntil(e, [&] { return splash->IsActive(); }));
    steps.push_back("splash");
    EXPECT_FALSE(Spawned());
    ASSERT_TRUE(engine::test::StepUntil(e, [&] { return Spawned(); }));
    steps.push_back("spawned");
    EXPECT_GE(e.GameTime() - spawner->ShowSplashScreenTime(), 0.5 - 1e-4);
    EXPECT_EQ(steps, (std::vector<std::string>{"loadingDone", "splash", "spawned"}));
    EXPECT_TRUE(loading->IsFinishedLoading());

    SceneObject* game = spawner->ActiveGame();
    EXPECT_EQ(game->Name(), "TumbraGame");
    EXPECT_NE(game, gameTemplate);
    EXPECT_EQ(game->GetTransform()->Parent(), root);
    EXPECT_EQ(platform->spawned, std::vector<std::string>{"g1"});
    EXPECT_EQ(spawner->GameToSpawn(), nullptr);

    spawner->HideSplashScreen();
    ASSERT_TRUE(engine::test::StepUntil(e, [&] { return !splash->IsActive(); }));
    EXPECT_GE(e.GameTime() - spawner->ShowSplashScreenTime(), selector::GameSpawnManager::MIN_SPLASH_SCREEN_TIME);
    EXPECT_TRUE(engine::test::LoggedErrors(e).empty());
}

// The host's Spawn reaches the spawner through the legacy bridge; only a game type's exact name
// spawns, anything else is logged and leaves everything as it was.
TEST_F(LegacySpawn, OnlyAnExactGameTypeNameFromTheHostSpawns) {
    backend::UserData::SetGameId("before");
    const char* bad[] = {R"({"command":"tumbra"})", R"({"command":"0"})", R"({"command":"Tumbra "})",
                         R"({"command":""})",       R"({"command":7})",     "not json"};
    for (const char* payload : bad) {
        SCOPED_TRACE(payload);
        const size_t errors = engine::test::LoggedErrors(e).size();
        EXPECT_TRUE(bridge->HandleMessage("Spawn", payload));
        EXPECT_EQ(engine::test::LoggedErrors(e).size(), errors + 1);
        EXPECT_EQ(spawner->GameToSpawn(), nullptr);
        EXPECT_EQ(backend::UserData::GameId(), "before");
    }
    EXPECT_TRUE(bridge->HandleMessage("Spawn", R"({"id":"x","command":"Tumbra","isNetworkExperience":false})"));
    EXPECT_EQ(spawner->GameToSpawn(), gameTemplate);
    EXPECT_EQ(backend::UserData::GameId(), "g1");
}

// A loading run left before its finish ends the spawn: nothing is spawned, the newer run is not
// finished by the old spawn, and the next Spawn starts afresh.
TEST_F(LegacySpawn, AnAbortedLoadingRunEndsTheSpawn) {
    loading->StartedLoading();
    spawner->Spawn(GameType::Tumbra);
    loading->StartedLoading();  // a newer run: the spawn's wait ends as aborted
    EXPECT_EQ(spawner->GameToSpawn(), nullptr);
    EXPECT_EQ(spawner->CacheDownloads(), 0);
    e.StepSeconds(3);
    EXPECT_FALSE(Spawned());
    EXPECT_FALSE(splash->IsActive());
    EXPECT_FALSE(loading->IsFinishedLoading());
    EXPECT_TRUE(platform->spawned.empty());
    EXPECT_TRUE(engine::test::LoggedErrors(e).empty());

    spawner->Spawn(GameType::Tumbra);
    ASSERT_TRUE(engine::test::StepUntil(e, [&] { return Spawned(); }));
    EXPECT_EQ(platform->spawned, std::vector<std::string>{"g1"});
}

}  // namespace
