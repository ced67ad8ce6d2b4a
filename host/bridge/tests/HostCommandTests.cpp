/*
 * Sends host commands through the engine's message delivery, by method name and text argument, and
 * checks what each one leaves behind. The results are read from the platform service's events, the
 * calls passed to the legacy bridge, the log lines, and the state kept by the app data, the
 * offline store and the dictionary. Tests subscribe their recorders before the first call, since
 * an event raised earlier would be missed. gtest builds a new fixture for each test, so
 * subscriptions made on its platform service and a token stored in its app data do not carry over.
 */
#include <memory>
#include <string>
#include <vector>

#include "engine/content/TextAsset.h"
#include "host/bridge/tests/BridgeTestSupport.h"
#include "host/localization/dictionary/LocDictionary.h"

namespace host::bridgetest {
namespace {

using Lines = std::vector<std::string>;

// Runs a table of commands against one bridge. Each row compares the whole list of events and of
// legacy calls, so an extra, missing or reordered entry fails as well as a wrong value.
TEST_F(BridgeTest, EachCommandRaisesItsHostEventPassesOnToTheLegacyBridgeAndLogsItsLine) {
    auto* legacy = engine::SceneObject::Create("SwiftEventManager")->AddComponent<LegacyRecorder>();
    // Registered by hand because the recorder is a plain component that does not register itself;
    // the bridge under test then finds it as the legacy bridge.
    ISwiftEventManager::SetInstance(legacy);
    Lines events;
    // These makers return a handler that writes "name:value" into the one shared list, which keeps
    // the order across different events. The name is captured as a pointer, which is fine for the
    // string literals passed here.
    auto text = [&events](const char* name) {
        return [&events, name](const std::string& v) { events.push_back(std::string(name) + ":" + v); };
    };
    auto flag = [&events](const char* name) {
        return
            [&events, name](bool v) { events.push_back(std::string(name) + ":" + (v ? "true" : "false")); };
    };
    auto plain = [&events](const char* name) { return [&events, name]() { events.push_back(name); }; };
    platform->OnReceiveClientAppData +=
        [&events](const ClientAppData& d) { events.push_back("appData:" + d.BaseUrl + "|" + d.Locale); };
    platform->OnReceiveUsername += text("user");
    platform->OnReceiveAuthToken += text("token");
    platform->OnReceiveLanguage += text("language");
    platform->OnReceiveBundleId += text("bundle");
    platform->OnReceiveAudioFocus += flag("audio");
    platform->OnReceivePlayerState += plain("playerState");
    platform->OnReceiveImpulsePurchase += flag("purchase");
    platform->OnReceivePlayerCoins += text("coins");
    platform->OnReceiveGoToHomepage += plain("homepage");
    platform->OnReceiveLoadingGameFinished += text("loadingFinished");
    platform->OnReceiveLoadingGameCompleteDismissed += plain("dismissed");
    platform->OnMobileClickBack += plain("back");

    // One row: the call, the events and legacy calls expected in order, and the first log line. An
    // empty legacy list means that the command must not be passed on.
    struct Case {
        const char* method;
        const char* argument;
        Lines events;
        Lines legacy;
        const char* log;
    };
    const char* appData =
        R"({"clientVersion":"1.2","baseUrl":"http://b//","environment":"staging","locale":"es-MX"})";
    // Flags become true for "true" in any case; "yes" and "1" give false, yet the legacy bridge
    // still gets the text as the host sent it. LoadingGameFinished maps its argument with case
    // respected: "PopupNext" gives "next" and "GameNext" gives "pinknext", while "popupnext" still
    // raises the event, with an empty text.
    const Case cases[] = {
        {"SendAppData", appData, {"appData:http://b|es-MX"}, {}, "NativeEventManager SendAppData - "},
        {"SetLogin",
         R"({"userName":"ann","authToken":"t1"})",
         {"user:ann", "token:t1"},
         {"SendUsername:ann", "SetAuthToken:t1"},
         "NativeEventManager SetLogin - [hidden]"},
        {"SendLanguage",
         "pt-BR",
         {"language:pt-BR"},
         {"SendLanguage:pt-BR"},
         "NativeEventManager SendLanguage - pt-BR"},
        {"SendBundleId",
         "com.z",
         {"bundle:com.z"},
         {"SendBundleId:com.z"},
         "NativeEventManager SendBundleId - com.z"},
        {"SetAudioFocus", "TRUE", {"audio:true"}, {}, "NativeEventManager SetAudioFocus - TRUE"},
        {"SetAudioFocus", "yes", {"audio:false"}, {}, "NativeEventManager SetAudioFocus - yes"},
        {"UpdatePlayerState",
         "",
         {"playerState"},
         {"UpdatePlayerState"},
         "NativeEventManager UpdatePlayerState "},
        {"UpdateImpulsePurchase",
         "True",
         {"purchase:true"},
         {"UpdateImpulsePurchase:True"},
         "NativeEventManager UpdateImpulsePurchase - True"},
        {"UpdateImpulsePurchase",
         "1",
         {"purchase:false"},
         {"UpdateImpulsePurchase:1"},
         "NativeEventManager UpdateImpulsePurchase - 1"},
        {"UpdatePlayerKeys",
         "25",
         {"coins:25"},
         {"UpdatePlayerCoins:25"},
         "NativeEventManager UpdatePlayerKeys - 25"},
        {"ShowMapsView", "", {"homepage"}, {"ShowMapsView"}, "NativeEventManager ShowMapsView "},
        {"LoadingGameFinished",
         "PopupNext",
         {"loadingFinished:next"},
         {},
         "NativeEventManager LoadingGameFinished - PopupNext"},
        {"LoadingGameFinished",
         "GameNext",
         {"loadingFinished:pinknext"},
         {},
         "NativeEventManager LoadingGameFinished - GameNext"},
        {"LoadingGameFinished",
         "popupnext",
         {"loadingFinished:"},
         {},
         "NativeEventManager LoadingGameFinished - popupnext"},
        {"LoadingGameCompleteDismissed",
         "",
         {"dismissed"},
         {},
         "NativeEventManager LoadingGameCompleteDismissed "},
        {"GoBack", "", {"back"}, {}, "NativeEventManager GoBack"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.method) + " " + c.argument);
        // The handlers stay subscribed for the whole loop, so the recorders are emptied before
        // each row to hold that row's results only.
        events.clear();
        legacy->calls.clear();
        logs.clear();
        EXPECT_TRUE(Host(c.method, c.argument));
        EXPECT_EQ(events, c.events);
        EXPECT_EQ(legacy->calls, c.legacy);
        // Stops the test here when nothing was logged, because front() on an empty vector is
        // undefined.
        ASSERT_FALSE(logs.empty());
        std::string expectedLog = c.log;
        // The table holds only the prefix for SendAppData; its full line ends with the JSON
        // argument.
        if (std::string(c.method) == "SendAppData") expectedLog += c.argument;
        EXPECT_EQ(logs.front(), expectedLog);
    }
    EXPECT_EQ(platform->GetBaseUrl(), "http://b");

