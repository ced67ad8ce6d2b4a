/*
 * Calls the operations of the backend request test component one at a time and checks the HTTP
 * requests that reach a loopback backend. The fixture gives the component a game collection
 * holding only the runner game, along with a collectible id and a coin count, and the expected
 * paths, queries and bodies are built from those values. A login stores the token that later
 * requests carry. Further tests cover a missing token, a game without an id, a failed login and
 * the on-screen buttons.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devtools/tests/BackendRequestsTest.h"
#include "devtools/tests/tests/DevtoolsTestSupport.h"
#include "engine/core/SceneObject.h"
#include "engine/gui/ImmediateGui.h"

namespace backendrequeststests {

using devtools::BackendRequestsTest;
using GameType = backend::GamesCollection::GameType;

// Used both to fill the game collection and to build the expected paths, so the two cannot drift
// apart.
constexpr const char* kRunnerId = "7deec36f-b826-40e7-a258-45e3171987d8";

struct BackendRequestsScene : devtoolstest::DevtoolsWebTest {
    BackendRequestsTest* test = nullptr;

    BackendRequestsScene() {
        test = engine::SceneObject::Create("BackendRequestsTest")->AddComponent<BackendRequestsTest>();
        test->DatabaseManagerConfig = devtoolstest::LoopbackConfig();
        // The collection starts out empty and has to be created before an entry can be written
        // through it.
        test->GamesCollection.emplace();
        test->GamesCollection->GameData[GameType::InfiniteRunnerGame].UUID = kRunnerId;
        test->Game = GameType::InfiniteRunnerGame;
        test->CollectibleId = "collectible-1";
        test->Coins = 25;
    }

    // Runs the operation and answers the request it sent.
    tools::RecordedRequest Run(void (BackendRequestsTest::*operation)()) {
        // Taken before the call, so that the wait is for one request more than were already there.
        // The last recorded request is then the operation's own, provided no earlier one is still
        // on its way.
        const size_t before = backend.RequestCount();
        (test->*operation)();
        // EXPECT is used because a fatal ASSERT cannot be placed in a function that returns a
        // value.
        EXPECT_TRUE(StepUntilRequests(before + 1));
        std::vector<tools::RecordedRequest> all = backend.Requests();
        // If nothing arrived, an empty request is returned, as back() on an empty list is
        // undefined. The caller's comparisons then fail in the ordinary way.
        return all.empty() ? tools::RecordedRequest{} : all.back();
    }

    // Waits for the exact token and not just any value, so later header checks can rely on it.
    void LogIn() {
        test->RequestLogin();
        ASSERT_TRUE(StepUntil([&] { return test->AuthToken() == devtoolstest::kToken; }));
    }
};

TEST_F(BackendRequestsScene, EachOperationSendsItsRequestWithTheLoginsToken) {
    LogIn();
    const std::vector<tools::RecordedRequest> logins = backend.Requests("POST", "/login");
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_NE(logins[0].body.find(R"("username":"loopback_player")"), std::string::npos);

    // One row per operation. An empty `query` means that the query is not checked, and
    // `authorized` set to false means that the header is not checked, not that it must be absent.
    struct Case {
        const char* operationName;
        void (BackendRequestsTest::*operation)();
        const char* method;
        std::string path;
        std::string query;
        bool authorized;
    };
    // The game routes share this prefix; the leaderboard rows put the same id after /leaderboards/
    // instead.
    const std::string games = std::string("/games/") + kRunnerId;
    const std::vector<Case> cases = {
        {"RequestGameData", &BackendRequestsTest::RequestGameData, "GET", "/client-versions/ios/1.2.3", "", false},
        {"RequestPlayerState", &BackendRequestsTest::RequestPlayerState, "GET", games + "/player-state", "", true},
        {"RequestPlayerLeaderboard", &BackendRequestsTest::RequestPlayerLeaderboard, "GET",
         std::string("/leaderboards/") + kRunnerId, "count=3", true},
        // The public operation sends the same, non-public request.
        {"RequestPublicLeaderboard", &BackendRequestsTest::RequestPublicLeaderboard, "GET",
         std::string("/leaderboards/") + kRunnerId, "count=3", true},
        {"RequestImpulsePurchaseData", &BackendRequestsTest::RequestImpulsePurchaseData, "POST",
         games + "/impulse-purchase", "collectible_id=collectible-1", true},
        {"RequestImpulsePurchaseSpendables", &BackendRequestsTest::RequestImpulsePurchaseSpendables, "GET",
         games + "/impulse-purchase", "", true},
        {"RequestAchievements", &BackendRequestsTest::RequestAchievements, "PATCH", games + "/decorations", "", true},
        {"RequestResetVirtualGoods", &BackendRequestsTest::RequestResetVirtualGoods, "GET",
         games + "/reset-virtual-goods", "", true},
        {"RequestSetCoinCount", &BackendRequestsTest::RequestSetCoinCount, "PATCH", "/coin-count", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operationName);
        tools::RecordedRequest sent = Run(c.operation);
        EXPECT_EQ(sent.method, c.method);
        EXPECT_EQ(sent.path, c.path);
        if (!c.query.empty()) {
            // Looks for a part of the query, so other parameters may stand beside it. The whole
            // query is printed on failure.
            EXPECT_NE(sent.query.find(c.query), std::string::npos) << sent.query;
        }
        if (c.authorized) {
            EXPECT_EQ(sent.Header("Authorization"), std::string("Bearer ") + devtoolstest::kToken);
        }
        // Each operation must also write a log line that starts with its own name.
        EXPECT_FALSE(EngineLines(c.operationName).empty());
    }
    // The 25 comes from the fixture's `Coins`. The comparison is with the exact text, so an extra
    // field or a space would fail it.
    EXPECT_EQ(backend.Requests("PATCH", "/coin-count").at(0).body, R"({"coins":25})");
    EXPECT_FALSE(Logged(devtoolstest::kToken));
    EXPECT_FALSE(Logged(devtoolstest::kPassword));
}

TEST_F(BackendRequestsScene, BeforeALoginRequestsCarryAnEmptyToken) {
    tools::RecordedRequest sent = Run(&BackendRequestsTest::RequestPlayerState);
    // With an empty token only the scheme is left, and the expected value has no space after it.
    EXPECT_EQ(sent.Header("Authorization"), "Bearer");
}

TEST_F(BackendRequestsScene, AGameTheCollectionLacksSendsAnAbsentGameId) {
    // The fixture filled in only InfiniteRunnerGame, so this game has no entry and GetGameId()
    // returns no value. The request is still sent, without the runner's id in its path.
    test->Game = GameType::PuzzlesGame;
    EXPECT_FALSE(test->GetGameId().has_value());
    tools::RecordedRequest sent = Run(&BackendRequestsTest::RequestAchievements);
    EXPECT_EQ(sent.method, "PATCH");
    EXPECT_EQ(sent.path.find(kRunnerId), std::string::npos);
    EXPECT_NE(sent.path.find("/decorations"), std::string::npos);
}

TEST_F(BackendRequestsScene, AFailedLoginKeepsTheToken) {
    LogIn();
    // Set after the first login, so that there is a token to keep when the second one is refused.
    backend.SetFault("POST", "/login", tools::Fault::Status(401));
    test->RequestLogin();
    // Waiting for the logged error makes sure the refusal has been handled before the token is
    // compared.
    ASSERT_TRUE(StepUntil([&] { return !Lines("Request Error", 'E').empty(); }));
    EXPECT_EQ(test->AuthToken(), devtoolstest::kToken);
}

TEST_F(BackendRequestsScene, ItsButtonsRunTheOperations) {
    // The buttons are drawn during a frame, so one must run before they can be listed.
    e.Step();
    std::vector<std::string> buttons;
    for (const engine::gui::DrawnItem& item : engine::gui::LastFrame())
        if (item.isButton) buttons.push_back(item.text);
    EXPECT_EQ(buttons, (std::vector<std::string>{"RequestLogin", "RequestGameData", "RequestPlayerState",
                                                 "RequestPlayerLeaderboard", "RequestPublicLeaderboard",
                                                 "RequestImpulsePurchaseData", "RequestImpulsePurchaseSpendables",
                                                 "RequestAchievements", "RequestResetVirtualGoods",
                                                 "RequestSetCoinCount"}));
    // Pressing by label goes through the drawn button to the operation, which the direct calls in
    // the other tests leave out.
    ASSERT_TRUE(engine::gui::Press("RequestLogin"));
    ASSERT_TRUE(StepUntil([&] { return test->AuthToken() == devtoolstest::kToken; }));
    ASSERT_TRUE(engine::gui::Press("RequestSetCoinCount"));
    ASSERT_TRUE(StepUntil([&] { return !backend.Requests("PATCH", "/coin-count").empty(); }));
}

}  // namespace backendrequeststests
