// A whole game session through the test game scene, with the real player data against the
// loopback backend: the loading screen hands over, the session opens on its default state, the
// player plays for a collectible at the location, and the session comes back to the homepage.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "backend/offline/OfflineManager.h"
#include "backend/payloads/PayloadGameData.h"
#include "core/ui/messages/MessageBoxUI.h"
#include "core/ui/scenes/LoadingGameUI.h"
#include "core/ui/scenes/LoadingSceneGame.h"
#include "core/ui/spinners/LoadingSpinnerUI.h"
#include "engine/core/Templates.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "location/ui/UseSpendableButtonUI.h"
#include "location/ui/UseSpendablesPanelUI.h"
#include "meta/ui/CollectibleCollectionFlowUI.h"
#include "meta/ui/InsufficientSpendablesPanelUI.h"
#include "session/data/DataCollectible.h"
#include "session/data/DataSpendable.h"
#include "session/data/GameDataManager.h"
#include "session/data/UserGameDataManager.h"
#include "session/states/play/CollectibleObject.h"
#include "session/states/play/GameCollectibleLocationState.h"
#include "session/tests/TestGameScene.h"
#include "tools/BackendRoutes.h"
#include "tools/TestBackend.h"

namespace {

using json = nlohmann::json;

// The loopback backend's player of this game holds 5 embers and one chapter; its collectible
// transaction answer grants the chapter again and leaves 4 embers.
constexpr const char* kGame = "5f3566f7-d7d2-4714-9402-a5afccb4790e";
constexpr const char* kChapter = "73ea5d02-acb4-451e-b86b-a8cf83e3a3e3";
constexpr const char* kEmber = "fda20a7e-4811-4ae5-8cc0-e8bf126c1989";
constexpr const char* kChapterTemplate = "tests/Chapter";

// Collected as soon as the player has thrown every spendable it asks for.
class Chapter : public session::CollectibleObject {
public:
    void Collect() override { Collected(); }
};

struct EndToEndSession : ::testing::Test {
    tools::TestBackend backend;  // outlives the engine, so kept-alive connections close first
    std::vector<std::string> log;
    engine::Engine e{sessiontest::Options()};
    sessiontest::App app{false};
    backend::OfflineManager store{&e.GetPrefs()};
    backend::PayloadGameData game;
    selector::LoadingSceneGame* loading = nullptr;
    selector::LoadingGameUI* loadingPanel = nullptr;
    session::GameCollectibleLocationState* location = nullptr;
    sessiontest::TestGameScene scene;

    EndToEndSession() {
        tools::AddBackendRoutes(backend);
        app.platform->ReceiveClientAppData(json{{"baseUrl", backend.BaseUrl()}, {"environment", "Develop"}}.dump());
        app.data->SetUserName("alice");
        app.SignIn();
        app.data->SetGameIdSelected(kGame);
        store.WhenEnabled();
        store.SetHasInternetConnection(true);

        // The backend's game: one spendable, one collectible that costs one of it.
        game.id = kGame;
        game.spendables.push_back(backend::PayloadGameSpendable{kEmber, "Ember", ""});
        backend::PayloadGameCollectible chapter;
        chapter.id = kChapter;
        chapter.spendablesRequired = {{kEmber, 1}};
        game.collectibles.push_back(chapter);
        app.data->payloadGameData = &game;

        // The app's loading screen, in front of the scene while it loads.
        engine::SceneObject* canvas = engine::SceneObject::CreateWith<engine::RectTransform>("LoadingCanvas");
        loadingPanel = selector::LoadingGameUI::Create(canvas->GetTransform());
        loading = engine::SceneObject::Create("LoadingGame")->AddComponent<selector::LoadingSceneGame>();
        loading->SetLoadingGameUI(loadingPanel);
        loading->Setup();
        app.controller.loadingGame = loading;

        e.GetTemplates().Register(kChapterTemplate, [](engine::SceneObject& root) { root.AddComponent<Chapter>(); });
        location = engine::SceneObject::Create("CollectibleLocation")->AddComponent<session::GameCollectibleLocationState>();
        location->SetRoot3d(engine::SceneObject::Create("Root3d")->GetTransform());

        scene = sessiontest::BuildTestGameScene(&log, location);
        scene.controller->inMemoryUserData = false;
        // The game's own definitions, merged with the backend's at load.
        auto ember = std::make_shared<session::DataSpendable>();
        ember->Id = kEmber;
        session::GameDataManager::InventorySpendablesGroups embers;
        embers.Id = "embers";
        embers.spendables = std::make_shared<session::ListDataSpendable>(
            std::make_shared<session::ListDataSpendable::ListType>(session::ListDataSpendable::ListType{ember}));
        scene.gameData->localSpendablesGroups = {embers};
        auto definition = std::make_shared<session::DataCollectible>();
        definition->Id = kChapter;
        definition->FallbackName = "Chapter One";
        definition->CollectTemplate = kChapterTemplate;
        definition->Texture = std::make_shared<engine::Texture2D>(4, 4);  // its homepage tile
        scene.gameData->localCollectiblesList = session::ListDataCollectible::FromList({definition});
        scene.gameData->localAchievementBadges = std::make_shared<session::ListAchievementBadge>();
    }