    // Without a legacy bridge the host events still go out; a name that is no command is refused.
    engine::Destroy(legacy->GetSceneObject());
    // From here only the events are checked; the recorder must not be read after its object was
    // destroyed.
    events.clear();
    EXPECT_TRUE(Host("UpdatePlayerKeys", "3"));
    EXPECT_EQ(events, Lines{"coins:3"});
    // Tumbra is a state the machine has, so an unknown target cannot be the reason that nothing
    // was entered.
    EXPECT_FALSE(Host("navigateTo", R"({"command":"Tumbra"})"));
    EXPECT_TRUE(entered.empty());
}

// Follows one token through a good sign-in and several unreadable ones, then searches the
// collected log lines for it.
TEST_F(BridgeTest, SignInHandsTheTokenToTheAppDataManagerAndNoLogLineCarriesIt) {
    // Logs, warnings and errors are all switched on, so that the search for the token also covers
    // lines that are written only with these flags set.
    DeveloperLog::SetFlagEnableDevLogs(true);
    DeveloperLog::SetFlagEnableDevWarnings(true);
    DeveloperLog::SetFlagEnableDevErrors(true);
    // The app controller's part of the way: the user name, then the token, into the app data.
    Lines order;
    platform->OnReceiveUsername += [&](const std::string& v) {
        order.push_back("user");
        appData->SetUserName(v);
    };
    platform->OnReceiveAuthToken += [&](const std::string& v) {
        order.push_back("token");
        appData->SetAuthToken(v);
    };
    const std::string token = "tk-5ecret-91";

    EXPECT_TRUE(Host("SetLogin", R"({"userName":"ann","authToken":")" + token + R"("})"));
    EXPECT_EQ(order, (Lines{"user", "token"}));
    EXPECT_EQ(appData->UserName(), "ann");
    EXPECT_EQ(appData->GetAuthToken(), token);
    // The whole list is compared: a sign-in writes exactly one log line, with a fixed text in
    // place of its argument.
    EXPECT_EQ(logs, Lines{"NativeEventManager SetLogin - [hidden]"});

    // Unreadable sign-ins that carry it: one clear error each, no event, the stored token kept.
    const std::string unreadable[] = {
        R"({"userName":"bob","authToken":")" + token,                  // cut off inside the token
        R"({"userName":"bob","authToken":{"v":")" + token + R"("}})",  // the token in the wrong shape
        R"([")" + token + R"("])",
        "null",
        "",
    };
    for (const std::string& argument : unreadable) {
        SCOPED_TRACE(argument);
        order.clear();
        errors.clear();
        // True means that the method name is a command; it holds even when the argument cannot be
        // read.
        EXPECT_TRUE(Host("SetLogin", argument));
        EXPECT_TRUE(order.empty());
        ASSERT_EQ(errors.size(), 1u);
        // rfind with position 0 tests for a prefix, which leaves the reason inside the parentheses
        // free to differ between the arguments.
        EXPECT_EQ(errors[0].rfind("NativeEventManager SetLogin - unreadable sign-in (", 0), 0u) << errors[0];
    }
    EXPECT_EQ(appData->GetAuthToken(), token);
    EXPECT_EQ(appData->UserName(), "ann");
    for (const std::string& line : AllLogLines()) EXPECT_EQ(line.find(token), std::string::npos) << line;
    // From the sign-in on, a line that quotes the token (an echoing error page) has it hidden.
    engine::Debug::LogError("echo: Bearer " + token);
    EXPECT_EQ(engine.Log().Recent().back().second, "echo: Bearer [hidden]");
}

