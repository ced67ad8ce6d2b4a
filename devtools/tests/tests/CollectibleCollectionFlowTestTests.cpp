/*
 * Runs the collectible collection flow test against a loopback backend, from matching local
 * collectibles to opening the flow panel. The fixture prepares the component on an inactive
 * object, and a test starts it by activating that object. A full run matches the local definitions
 * with the backend's, signs in, posts one transaction and hands the collectible, token and user
 * details to the flow controller. The other tests check that an unmatched collectible or a failed
 * login ends the run before any transaction is sent.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "backend/legacy/DatabaseManagerConfig.h"
#include "backend/legacy/DatabaseManagerConfigLogin.h"
#include "backend/web/BackendServices.h"
#include "core/testing/FakeAppController.h"
#include "devtools/tests/CollectibleCollectionFlowTest.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/tests/TestEngine.h"
#include "host/platform/PlatformServiceEditor.h"
#include "meta/ui/CollectibleCollectionFlowController.h"
#include "meta/ui/CollectibleCollectionFlowUI.h"
#include "session/data/DataCollectible.h"
#include "tools/BackendRoutes.h"
#include "tools/TestBackend.h"

namespace {

using devtools::CollectibleCollectionFlowTest;

// The tests expect these ids in the transaction: the theme is the collectible received and the
// powerup is the spendable paid for it.
constexpr const char* kCollectionFlowGame = "7deec36f-b826-40e7-a258-45e3171987d8";
constexpr const char* kCollectionFlowTheme = "94feb90f-d06b-4d21-8072-214587506cb6";
constexpr const char* kCollectionFlowPowerup = "3640c71e-0f39-4467-aa46-061933ad2751";
constexpr const char* kCollectionFlowPassword = "fixture-password";

// Lets the fixture supply the base URL, because the loopback server's address is known only once
// it runs.
class CollectionFlowPlatform : public host::PlatformServiceEditor {
public:
    std::string baseUrl;
    std::string GetBaseUrl() const override { return baseUrl; }
    std::string GetVersion() const override { return "3.9.0"; }
};

// Sets nothing but the id, so that a price seen later in the transaction cannot have come from the
// local definition.
std::shared_ptr<session::DataCollectible> CollectionFlowDefinition(const std::string& id) {
    auto c = std::make_shared<session::DataCollectible>();
    c->Id = id;
    return c;
}

// Members are destroyed in reverse order of declaration: the controller goes first, then the
// engine and last the backend.
struct CollectionFlowTestTest : ::testing::Test {
    // The backend outlives the engine, so kept-alive connections close first.
    tools::TestBackend backend;
    engine::Engine e{engine::test::QuietOptions()};
    core::FakeAppController controller;
    CollectibleCollectionFlowTest* test = nullptr;

    CollectionFlowTestTest() {
        tools::AddBackendRoutes(backend);
        auto* platform = engine::SceneObject::Create("Platform")->AddComponent<CollectionFlowPlatform>();
        // Must be set before a test activates the component, since the requests need the running
        // server's address.
        platform->baseUrl = backend.BaseUrl();
        controller.platformService = platform;
        backend::BackendServices::SetAppController(&controller);
        CollectibleCollectionFlowTest::Register();
        test = Make();
    }
    // Withdraws the controller from the shared services while it still exists; the member itself
    // is destroyed after this body.
    ~CollectionFlowTestTest() override { backend::BackendServices::SetAppController(nullptr); }

    // A test on an inactive object, set up for the runner game and the fixture account.
    CollectibleCollectionFlowTest* Make() {
        engine::SceneObject* object = engine::SceneObject::Create("Test");
        // Deactivated before the component is added, so that the run cannot begin until the fields
        // below are set. Activating the object later is what starts it.
        object->SetActive(false);
        auto* test = object->AddComponent<CollectibleCollectionFlowTest>();
        test->_databaseManagerConfig = std::make_shared<backend::DatabaseManagerConfig>();
        test->_databaseManagerConfig->BaseURL_Dev = backend.BaseUrl();
        test->_databaseManagerConfigLogin = std::make_shared<backend::DatabaseManagerConfigLogin>();
        test->_databaseManagerConfigLogin->Username = "loopback_player";
        test->_databaseManagerConfigLogin->Password = kCollectionFlowPassword;
        test->_plumoraGameId = kCollectionFlowGame;
        // The list covers three cases: the first and third entries share an id the backend knows,
        // and the second has an id it lacks. One collectible and two warnings should come out of
        // it.
        test->_localCollectibles = {CollectionFlowDefinition(kCollectionFlowTheme),
                                    CollectionFlowDefinition("not-on-the-backend"),
                                    CollectionFlowDefinition(kCollectionFlowTheme)};
        return test;
    }

    // Returns once the backend has received a POST to the path or the wait has run out. The result
    // of the wait is not reported, so the caller has to check the requests itself.
    void Run(const std::string& untilPath) {
        test->GetSceneObject()->SetActive(true);
        engine::test::StepUntil(
            e, [&] { return !backend.Requests("POST", untilPath).empty(); }, 3000);
    }

    bool Logged(const std::string& needle) {
        for (const auto& [type, message] : e.Log().Recent())
            if (message.find(needle) != std::string::npos) return true;
        return false;
    }
};

TEST_F(CollectionFlowTestTest, MatchesTheGamesCollectiblesSignsInSendsOneTransactionAndStartsTheFlow) {
    Run("/collectible-transactions");
    // The request's arrival does not mean that its answer has been handled. This second wait lets
    // the component finish and give the collectible to the flow controller.
    engine::test::StepUntil(
        e, [&] { return test->FlowController() && test->FlowController()->Collectible(); }, 3000);

    ASSERT_EQ(backend.Requests("POST", "/login").size(), 1u);
    // Both sides are compared as JSON values, so the order of the keys and the spacing of the body
    // do not matter.
    EXPECT_EQ(nlohmann::json::parse(backend.Requests("POST", "/login")[0].body),
              (nlohmann::json{{"username", "loopback_player"}, {"password", kCollectionFlowPassword}}));
    const auto sent = backend.Requests("POST", "/collectible-transactions");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Header("Authorization"), "Bearer loopback-token");
    const nlohmann::json body = nlohmann::json::parse(sent[0].body);
    EXPECT_EQ(body["game_id"], kCollectionFlowGame);
    // The nested braces make an object with the id as its key and a count of 1 as its value, not
    // an array.
    EXPECT_EQ(body["collectibles_received"], (nlohmann::json{{kCollectionFlowTheme, 1}}));
    // The backend's price, given to the definition by the match.
    EXPECT_EQ(body["spendables_spent"], (nlohmann::json{{kCollectionFlowPowerup, 1}}));

    ASSERT_EQ(test->Collectibles().size(), 1u);
    // Of the two entries with the same id, at 0 and 2, the later one is kept.
    EXPECT_EQ(test->Collectibles()[0], test->_localCollectibles[2]);
    const auto warnings = engine::test::LoggedWarnings(e);
    EXPECT_NE(std::find(warnings.begin(), warnings.end(),
                        "Backend collectible with the id: not-on-the-backend, was not found!"),
              warnings.end());
    EXPECT_NE(std::find(warnings.begin(), warnings.end(),
                        std::string("Duplicate collectible with id: ") + kCollectionFlowTheme + "!"),
              warnings.end());

    meta::CollectibleCollectionFlowController* flow = test->FlowController();
    ASSERT_NE(flow, nullptr);
    ASSERT_TRUE(flow->Collectible());
    EXPECT_EQ(flow->Collectible()->Id, kCollectionFlowTheme);
    EXPECT_EQ(flow->AuthToken(), "loopback-token");
    EXPECT_EQ(flow->BaseUrl(), backend.BaseUrl());
    EXPECT_EQ(flow->GameId(), kCollectionFlowGame);
    EXPECT_EQ(flow->UserName(), "loopback_player");
    EXPECT_EQ(flow->ProfileUrl(), backend.BaseUrl() + "/files/profiles/loopback_player.png");
    // The flow must be a real one that follows a sent transaction, not a preview.
    EXPECT_FALSE(flow->IsPreview());
    ASSERT_NE(test->FlowPanel(), nullptr);
    EXPECT_TRUE(test->FlowPanel()->IsVisible());

    // Neither the token nor the password may appear in the log, though both were used during the
    // run.
    EXPECT_FALSE(Logged("loopback-token"));
    EXPECT_FALSE(Logged(kCollectionFlowPassword));
}

TEST_F(CollectionFlowTestTest, WithoutAMatchedCollectibleItStopsBeforeTheTransaction) {
    struct Case {
        const char* name;
        std::string gameId;
        std::string toCollect;
        const char* warning;
    };
    // The first row has no game id, so nothing matches at all. The second has matches, but the
    // collectible it asks for is not among them.
    const Case cases[] = {
        {"no game id", "", "", "no collectible matched the backend's"},
        {"an unmatched collectible to collect", kCollectionFlowGame, "not-on-the-backend",
         "the collectible not-on-the-backend did not match the backend's"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a component that has not started yet. The fixture's own `test` stays
        // inactive and sends nothing.
        CollectibleCollectionFlowTest* run = Make();
        run->_plumoraGameId = c.gameId;
        // A null pointer leaves the choice of collectible to the component.
        run->_collectibleToCollect = c.toCollect.empty() ? nullptr : CollectionFlowDefinition(c.toCollect);
        // The backend and the log are shared by both cases. Without clearing them, the second case
        // would count two logins, its own and the first case's.
        backend.Clear();
        e.Log().ClearRecent();
        run->GetSceneObject()->SetActive(true);
        engine::test::StepUntil(
            e, [&] { return Logged(c.warning); }, 3000);
        EXPECT_TRUE(Logged(c.warning));
        // The login is still sent in both cases; only the transaction is held back.
        EXPECT_EQ(backend.Requests("POST", "/login").size(), 1u);
        EXPECT_TRUE(backend.Requests("POST", "/collectible-transactions").empty());
        // The flow controller exists even when the run stops early, so the check is that it was
        // given no collectible.
        EXPECT_FALSE(run->FlowController()->Collectible());
    }
}

TEST_F(CollectionFlowTestTest, AFailedRequestIsLoggedAndEndsTheRun) {
    // Only the login fails; the requests for other paths are answered as usual.
    backend.SetFault("POST", "/login", tools::Fault::Status(500));
    test->GetSceneObject()->SetActive(true);
    engine::test::StepUntil(
        e, [&] { return !engine::test::LoggedErrors(e).empty(); }, 3000);
    // Extra frames after the error give a retry or a wrongly continued run time to show up in the
    // request counts below.
    for (int i = 0; i < 10; ++i) e.Step();
    EXPECT_FALSE(engine::test::LoggedErrors(e).empty());
    EXPECT_EQ(backend.Requests("POST", "/login").size(), 1u);
    EXPECT_TRUE(backend.Requests("POST", "/collectible-transactions").empty());
    EXPECT_FALSE(Logged(kCollectionFlowPassword));
}

}  // namespace