    ~EndToEndSession() override { store.WhenDisabled(); }

    template <class Pred>
    bool StepUntil(Pred done) {
        return engine::test::StepUntil(e, done);
    }
    std::string Current() const { return scene.machine->CurrentKey().value_or("<none>"); }
    long Count(const std::string& entry) const { return std::count(log.begin(), log.end(), entry); }
    // The properties of every analytics event of that name, in send order.
    std::vector<json> Events(const std::string& name) const {
        std::vector<json> out;
        for (const std::string& message : app.platform->sent) {
            json m = json::parse(message, nullptr, false);
            json p = m.is_object() ? m.value("Payload", json()) : json();
            if (p.is_object() && p.value("eventName", "") == name) out.push_back(p.value("properties", json()));
        }
        return out;
    }
};

TEST_F(EndToEndSession, PlaysForACollectibleAtTheLocationAndComesBackToTheHomepage) {
    // Enter: the scene loads the player's data and its content behind the loading screen, then
    // waits for the player to leave that screen.
    loading->StartedLoading();
    e.StepSeconds(1);
    ASSERT_TRUE(loadingPanel->IsVisible());
    scene.controller->Setup();
    scene.controller->Enter();
    ASSERT_TRUE(StepUntil([&] { return app.prompts->GetMessageBoxUI()->IsVisible(); }));
    EXPECT_EQ(backend.Requests("GET", std::string("/games/") + kGame + "/player-state").size(), 1u);
    EXPECT_FLOAT_EQ(loading->DisplayedProgress(), 0.5f);  // content and readiness: one quarter each
    e.StepSeconds(1);
    EXPECT_FALSE(scene.controller->HasSessionStarted());
    EXPECT_EQ(Current(), "<none>");

    app.prompts->GetMessageBoxUI()->OnContinue();
    e.StepSeconds(3);
    EXPECT_FALSE(loading->IsInUse());
    EXPECT_FALSE(loadingPanel->IsVisible());
    // A returning player of the loopback backend opens on the homepage.
    ASSERT_EQ(Current(), "HOMEPAGE");
    EXPECT_EQ(Count("game:HOMEPAGE"), 1);
    EXPECT_FALSE(scene.ui->IsPreview());
    EXPECT_FALSE(app.loading->IsVisible());
    session::IUserGameDataManager* user = app.data->GetUserGameDataManager();
    ASSERT_NE(dynamic_cast<session::UserGameDataManager*>(user), nullptr);
    EXPECT_EQ(user->GetUserSpendableAmount(kEmber), 5);

    // The player picks the chapter on the homepage and plays for it.
    scene.gameData->SetSelectedCollectibleId(kChapter);
    scene.machine->GoTo("COLLECTIBLE_LOCATION");
    location::UseSpendablesPanelUI* tray = scene.ui->GetUseSpendablesPanelUI();
    ASSERT_TRUE(StepUntil([&] { return tray->IsVisible(); }));
    EXPECT_EQ(Current(), "COLLECTIBLE_LOCATION");
    // Memory is reclaimed after each state has been left (the first time after no state at all).
    EXPECT_EQ(log, (std::vector<std::string>{"free", "process:HOMEPAGE", "game:HOMEPAGE", "exit:HOMEPAGE", "free"}));
    // The player holds enough: the tray asks for the backend's requirement, nothing is offered.
    EXPECT_EQ(tray->SpendablesToUse(), 1);
    EXPECT_FALSE(scene.ui->GetInsufficientSpendablesPanelUI()->IsVisible());
    EXPECT_TRUE(backend.Requests("POST", std::string("/games/") + kGame + "/impulse-purchase").empty());
    ASSERT_NE(location->GetCollectibleObject(), nullptr);

    for (location::UseSpendableButtonUI* button : tray->Buttons()) button->Use();
    ASSERT_TRUE(location->SuccessfulCollect());
    meta::CollectibleCollectionFlowUI* flow = scene.ui->GetCollectibleCollectionFlowUI();
    ASSERT_TRUE(StepUntil([&] { return flow->IsVisible(); }));

    // The transaction carried the whole requirement; its answer is the player's data now.
    auto posts = backend.Requests("POST", "/collectible-transactions");
    ASSERT_EQ(posts.size(), 1u);
    json body = json::parse(posts[0].body, nullptr, false);
    EXPECT_EQ(body["game_id"], kGame);
    EXPECT_EQ(body["collectibles_received"], json({{kChapter, 1}}));
    EXPECT_EQ(body["spendables_spent"], json({{kEmber, 1}}));
    EXPECT_EQ(posts[0].Header("Authorization"), "Bearer token");
    // The loopback backend computes the chapter game's answer: 5 held, 1 spent, 2 the chapter's reward.
    EXPECT_EQ(user->GetUserSpendableAmount(kEmber), 6);
    EXPECT_EQ(user->Collectibles()[kChapter], 2);
    ASSERT_NE(flow->CurrentParameters().Collectible, nullptr);
    EXPECT_EQ(flow->CurrentParameters().Collectible->Id, kChapter);
    e.StepSeconds(1);
    EXPECT_FALSE(scene.ui->GetLoadingSpinnerUI()->IsVisible());
    EXPECT_EQ(Current(), "COLLECTIBLE_LOCATION");  // the flow holds the session until it is done

    // Next on the collected item, then done on whichever badge page followed.
    flow->_collectiblePage.Get()->_nextButton.Get()->onClick();
    flow->_badgeInProgressPage.Get()->_nextButton.Get()->onClick();
    flow->_badgeAwardedPage.Get()->_nextButton.Get()->onClick();
    ASSERT_TRUE(StepUntil([&] { return Count("game:HOMEPAGE") == 2; }));
    EXPECT_EQ(Current(), "HOMEPAGE");
    e.StepSeconds(1);
    EXPECT_FALSE(flow->IsVisible());
    EXPECT_FALSE(tray->IsVisible());
    EXPECT_EQ(location->GetCollectibleObject(), nullptr);
    EXPECT_EQ(Count("free"), 3);
    auto spent = Events("spentTimeInGame");
    ASSERT_EQ(spent.size(), 1u);
    EXPECT_EQ(spent[0]["screen"], "playableLocation");
    EXPECT_EQ(spent[0]["collectibleId"], kChapter);
    EXPECT_EQ(spent[0]["gotItemSuccessful"], true);
    // Online, nothing waited in the offline store.
    EXPECT_EQ(store.ToJson().find("collectibles_received"), std::string::npos);
    EXPECT_EQ(engine::test::LoggedErrors(e), std::vector<std::string>{});
}

}  // namespace
