/*
 * Uses the fake app controller and fake data manager through their interfaces, checking sign-in,
 * session ids, game ids and a failing load.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/testing/FakeAppController.h"
#include "core/testing/FakeAppDataManager.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/tests/TestEngine.h"

using namespace engine;

// The doubles stand in for the app controller and the app data facade in tests of later code.
TEST(Seams, FakeAppDataManagerBehavesAsThePlainAccessors) {
    Engine e(test::QuietOptions());
    auto* data = SceneObject::Create("data")->AddComponent<core::FakeAppDataManager>();
    core::FakeAppController controller;
    controller.appDataManager = data;
    core::IAppDataManager* dm = controller.GetAppDataManager();
    ASSERT_EQ(dm, data);

    int userUpdates = 0;
    dm->AddOnUpdateUserData([&](core::IDataManager&) { ++userUpdates; });
    dm->SetAuthToken("token");
    dm->SetUserName("ann");
    EXPECT_TRUE(dm->IsUserAuthenticated());
    // Two setters have run but one update is expected, so not every setter notifies.
    EXPECT_EQ(userUpdates, 1);
    // Clearing the token signs the user out and drops the user name with it.
    dm->SetAuthToken("");
    EXPECT_FALSE(dm->IsUserAuthenticated());
    EXPECT_EQ(dm->UserName(), "");

    // There is no session id until a game is selected; selecting one is enough to get it, and
    // CreateSessionId then replaces it.
    EXPECT_FALSE(dm->GetSessionId("Game"));
    dm->SetGameIdSelected("g1");
    ASSERT_TRUE(dm->GetSessionId("Game"));
    std::string latest = dm->CreateSessionId("Game");
    EXPECT_EQ(dm->GetSessionId("Game"), latest);

    data->gameIdsByCommand["InfiniteRunnerGame"] = "runner-id";
    EXPECT_EQ(dm->GetGameId("InfiniteRunnerGame"), "runner-id");
    EXPECT_EQ(dm->GetGameId("Tumbra"), "");

    bool failed = false;
    // Makes Load take its failure callback, which has to run before Load returns.
    data->loadSucceeds = false;
    dm->Load(nullptr, [&](backend::IWebService*) { failed = true; });
    EXPECT_TRUE(failed);

    controller.ResetFrameRate();
    EXPECT_EQ(controller.resetFrameRateCalls, 1);
}
