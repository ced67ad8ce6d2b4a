/*
 * Drives the crash report service through whole app runs against a loopback backend. Start
 * replaces the engine but keeps the data folder, which is how a report kept by one run is found by
 * the next. Within a run the endpoints are set before Setup, and MakeService connects the service
 * to the developer log; from Setup on, log lines are collected and reports go out. A report that
 * the backend takes leaves the database, and one that is not taken stays there. StepUntil runs the
 * engine until the sending is done.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "core/testing/FakeAppController.h"
#include "engine/core/Delegate.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineOptions.h"
#include "engine/core/SceneObject.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/crypto/Guid.h"
#include "host/analytics/AnalyticsContext.h"
#include "host/crash/CrashReportClient.h"
#include "host/crash/CrashReportDatabase.h"
#include "host/crash/CrashReportService.h"
#include "host/crash/NativeLog.h"
#include "host/crash/ZarvoLogger.h"
#include "host/log/DeveloperLog.h"
#include "host/platform/PlatformServiceAndroid.h"
#include "tools/TestBackend.h"

using namespace host;
using Environment = core::AppConstants::ZarvoAPIEnviroment;

namespace {

// Part of the endpoint's query, and searched for in log lines, where it must not turn up.
constexpr const char* kToken = "s3cr3t-submission-token";

// One app run after another on the same device folder, against one loopback backend that takes
// crash reports at POST /crash/submit.
class CrashReportTest : public ::testing::Test {
protected:
    CrashReportTest() {
        // A new random folder name for each test, so that no kept report passes from one test into
        // another, even when they run at the same time.
        dataRoot = std::filesystem::temp_directory_path() / ("crash-" + engine::crypto::Guid::NewGuid().ToString());
        backend.Json("POST", "/crash/submit", 200, R"({"result":"ok"})");
        Start();
    }
    ~CrashReportTest() override {
        // The engine goes first: it must have let go of the folder before that is deleted, and its
        // callbacks write into vectors that are destroyed after this body. Removal uses an error
        // code, since an exception leaving a destructor would end the program.
        engine.reset();
        std::error_code ec;
        std::filesystem::remove_all(dataRoot, ec);
    }

    // A fresh engine (an app start) on the same persistent folder, with the app controller,
    // a platform service in `environment` and the native log recorded.
    void Start(Environment environment = Environment::Develop) {
        // The old engine is gone before the new one is built, so the two do not overlap; when the
        // constructor calls this there is none yet and the line does nothing.
        engine.reset();
        engine::EngineOptions options = engine::test::QuietOptions();
        options.persistentDataPath = dataRoot;
        engine = std::make_unique<engine::Engine>(options);
        NativeLog::SetSink([this](const std::string&, const std::string& tag, const std::string& text) {
            nativeLines.push_back(tag + ": " + text);
        });
        engine::SceneObject::Create("ZarvoLogger")->AddComponent<ZarvoLogger>();
        DeveloperLog::OnLog() += [this](const std::string& v, engine::SceneObject*) { devLines.push_back(v); };
        DeveloperLog::OnWarning() += [this](const std::string& v, engine::SceneObject*) { devLines.push_back(v); };
        DeveloperLog::OnError() += [this](const std::string& v, engine::SceneObject*) { devLines.push_back(v); };
        platform = engine::SceneObject::Create("Platform")->AddComponent<PlatformServiceAndroid>();
        platform->Setup();
        // Indexed by the enum's value, so the names must follow the order of its members.
        const char* names[] = {"develop", "staging", "production"};
        platform->ReceiveClientAppData(std::string(R"({"environment":")") + names[static_cast<int>(environment)] + "\"}");
        app.platformService = platform;
        AnalyticsContext::SetAppController(&app);
    }

    // The service as the "Main" scene holds it: inactive until set up, with its client and store
    // on the same object, its collectors on the developer log's events.
    CrashReportService* MakeService() {
        engine::SceneObject* object = engine::SceneObject::Create("CrashReportService");
        object->SetActive(false);
        auto* service = object->AddComponent<CrashReportService>();
        service->SetCrashReportClient(object->AddComponent<CrashReportClient>());
        service->SetCrashReportDatabase(object->AddComponent<CrashReportDatabase>());
        // The connections are made before Setup, yet lines logged in between are not collected, as
        // the first log test shows.
        DeveloperLog::OnLog() += engine::Bind(service, &CrashReportService::AddObjectLog);
        DeveloperLog::OnWarning() += engine::Bind(service, &CrashReportService::AddObjectWarning);
        DeveloperLog::OnError() += engine::Bind(service, &CrashReportService::AddObjectError);
        return service;
    }

    // Appended, not a temporary + the token: that makes GCC 12 warn falsely (-Warray-bounds).
    std::string Endpoint() const { return backend.Url(std::string("/crash/submit?token=").append(kToken)); }

    // The bound only keeps a broken build from hanging; nothing asserts on time.
    template <class Pred>
    bool StepUntil(Pred done) {
        // The condition is asked before each step, so one already met costs no step. The
        // one-millisecond pause gives the transport time to answer and makes the limit at least 20
        // seconds.
        for (int i = 0; i < 20000 && !done(); ++i) {
            engine->Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }

    std::vector<nlohmann::json> Received() const {
        std::vector<nlohmann::json> out;
        for (const auto& r : backend.Requests("POST", "/crash/submit")) out.push_back(nlohmann::json::parse(r.body));
        return out;
    }

    std::filesystem::path dataRoot;
    tools::TestBackend backend;
    std::unique_ptr<engine::Engine> engine;
    core::FakeAppController app;
    PlatformServiceAndroid* platform = nullptr;
    std::vector<std::string> nativeLines;
    std::vector<std::string> devLines;
};

TEST_F(CrashReportTest, LogsAttributeHoldsTheFirstHundredDeveloperLogLinesOfAnyLevelInOrder) {
    CrashReportService* service = MakeService();
    DeveloperLog::Log("before set-up");
    service->Setup();
    ASSERT_FALSE(DeveloperLog::FlagEnableDevLogs());  // lines that the console hides still count
    std::vector<std::string> expected;
    for (int i = 1; i <= 150; ++i) {
        std::string text = "line " + std::to_string(i);
        switch (i % 3) {
            case 0:
                DeveloperLog::Log(text);
                if (i <= 100) expected.push_back("Log - " + text);
                break;
            case 1:
                DeveloperLog::LogWarning(text);
                if (i <= 100) expected.push_back("Warning - " + text);
                break;
            default:
                DeveloperLog::LogError(text);
                if (i <= 100) expected.push_back("Error - " + text);
        }
    }
    EXPECT_EQ(service->Logs(), expected);

    CrashReportData report;
    // A logs attribute the report already has is overwritten, while other attributes pass through.
    // The list is stored as JSON text inside a string, so it is parsed before it is compared.
    report.attributes = {{"logs", "stale"}, {"other", "kept"}};
    report = service->DoBeforeSend(report);
    EXPECT_EQ(nlohmann::json::parse(report.attributes["logs"]), nlohmann::json(expected));
    EXPECT_EQ(report.attributes["other"], "kept");
}

// A credential in a logged line never reaches a report: lines logged after the token became
// known are hidden as they are logged, and older ones as the report is made.
TEST_F(CrashReportTest, LogsAttributeNeverHoldsAKnownCredential) {
    CrashReportService* service = MakeService();
    service->Setup();
    DeveloperLog::LogError("before: Authorization: Bearer tok-51c0ffee");
    engine::CurrentLogger().AddSecret("tok-51c0ffee");
    DeveloperLog::LogError("after: tok-51c0ffee");
    CrashReportData report = service->DoBeforeSend(CrashReportData{});
    EXPECT_EQ(nlohmann::json::parse(report.attributes["logs"]),
              nlohmann::json({"Error - before: Authorization: Bearer [hidden]", "Error - after: [hidden]"}));
}

TEST_F(CrashReportTest, EndpointFollowsTheHostsEnvironment) {
    const std::pair<Environment, const char*> cases[] = {
        {Environment::Develop, "https://develop.example/submit"},
        {Environment::Staging, "https://staging.example/submit"},
        {Environment::Production, "https://production.example/submit"},
    };
    for (const auto& [environment, expected] : cases) {
        Start(environment);
        // The order here is staging, production, develop, which differs from the enum's, so a
        // mix-up would send reports to the wrong place.
        CrashReportService::SetEndpoints({"https://staging.example/submit", "https://production.example/submit",
                                          "https://develop.example/submit"});
        CrashReportService* service = MakeService();
        service->Setup();
        EXPECT_EQ(service->GetServerAddress(), expected);
        EXPECT_EQ(service->GetCrashReportClient()->Configuration().serverUrl, expected);
    }
    // The engine is still the one of the loop's last pass, with its endpoints set. Without a
    // platform service there is no environment to ask for, and the develop address is used.
    app.platformService = nullptr;
    CrashReportService* service = MakeService();
    service->Setup();
    EXPECT_EQ(service->GetServerAddress(), "https://develop.example/submit");
}

TEST_F(CrashReportTest, AReportReachesTheEndpointWithItsAttributesAttachmentsAndLogs) {
    CrashReportService::SetEndpoints({"", "", Endpoint()});
    CrashReportService* service = MakeService();
    service->SendReport(std::runtime_error("before set-up"));  // reports are off until Setup
    service->Setup();
    DeveloperLog::Log("a line for the report");
    service->TestReport();
    // Both halves are needed: nothing is in flight before the first request goes out either, so
    // the sending count alone could be met at once.
    ASSERT_TRUE(StepUntil([&] { return service->GetCrashReportClient()->SendingCount() == 0 && backend.RequestCount() > 0; }));

    std::vector<nlohmann::json> received = Received();
    ASSERT_EQ(received.size(), 1u);
    const nlohmann::json& report = received[0];
    EXPECT_EQ(report["message"].get<std::string>().rfind("Test Exception - ", 0), 0u);
    EXPECT_EQ(report["classifier"], "runtime_error");
    EXPECT_EQ(report["attributes"]["key"], "value");
    EXPECT_EQ(report["attributes"]["band"], "saves the day");
    EXPECT_EQ(nlohmann::json::parse(report["attributes"]["logs"].get<std::string>()),
              nlohmann::json::array({"Log - a line for the report"}));
    EXPECT_EQ(report["attachments"], nlohmann::json::array({"file_path_1", "file_path_2"}));
    EXPECT_EQ(backend.Requests()[0].queryParams.at("token"), kToken);
    EXPECT_EQ(backend.Requests()[0].Header("Content-Type"), "application/json");
    EXPECT_EQ(service->GetCrashReportDatabase()->Count(), 0u);  // taken, so no longer kept
}

TEST_F(CrashReportTest, WithoutAnEndpointReportsStayOnTheDeviceAndGoOutAtTheNextStart) {
    CrashReportService* service = MakeService();
    service->Setup();
    DeveloperLog::LogWarning("first run");
    service->SendReport(std::runtime_error("from the first run"), {{"run", "1"}});
    // A few steps in which a report could have gone out; with no endpoint it stays in the
    // database.
    engine->Step(3);
    EXPECT_EQ(backend.RequestCount(), 0u);
    EXPECT_EQ(service->GetCrashReportDatabase()->Count(), 1u);

    // Same folder, new engine: the report survives only through what the first run wrote to the
    // database. Setup then sends it without any new SendReport call.
    Start();
    CrashReportService::SetEndpoints({"", "", Endpoint()});
    service = MakeService();
    DeveloperLog::Log("second run");
    service->Setup();
    ASSERT_TRUE(StepUntil([&] { return backend.RequestCount() == 1 && service->GetCrashReportClient()->SendingCount() == 0; }));
    std::vector<nlohmann::json> received = Received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0]["message"], "from the first run");
    EXPECT_EQ(received[0]["attributes"]["run"], "1");
    // The report carries the lines of the run it was made in.
    EXPECT_EQ(received[0]["attributes"]["logs"], R"(["Warning - first run"])");
    EXPECT_EQ(service->GetCrashReportDatabase()->Count(), 0u);
}

TEST_F(CrashReportTest, AnErrorThatEscapesACallbackIsLoggedAsAnExceptionAndReported) {
    CrashReportService::SetEndpoints({"", "", Endpoint()});
    CrashReportService* service = MakeService();
    service->Setup();
    engine::Delegate<void()> debugButton;
    debugButton += engine::Bind(service, &CrashReportService::TestNullRef);
    // What TestNullRef throws does not reach this test but comes out as a logged exception, which
    // the service reports under its own classifier instead of the thrown type's name.
    debugButton();
    ASSERT_TRUE(StepUntil([&] { return backend.RequestCount() == 1; }));
    nlohmann::json report = Received().at(0);
    EXPECT_EQ(report["classifier"], "UnhandledException");
    EXPECT_NE(report["message"].get<std::string>().find("Object reference not set"), std::string::npos);
    EXPECT_TRUE(report["attributes"].contains("logs"));
    // The same exception must also be in the native log, under the Exception tag.
    bool mirrored = false;
    for (const std::string& line : nativeLines) mirrored |= line.rfind("Exception: ", 0) == 0;
    EXPECT_TRUE(mirrored);
}

TEST_F(CrashReportTest, AReportThatIsNotTakenIsKeptAndNoLogLineNamesTheEndpoint) {
    // All developer output is switched on so that no line escapes the search below by being
    // hidden.
    DeveloperLog::SetFlagEnableDevLogs(true);
    DeveloperLog::SetFlagEnableDevWarnings(true);
    DeveloperLog::SetFlagEnableDevErrors(true);
    CrashReportService::SetEndpoints({"", "", Endpoint()});
    // The backend answers but refuses: status 500 counts as not taken, so the report stays.
    backend.SetFault("POST", "/crash/submit", tools::Fault::Status(500));
    CrashReportService* service = MakeService();
    service->Setup();
    service->TestReport();
    ASSERT_TRUE(StepUntil([&] { return backend.RequestCount() == 1 && service->GetCrashReportClient()->SendingCount() == 0; }));
    EXPECT_EQ(service->GetCrashReportDatabase()->Count(), 1u);

    // A broken endpoint too: the transport's failure text must not carry the address either.
    CrashReportService::SetEndpoints({"", "", std::string("http://127.0.0.1:1/crash/submit?token=") + kToken});
    // Setup again sends the kept report, this time to the broken address. The count of 1
    // afterwards means that it was neither lost nor stored twice.
    service->Setup();
    ASSERT_TRUE(StepUntil([&] { return service->GetCrashReportClient()->SendingCount() == 0; }));
    EXPECT_EQ(service->GetCrashReportDatabase()->Count(), 1u);

    // Gathers three places where a line can end up: the native log, the engine's recent messages
    // and the developer log. The warning is looked for as well, because without it the search
    // would pass just by nothing having been logged.
    std::vector<std::string> lines = nativeLines;
    for (const auto& [type, message] : engine->Log().Recent()) lines.push_back(message);
    lines.insert(lines.end(), devLines.begin(), devLines.end());
    bool warned = false;
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find(kToken), std::string::npos) << line;
        EXPECT_EQ(line.find("/crash/submit"), std::string::npos) << line;
        warned |= line.find("Crash report not sent") != std::string::npos;
    }
    EXPECT_TRUE(warned);
}

}  // namespace
