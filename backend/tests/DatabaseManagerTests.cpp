/*
 * Runs the database manager on a quiet engine and checks what it stores from the host, which of
 * its log lines get through and when its events are raised. The tests add the manager to the scene
 * as a component, set its config, then drive it directly or through the platform service that
 * receives the host's JSON. Results are read back from the manager, from handlers bound to its
 * events, and from the engine's recent log. Logging and the events are static, so they are reached
 * through the class, yet the gating of log lines follows the config of the manager in the scene.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "backend/legacy/DatabaseManager.h"
#include "backend/legacy/DatabaseManagerLegacy.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/tests/TestEngine.h"
#include "host/log/DeveloperLog.h"
#include "host/platform/ILegacyDataManager.h"
#include "host/platform/PlatformServiceAndroid.h"

using backend::DatabaseManager;
using backend::DatabaseManagerConfig;
using backend::DatabaseManagerLegacy;
using BuildType = DatabaseManagerConfig::BuildType;

namespace {

// gtest builds a new fixture for each test, so one test's engine and log do not carry over into
// the next.
class DatabaseManagerTest : public ::testing::Test {
protected:
    // The config is written after AddComponent has returned, so whatever the component does while
    // being added still sees the earlier values. The scene object holds the component; tests use
    // the pointer without deleting it.
    DatabaseManagerLegacy* Make(BuildType type, bool devLogs) {
        auto* m = engine::SceneObject::Create("DatabaseManager")->AddComponent<DatabaseManagerLegacy>();
        m->GetDatabaseManagerConfig()->buildType = type;
        m->GetDatabaseManagerConfig()->EnableDevLogs = devLogs;
        return m;
    }
    // Keeps the order of Recent() and drops the type of each entry, so a test can compare the
    // whole list or take back() as the latest line.
    std::vector<std::string> EngineLog() {
        std::vector<std::string> out;
        for (auto& [type, text] : engine.Log().Recent()) out.push_back(text);
        return out;
    }
    // Constructed before the test body runs, which Make needs because it creates scene objects.
    engine::Engine engine{engine::test::QuietOptions()};
};

}  // namespace

TEST_F(DatabaseManagerTest, SetAppDataFromClientStoresUrlAndBuildTypeAndRaisesOnBuildTypeSet) {
    auto* m = Make(BuildType::Develop, true);
    // Switched on by hand so that the two calls can be told apart: Staging leaves the trace on,
    // Production turns it off.
    m->GetDatabaseManagerConfig()->EnableSpinnerTrace = true;
    std::vector<BuildType> raised;
    // Copies the build type at the moment of the raise, which shows that the config already holds
    // the new value when handlers run.
    DatabaseManager::OnBuildTypeSet() += [&](DatabaseManagerConfig& c) { raised.push_back(c.buildType); };

    m->SetAppDataFromClient("https://api.test/v4", BuildType::Staging);
    EXPECT_EQ(m->BaseURL(), "https://api.test/v4");
    EXPECT_TRUE(m->GetDatabaseManagerConfig()->EnableSpinnerTrace);

    // The empty URL is refused, but the build type passed in the same call is still applied and
    // the event is raised a second time.
    m->SetAppDataFromClient("", BuildType::Production);
    EXPECT_EQ(m->BaseURL(), "https://api.test/v4");
    EXPECT_EQ(m->GetDatabaseManagerConfig()->buildType, BuildType::Production);
    EXPECT_FALSE(m->GetDatabaseManagerConfig()->EnableSpinnerTrace);
    EXPECT_EQ(raised, (std::vector<BuildType>{BuildType::Staging, BuildType::Production}));
}

TEST_F(DatabaseManagerTest, TheRefusedEmptyUrlIsADevelopmentLine) {
    auto* m = Make(BuildType::Develop, true);
    m->SetBaseURL("https://api.test");
    // Cleanup leads to an empty URL being offered and refused. Develop with the switch on is
    // needed here, or the line about it would be held back.
    m->Cleanup();
    EXPECT_EQ(m->BaseURL(), "https://api.test");
    std::vector<std::string> log = EngineLog();
    // Stops the test on an empty log, since calling back() on an empty vector is undefined.
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "Cannot allow empty URL to be assigned. Using existing value: https://api.test");
}

TEST_F(DatabaseManagerTest, DevelopmentLinesAreGatedBySwitchAndBuildType) {
    struct Case {
        BuildType type;
        bool devLogs;
        bool written;
    };
    // Both conditions have to hold: Production writes nothing even with the switch on, and Develop
    // writes nothing with it off.
    const Case cases[] = {{BuildType::Develop, true, true},
                          {BuildType::Staging, true, true},
                          {BuildType::Production, true, false},
                          {BuildType::Develop, false, false}};
    for (const Case& c : cases) {
        // A new engine for each case starts with an empty log, so the count below is this case's
        // lines alone.
        engine::Engine e(engine::test::QuietOptions());
        auto* m = engine::SceneObject::Create("DatabaseManager")->AddComponent<DatabaseManagerLegacy>();
        m->GetDatabaseManagerConfig()->buildType = c.type;
        m->GetDatabaseManagerConfig()->EnableDevLogs = c.devLogs;
        DatabaseManager::Log("log line");
        DatabaseManager::LogWarning("warning line");
        DatabaseManager::LogError("error line");
        // Log, warning and error share one gate, so the three calls give three lines or none.
        EXPECT_EQ(e.Log().Recent().size(), c.written ? 3u : 0u);
        EXPECT_EQ(m->IsEnableDevLogs(), c.written);
        // Ungated: written whatever the switch.
        DatabaseManager::LogException(std::runtime_error("boom"));
        // An exception line ends in a newline of its own, which the comparison has to include.
        EXPECT_EQ(e.Log().Recent().back().second, "boom\n");
    }
}

TEST_F(DatabaseManagerTest, LogExceptionWalksNestedExceptionsOnRequest) {
    // Production with the switch off would hold back the plain lines, so whatever is logged here
    // has passed around the gate.
    Make(BuildType::Production, false);
    try {
        try {
            throw std::runtime_error("inner");
        } catch (...) {
            // throw_with_nested captures the exception being handled at that moment, so it has to
            // run inside the catch block for "outer" to carry "inner".
            std::throw_with_nested(std::runtime_error("outer"));
        }
    } catch (const std::exception& ex) {
        DatabaseManager::LogException(ex, true);
    }
    // The outermost exception comes first, with one entry for each level.
    EXPECT_EQ(EngineLog(), (std::vector<std::string>{"outer\n", "inner\n"}));
}

TEST_F(DatabaseManagerTest, SetAuthTokenMarksTheCheckRaisesTheEventAndNeverLogsTheToken) {
    auto* m = Make(BuildType::Develop, true);
    // Turned on before a token is set; with the logs silent, the searches for the token at the end
    // would prove nothing.
    host::DeveloperLog::SetFlagEnableDevLogs(true);
    std::vector<std::string> developerLines;
    host::DeveloperLog::OnLog() += [&](const std::string& v, engine::SceneObject*) { developerLines.push_back(v); };
    int done = 0;
    DatabaseManager::OnSetAuthTokenDone() += [&] { ++done; };
    EXPECT_FALSE(m->HasUserCheckedAuthentication());

    // An empty token still completes the check: the user is now known not to be authenticated. The
    // event is raised for it as for a real token, hence a count of 2 below.
    m->SetAuthToken("");
    EXPECT_TRUE(m->HasUserCheckedAuthentication());
    EXPECT_FALSE(m->IsUserAuthenticated());
    m->SetAuthToken("secret-bearer-token");
    EXPECT_TRUE(m->IsUserAuthenticated());
    EXPECT_EQ(m->AuthToken(), "secret-bearer-token");
    EXPECT_EQ(done, 2);
    for (const std::string& line : EngineLog()) EXPECT_EQ(line.find("secret-bearer-token"), std::string::npos);
    for (const std::string& line : developerLines) EXPECT_EQ(line.find("secret-bearer-token"), std::string::npos);
}

TEST_F(DatabaseManagerTest, ArIsEnabledOnlyWhenSupportedAndToggled) {
    auto* m = Make(BuildType::Develop, false);
    m->SetIsARSupported(true);
    // Support alone is not enough, because the toggle starts off.
    EXPECT_FALSE(m->IsAREnabled());
    m->SetIsARToggled(true);
    EXPECT_TRUE(m->IsAREnabled());
}

TEST_F(DatabaseManagerTest, ThePlatformServiceHandsTheHostsDataToTheRegisteredManager) {
    auto* m = Make(BuildType::Develop, false);
    // A later manager must not take over: both the static instance and the host's current data
    // manager stay with the first one.
    auto* second = engine::SceneObject::Create("Duplicate")->AddComponent<DatabaseManagerLegacy>();
    EXPECT_EQ(DatabaseManager::Instance(), m);
    EXPECT_EQ(host::ILegacyDataManager::Current(), static_cast<host::ILegacyDataManager*>(m));
    (void)second;

    auto* service = engine::SceneObject::Create("AppController")->AddComponent<host::PlatformServiceAndroid>();
    service->Setup();
    std::vector<std::string> order;
    DatabaseManager::OnBuildTypeSet() += [&](DatabaseManagerConfig&) { order.push_back("build type set"); };
    service->OnLoadDone += [&] { order.push_back("load done"); };
    // One message passes through the service to the manager. The trailing slashes are gone from
    // the stored URL, PRODUCTION has become a build type, and the build type event comes before
    // the load event, so load handlers can rely on the new settings.
    service->ReceiveClientAppData(R"({"baseUrl":"https://api.test/v4///","environment":"PRODUCTION"})");
    EXPECT_EQ(order, (std::vector<std::string>{"build type set", "load done"}));
    EXPECT_EQ(m->BaseURL(), "https://api.test/v4");
    EXPECT_EQ(m->GetDatabaseManagerConfig()->buildType, BuildType::Production);
}

TEST_F(DatabaseManagerTest, DefaultBaseUrlAndEditorEnvironmentFollowTheBuildType) {
    auto* m = Make(BuildType::Staging, false);
    // Taken by reference so that the edits reach the manager's own config and not a copy.
    auto& config = *m->GetDatabaseManagerConfig();
    config.BaseURL_Dev = "https://dev.test/v4";
    config.BaseURL_Staging = "https://staging.test/v4";
    config.BaseURL_Prod = "https://prod.test/v4";
    m->BaseUrlSetup();
    EXPECT_EQ(m->GetEditorBaseUrl(), "https://staging.test/v4");
    EXPECT_EQ(m->GetEditorEnviroment(), 1);

    // A number with no URL of its own in the config. After setup the base URL is still the staging
    // one, while the environment reads 2 where Staging gave 1.
    config.buildType = static_cast<BuildType>(7);
    m->BaseUrlSetup();
    EXPECT_EQ(m->BaseURL(), "https://staging.test/v4");
    EXPECT_EQ(m->GetEditorEnviroment(), 2);
}

TEST_F(DatabaseManagerTest, EditorLoginGettersReadTheConfigsLogin) {
    auto* m = Make(BuildType::Develop, false);
    EXPECT_TRUE(m->IsUserGuest());  // no login object at all
    auto& config = *m->GetDatabaseManagerConfig();
    // Creates the login object that the next lines write through; until then the pointer is empty,
    // which counts as a guest.
    config.ValidateLoginConfig();
    config._login->Username = "dev";
    config._login->CustomAuthToken = "override";
    EXPECT_FALSE(m->IsUserGuest());
    EXPECT_EQ(m->GetEditorUsername(), "dev");
    EXPECT_EQ(m->GetEditorOverrideAuthToken(), "override");
}
