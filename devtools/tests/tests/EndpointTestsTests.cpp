/*
 * Presses the buttons of the endpoint test panel against a loopback backend and compares the
 * developer-log lines and the received requests with what each button promises. A tap logs the
 * button's name at once, while the answer arrives over later frames, so the tests step until a
 * line with the right beginning appears. Faults set on a route produce error and time-out answers,
 * and clearing the captured lines separates one phase from the next. The last two tests run
 * without the backend fixture and cover start-up and the local settings file.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "backend/tests/WebTestSupport.h"
#include "backend/web/BackendServices.h"
#include "backend/web/WebServiceHttpClientGet.h"
#include "devtools/tests/EndpointTests.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineOptions.h"
#include "engine/core/HostChannel.h"
#include "engine/services/FileUtil.h"
#include "engine/ui/InputField.h"
#include "host/log/DeveloperLog.h"
#include "tools/BackendRoutes.h"

// Named, not anonymous: the test sources share a translation unit in unity builds.
namespace endpoint_tests_tests {

using devtools::EndpointTests;

// Gives each test a started panel and a backend with its standing routes. The routes are added
// before the scene exists, so a tap can be answered from the first frame on.
class EndpointTestsScene : public backend::test::WebTest {
protected:
    EndpointTestsScene() {
        tools::AddBackendRoutes(backend);
        scene = EndpointTests::Create();
        e.Step();  // started
    }
    // The time-out setting is static and would outlast the test, so the 0.2 s used below is taken
    // back here for the tests that follow.
    ~EndpointTestsScene() override { backend::BackendServices::SetRequestTimeoutSetting(std::nullopt); }

    // Presses a button by its object path, as a script's `tap` does.
    void Tap(const std::string& caption) {
        // A failed ASSERT leaves only this helper, not the calling test, which goes on to its next
        // check.
        ASSERT_TRUE(e.Host().Tap(std::string("EndpointTests/Panel/") + caption)) << caption;
    }
    // Steps until a developer-log line begins with `prefix`; returns the first such line.
    std::string WaitForLine(const std::string& prefix, char level = 0) {
        // EXPECT rather than ASSERT, because an ASSERT cannot be used in a function that returns a
        // value. After a failed wait the result is an empty string.
        EXPECT_TRUE(StepUntil([&] { return !Lines(prefix, level).empty(); })) << prefix;
        std::vector<std::string> found = Lines(prefix, level);
        return found.empty() ? std::string() : found.front();
    }
    bool AnythingLogged(const std::string& needle) { return AnyLineContains(needle); }

    EndpointTests* scene = nullptr;
};

TEST_F(EndpointTestsScene, LoginThenAchievementsSendsTheAnswersTokenWithoutLoggingIt) {
    scene->InputUsername.Get()->SetText("fixture-user");
    scene->InputPassword.Get()->SetText("fixture-secret-password");
    Tap("Login");
    std::string login = WaitForLine("Login Success - ", 'L');
    EXPECT_EQ(scene->_authToken, "loopback-token");
    // The answer without its token, as the app's writer writes it.
    auto written = nlohmann::ordered_json::parse(login.substr(std::string("Login Success - ").size()));
    // The token's key is absent altogether rather than masked, which is why the line must not hold
    // "[hidden]" either.
    EXPECT_FALSE(written.contains("token"));
    EXPECT_EQ(written["user"]["username"], "loopback_player");
    EXPECT_EQ(login.find("[hidden]"), std::string::npos);

    Tap("Achievements");
    WaitForLine("Achievements Success - ", 'L');
    auto posts = backend.Requests("POST", "/login");
    ASSERT_EQ(posts.size(), 1u);
    auto sent = nlohmann::json::parse(posts[0].body);
    // The request carries the name typed into the field, while the logged answer names the
    // backend's own account. The two differ, so neither can be mistaken for the other.
    EXPECT_EQ(sent["username"], "fixture-user");
    // No token exists yet at login, so the header must be missing here and present on the
    // achievements request.
    EXPECT_FALSE(posts[0].HasHeader("Authorization"));
    auto achievements = backend.Requests("PATCH", "/games/5f3566f7-d7d2-4714-9402-a5afccb4790e/decorations");
    ASSERT_EQ(achievements.size(), 1u);
    EXPECT_EQ(achievements[0].Header("Authorization"), "Bearer loopback-token");

    // The success line also begins with "Login", so the first match shows that the bare button
    // name was logged before it.
    EXPECT_EQ(Lines("Login", 'L').front(), "Login");
    EXPECT_EQ(Lines("Achievements", 'L').front(), "Achievements");
    EXPECT_FALSE(AnythingLogged("loopback-token"));
    EXPECT_FALSE(AnythingLogged("fixture-secret-password"));
}

TEST_F(EndpointTestsScene, ALoginErrorIsLoggedAndKeepsNoToken) {
    backend.SetFault("POST", "/login", tools::Fault::Status(401));
    Tap("Login");
    WaitForLine("Login Error - ", 'E');
    // The token is empty from the start, so this shows that the failed login stored nothing in it.
    EXPECT_TRUE(scene->_authToken.empty());
}

// One button's route and the beginnings of its log lines. Success and failure are separate fields
// because their wording does not always share the button's name.
struct EndpointCase {
    const char* button;
    const char* method;
    const char* path;
    const char* success;  // the success line's beginning
    const char* failure;  // the failure lines' first word ("Achievements" for "Achievements Error: ")
};

// The TransactionCollectible button reports failures as "CollectibleTransaction", and
// RequestCodeRedemption logs its results with "Do" in front. Two rows share the impulse-purchase
// path and differ only in method, so faults and request counts need both.
const EndpointCase kEndpoints[] = {
    {"TransactionCollectible", "POST", "/collectible-transactions", "TransactionCollectible Success ",
     "CollectibleTransaction"},
    {"SpendableTransaction", "POST", "/spendable-transactions", "SpendableTransaction Success - ",
     "SpendableTransaction"},
    {"Achievements", "PATCH", "/games/5f3566f7-d7d2-4714-9402-a5afccb4790e/decorations", "Achievements Success - ",
     "Achievements"},
    {"ImpulsePurchaseData", "POST", "/games/5f3566f7-d7d2-4714-9402-a5afccb4790e/impulse-purchase",
     "ImpulsePurchaseData Success - ", "ImpulsePurchaseData"},
    {"ImpulsePurchaseSpendables", "GET", "/games/5f3566f7-d7d2-4714-9402-a5afccb4790e/impulse-purchase",
     "ImpulsePurchaseSpendables Success - ", "ImpulsePurchaseSpendables"},
    {"ImpulsePurchaseSpendablesData", "POST",
     "/games/5f3566f7-d7d2-4714-9402-a5afccb4790e/impulse-purchase-spendables",
     "ImpulsePurchaseSpendablesData Success - ", "ImpulsePurchaseSpendablesData"},
    {"RequestCodeRedemption", "POST", "/users/coupon-redemption", "DoRequestCodeRedemption Success - ",
     "DoRequestCodeRedemption"},
};

TEST_F(EndpointTestsScene, EachEndpointButtonLogsItsSuccessErrorAndTimeout) {
    // Keeps the hanging phase short: four sends at 0.2 s make about 0.8 s a row, plus any pause
    // between tries.
    backend::BackendServices::SetRequestTimeoutSetting(0.2f);
    for (const EndpointCase& c : kEndpoints) {
        SCOPED_TRACE(c.button);
        // Success: the button's name, one request, the answer's JSON.
        lines.clear();
        // The previous row ended with a hanging route and a full request record; both are reset so
        // that this row's success can count exactly one request.
        backend.ClearFaults();
        backend.Clear();
        Tap(c.button);
        // No frame has run since the tap, so the button's name must be logged within the press
        // itself.
        EXPECT_EQ(Lines(c.button, 'L').front(), c.button);
        std::string success = WaitForLine(c.success, 'L');
        // Everything after the fixed beginning has to parse as JSON, so extra words added to the
        // success line would fail here.
        EXPECT_TRUE(nlohmann::json::accept(success.substr(std::string(c.success).size()))) << success;
        EXPECT_EQ(backend.Requests(c.method, c.path).size(), 1u);

        // Error: an error answer.
        lines.clear();
        backend.SetFault(c.method, c.path, tools::Fault::Status(500));
        Tap(c.button);
        WaitForLine(std::string(c.failure) + " Error: ", 'E');
        // The error phase must not log a success as well; the lines were cleared after the success
        // phase, so an old one cannot appear here.
        EXPECT_TRUE(Lines(c.success).empty());

        // Time-out: after the request's own retries, one line.
        lines.clear();
        backend.SetFault(c.method, c.path, tools::Fault::Hang());
        // The earlier phases left requests for the same route in the record, so only the growth
        // from here on is counted.
        size_t before = backend.Requests(c.method, c.path).size();
        Tap(c.button);
        WaitForLine(std::string(c.failure) + " Timeout: ", 'E');
        // The retries stay silent: four sends that time out give one line, not four.
        EXPECT_EQ(Lines(std::string(c.failure) + " Timeout: ").size(), 1u);
        EXPECT_EQ(backend.Requests(c.method, c.path).size() - before, 4u);  // the first send and 3 retries
    }
}

TEST_F(EndpointTestsScene, DropHandlersWriteTheirLinesAtErrorLevel) {
    // The handlers are called directly with a client that only carries an error text, so no
    // request is sent and the outcome does not depend on timing.
    backend::WebServiceHttpClientGet failed;
    failed.SetError("connection dropped");
    using Handler = void (EndpointTests::*)(backend::IWebService*);
    // The beginnings follow the same wording as the error and time-out lines, including the "Do"
    // of the redemption handler, and the client's error text follows the colon.
    const std::pair<Handler, const char*> drops[] = {
        {&EndpointTests::DoCollectibleTransactionDrop, "CollectibleTransaction Drop: connection dropped"},
        {&EndpointTests::DoSpendableTransactionDrop, "SpendableTransaction Drop: connection dropped"},
        {&EndpointTests::DoAchievementsDrop, "Achievements Drop: connection dropped"},
        {&EndpointTests::DoImpulsePurchaseDataDrop, "ImpulsePurchaseData Drop: connection dropped"},
        {&EndpointTests::DoImpulsePurchaseSpendablesDrop, "ImpulsePurchaseSpendables Drop: connection dropped"},
        {&EndpointTests::DoImpulsePurchaseSpendablesDataDrop,
         "ImpulsePurchaseSpendablesData Drop: connection dropped"},
        {&EndpointTests::DoRequestCodeRedemptionDrop, "DoRequestCodeRedemption Drop: connection dropped"},
    };
    for (const auto& [handler, line] : drops) {
        lines.clear();
        (scene->*handler)(&failed);
        // ASSERT, because the two checks below read the first line and must not run on an empty
        // list.
        ASSERT_EQ(lines.size(), 1u) << line;
        EXPECT_EQ(lines[0].level, 'E');
        EXPECT_EQ(lines[0].text, line);
    }
}

TEST_F(EndpointTestsScene, TheTransactionButtonsSendTheirFixedRecords) {
    Tap("TransactionCollectible");
    WaitForLine("TransactionCollectible Success ", 'L');
    Tap("SpendableTransaction");
    WaitForLine("SpendableTransaction Success - ", 'L');

    // at(0) throws when the request never arrived, so the test fails there rather than reading
    // past an empty list.
    auto collectible = nlohmann::json::parse(backend.Requests("POST", "/collectible-transactions").at(0).body);
    EXPECT_EQ(collectible["game_id"], "5f3566f7-d7d2-4714-9402-a5afccb4790e");
    // A braced pair whose first part is a string becomes an object member, so this compares with
    // an object holding one id and the amount 1.
    EXPECT_EQ(collectible["collectibles_received"], nlohmann::json({{"e249fc6c-d1c4-4c76-bc7c-b9a56d1021bd", 1}}));
    EXPECT_EQ(collectible["spendables_spent"], nlohmann::json({{"fda20a7e-4811-4ae5-8cc0-e8bf126c1989", 1}}));
    // The counts here are the strings "0", unlike the numeric amounts above, and the JSON
    // comparison tells the two apart.
    EXPECT_EQ(collectible["accomplishments"],
              nlohmann::json::parse(R"({"adf9002a-21d7-453c-a2a8-df46cb812cc7":{"spawned":"0","killed":"0"}})"));

    auto spendable = nlohmann::json::parse(backend.Requests("POST", "/spendable-transactions").at(0).body);
    EXPECT_EQ(spendable["collection_type"], "debug");
    EXPECT_EQ(spendable["game_id"], "5f3566f7-d7d2-4714-9402-a5afccb4790e");
    EXPECT_EQ(spendable["spendables_received"], nlohmann::json({{"fda20a7e-4811-4ae5-8cc0-e8bf126c1989", 1}}));
    // Before a login the token is empty ("Bearer " arrives with its blank trimmed).
    EXPECT_EQ(backend.Requests("POST", "/spendable-transactions").at(0).Header("Authorization"), "Bearer");
}

TEST_F(EndpointTestsScene, TheProbesDifferOnlyInTheColonAfterError) {
    backend.Json("GET", "/probe", 200, R"({"up":true})");
    // Both probes get the same plain loopback address, so any difference between their lines comes
    // from the panel's wording and not from the connection.
    scene->_connectivityHttpUrl = backend.Url("/probe");
    scene->_connectivityHttpsUrl = backend.Url("/probe");
    Tap("ConnectivityHTTP");
    std::string success = WaitForLine("Request Success -  URL: ", 'L');
    EXPECT_EQ(success, "Request Success -  URL: " + backend.Url("/probe") +
                           " \n StatusCode: OK \n ResponseText: {\"up\":true}");

    backend.SetFault("GET", "/probe", tools::Fault::Status(503));
    // The blank or colon straight after "Error" is the whole difference. Comparing up to and
    // including it is enough, since "Error: " does not begin with "Error ".
    const std::pair<const char*, const char*> probes[] = {{"ConnectivityHTTP", " \n Error "},
                                                          {"ConnectivityHTTPS", " \n Error: "}};
    for (const auto& [button, errorPart] : probes) {
        lines.clear();
        Tap(button);
        std::string failure = WaitForLine("Request Error -  URL: ", 'E');
        std::string head = "Request Error -  URL: " + backend.Url("/probe") + errorPart;
        EXPECT_EQ(failure.substr(0, head.size()), head) << button;
        // Searched for rather than compared at a fixed place, because the error text before it is
        // not pinned down.
        EXPECT_NE(failure.find(" \n StatusCode: ServiceUnavailable \n ResponseText: "), std::string::npos) << button;
    }
}

TEST_F(EndpointTestsScene, ACaseWithoutItsAddressLogsAnErrorAndSendsNothing) {
    // Removes the address the panel would otherwise fall back on; the probe addresses are not set
    // in this test either.
    platform->baseUrl.clear();
    for (const char* button : {"Login", "Achievements", "RequestCodeRedemption", "ConnectivityHTTP",
                               "ConnectivityHTTPS"}) {
        lines.clear();
        Tap(button);
        // An empty beginning matches every line, so this counts all error lines, whatever their
        // text, and expects one for each press.
        EXPECT_EQ(Lines("", 'E').size(), 1u) << button;
    }
    // Gives a request that was queued by mistake ten frames to reach the backend before the count
    // is read.
    for (int i = 0; i < 10; ++i) e.Step();
    EXPECT_EQ(backend.RequestCount(), 0u);

    // An environment without its address leaves the field as it was.
    scene->InputBaseUrl.Get()->SetText("kept");
    lines.clear();
    Tap("Staging");
    EXPECT_EQ(Lines("", 'E').size(), 1u);
    EXPECT_EQ(scene->InputBaseUrl.Get()->GetText(), "kept");
    // With an address set, the same kind of button replaces the text that the failed press had
    // kept.
    scene->_prodBaseUrl = "https://prod.invalid/api";
    Tap("Prod");
    EXPECT_EQ(scene->InputBaseUrl.Get()->GetText(), "https://prod.invalid/api");
}

TEST(EndpointTestsStart, TurnsTheDeveloperLogOnAndFillsTheFieldsFromTheSettings) {
    engine::Engine e(engine::test::QuietOptions());
    EndpointTests* scene = EndpointTests::Create();
    // Set between Create and the first frame, because the fields are filled when the scene starts
    // and would miss values given later.
    scene->_devBaseUrl = "https://dev.invalid/api";
    scene->testUsername = "someone";
    scene->testPassword = "secret-words";
    // Still off after Create, so the change seen after the step comes from the scene's start.
    EXPECT_FALSE(host::DeveloperLog::FlagEnableDevLogs());
    e.Step();
    EXPECT_TRUE(host::DeveloperLog::FlagEnableDevLogs());
    EXPECT_EQ(scene->InputBaseUrl.Get()->GetText(), "https://dev.invalid/api");
    EXPECT_EQ(scene->InputUsername.Get()->GetText(), "someone");
    EXPECT_EQ(scene->InputPassword.Get()->GetText(), "secret-words");
}

TEST(EndpointTestsStart, ReadsItsSettingsOnlyFromTheLocalFile) {
    std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("gamelayer-endpoint-settings-" + std::to_string(getpid()));
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "streaming");
    std::filesystem::create_directories(root / "data");
    engine::EngineOptions options = engine::test::QuietOptions();
    // The engine is given only the streaming folder, and the settings file is found in the data
    // folder beside it, so the two must stay siblings.
    options.streamingAssetsPath = root / "streaming";
    engine::Engine e(options);
    const std::filesystem::path file = root / "data" / EndpointTests::LocalSettingsFile;
    struct Case {
        const char* name;
        const char* text;  // null: no file
        const char* devBaseUrl;
        const char* password;
    };
    // The malformed text lacks only its closing brace, so both values could be read before the
    // break. Nothing is taken from it: a file counts as a whole or not at all.
    const Case cases[] = {
        {"no file", nullptr, "", ""},
        {"settings", R"({"devBaseUrl":"https://dev.invalid","password":"pw-in-file","code":"PROMO1"})",
         "https://dev.invalid", "pw-in-file"},
        {"malformed", R"({"devBaseUrl":"https://dev.invalid","password":"pw-in-file")", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the file of the previous row, without which a row with no text would read old
        // settings.
        std::filesystem::remove(file);
        if (c.text) engine::File::WriteAllText(file, c.text);
        e.Log().ClearRecent();
        // A new scene for each row keeps values loaded earlier from passing as this row's result.
        // Loading is called directly, so no frame is needed.
        EndpointTests* scene = EndpointTests::Create();
        scene->LoadLocalSettings();
        EXPECT_EQ(scene->_devBaseUrl, c.devBaseUrl);
        EXPECT_EQ(scene->testPassword, c.password);
        // Holds for the malformed row too, where a parse message that quoted its input would put
        // the password in the log.
        for (const auto& [type, text] : e.Log().Recent()) EXPECT_EQ(text.find("pw-in-file"), std::string::npos);
    }
    std::filesystem::remove_all(root);
}

}  // namespace endpoint_tests_tests