TEST_F(BridgeTest, SetInternetConnectionParsesIgnoringCaseAndLeavesTheFlagOnTextThatDoesNotParse) {
    std::vector<bool> reports;
    offline->OnInternetConnectivityChanged += [&](bool v) { reports.push_back(v); };

    Host("SetInternetConnection", "FALSE");
    EXPECT_FALSE(offline->HasInternetConnection());
    Host("SetInternetConnection", "offline");
    EXPECT_FALSE(offline->HasInternetConnection());
    // The error gives the length of the text and not the text itself: "offline" has 7 bytes.
    EXPECT_EQ(EngineLines(engine::LogType::Error), Lines{"Couldn't parse: a text of 7 bytes"});
    Host("SetInternetConnection", "TRUE");
    EXPECT_TRUE(offline->HasInternetConnection());
    // Three calls give two reports: the text that did not parse raises none.
    EXPECT_EQ(reports, (std::vector<bool>{false, true}));
}

TEST_F(BridgeTest, TheHostLanguageEsMxSelectsSpanish) {
    // Builds a one-entry translation table as JSON bytes. Both arguments are put in without
    // escaping, so they must not contain quotes or backslashes.
    auto table = [](const std::string& code, const std::string& a) {
        std::string json = R"({"name":")" + code +
                           R"(","modified_on":"2000-01-01T00:00:00Z","key_to_string":{"A":")" + a + R"("}})";
        return std::make_shared<engine::content::TextAsset>(code,
                                                            std::vector<uint8_t>(json.begin(), json.end()));
    };
    auto* dictionary = engine::SceneObject::Create("Localization")->AddComponent<LocDictionary>();
    // The tables and the connection flag are set before Setup, so the dictionary starts with them
    // in place.
    dictionary->SetBuiltInTranslations({table("en", "en A"), table("es", "es A")});
    dictionary->SetIsInternetConnected(false);  // no newer tables asked for
    dictionary->Setup();

    // No table is called "es-MX"; the region part has to be dropped for the "es" table to be
    // chosen.
    Host("SendLanguage", "es-MX");
    EXPECT_EQ(LocDictionary::CurrentLanguage(), "es");
    // The Spanish text, the English text and the "ph" argument all differ, so the result shows
    // which one was used.
    EXPECT_EQ(LocDictionary::GetTranslation("A", "ph"), "es A");
}

}  // namespace
}  // namespace host::bridgetest
