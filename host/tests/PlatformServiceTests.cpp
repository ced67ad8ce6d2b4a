/*
 * Exercises the platform service in its base, Android, iOS and editor variants, in both
 * directions: text from the host becomes stored values and events, and payloads become JSON
 * messages. Incoming calls raise their events directly, so those tests step no frames, while
 * location, the back key and touch gestures depend on engine steps. Device messages are read from
 * the fixture's sent list; in the editor they go to the log, and the editor itself answers some of
 * them. Input, audio and device permissions are reached through static calls, so the services of a
 * test share them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/testing/FakeAppController.h"
#include "core/testing/FakeAppDataManager.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputInjector.h"
#include "engine/input/Screen.h"
#include "engine/json/JsonField.h"
#include "engine/services/Prefs.h"
#include "host/analytics/EventPayload.h"
#include "host/messages/PayloadMessageEngineLoad.h"
#include "host/messages/PayloadMessageRecord.h"
#include "host/messages/PayloadMessageUI.h"
#include "host/platform/AndroidJavaClass.h"
#include "host/platform/Device.h"
#include "host/platform/HostRenderCallback.h"
#include "host/platform/ILegacyDataManager.h"
#include "host/platform/PlatformServiceAndroid.h"
#include "host/platform/PlatformServiceEditor.h"
#include "host/platform/PlatformServiceIOS.h"
#include "host/platform/PlatformServiceMessages.h"
#include "host/platform/PlatformVariant.h"
#include "host/tests/HostTestSupport.h"

using namespace host;
using Environment = core::AppConstants::ZarvoAPIEnviroment;
using Permission = core::AppConstants::Permission;

namespace {

// An analytics event with one property. The text from eventName becomes the message's eventName,
// and gameId goes under properties, as in
// {"eventName":"spawnedGame","properties":{"gameId":"g1"}}.
struct SpawnedGamePayload : EventPayload {
    std::optional<std::string> gameId;
    std::optional<std::string> eventName() const override { return "spawnedGame"; }
    static constexpr auto JsonFields() {
        return engine::json::Fields<EventPayload>(engine::json::Field("gameId", &SpawnedGamePayload::gameId));
    }
};

// Records what the platform service hands the legacy data manager.
struct LegacyReceiver : engine::Component, ILegacyDataManager {
    // Base URL and build type in order of arrival. The size at a given moment tells whether the
    // manager was called before an event.
    std::vector<std::pair<std::string, int>> received;
    void SetAppDataFromClient(const std::string& baseUrl, int buildType) override {
        received.emplace_back(baseUrl, buildType);
    }
};

// Stands in for the bridge object the editor answers through.
struct BridgeRecorder : engine::Component {
    std::vector<std::string> calls;
    // Notes the message name and drops its argument. The name is copied into a string because a
    // string_view does not own its text.
    bool HandleMessage(std::string_view message, std::string_view) override {
        calls.emplace_back(message);
        return true;
    }
};

// The services a test makes go onto one object, so several variants can be alive together and
// receive the same input.
class PlatformServiceTest : public ::testing::Test, protected hosttest::HostFixture {
protected:
    // Setup has already run when the caller gets the service. A test that must supply something
    // before Setup, such as the app controller for the editor, adds the component itself.
    template <class T>
    T* Make() {
        T* service = object->AddComponent<T>();
        service->Setup();
        return service;
    }
    // This initializer runs after the HostFixture base has been constructed, so the fixture's
    // engine is in place by then.
    engine::SceneObject* object = engine::SceneObject::Create("AppController");
};

}  // namespace

TEST_F(PlatformServiceTest, SendAppDataReadsValidAndPartialDataAndIgnoresUnreadableArguments) {
    struct Case {
        const char* argument;
        bool readable;
        ClientAppData expected;
    };
    // Expected values stand in the order version, base URL, environment, locale. Keys match
    // without regard to case, unknown keys are ignored, trailing slashes are dropped from the base
    // URL ("v4//" becomes "v4"), and absent keys give empty strings. One value of the wrong type,
    // or a top level that is not an object, makes the whole argument unreadable.
    const Case cases[] = {
        {R"({"clientVersion":"4.3.1","baseUrl":"https://api.test/v4//","environment":"staging","locale":"de-DE"})", true,
         {"4.3.1", "https://api.test/v4", "staging", "de-DE"}},
        {R"({"BASEURL":"https://api.test/","unknown":1})", true, {"", "https://api.test", "", ""}},
        {"{}", true, {}},
        {"not json", false, {}},
        {R"(["clientVersion"])", false, {}},
        {"42", false, {}},
        {"null", false, {}},
        {R"({"clientVersion":{"major":4}})", false, {}},
        {R"({"baseUrl":["https://api.test"]})", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.argument);
        // A new service per case, since a service keeps data it has read and would still have a
        // value after a later unreadable argument.
        auto* service = Make<PlatformServiceAndroid>();
        int received = 0, loadDone = 0;
        service->OnReceiveClientAppData += [&](const ClientAppData&) { ++received; };
        service->OnLoadDone += [&] { ++loadDone; };
        warnings.clear();
        service->ReceiveClientAppData(c.argument);
        // An empty object counts as readable and raises both events. An unreadable argument raises
        // neither, so whoever waits for OnLoadDone goes on waiting.
        EXPECT_EQ(received, c.readable ? 1 : 0);
        EXPECT_EQ(loadDone, c.readable ? 1 : 0);
        // An ASSERT, because the lines below dereference the optional.
        ASSERT_EQ(service->GetClientAppData().has_value(), c.readable);
        if (c.readable) {
            EXPECT_EQ(service->GetVersion(), c.expected.ClientVersion);
            EXPECT_EQ(service->GetBaseUrl(), c.expected.BaseUrl);
            EXPECT_EQ(service->GetClientAppData()->Environment, c.expected.Environment);
            EXPECT_EQ(service->GetClientAppData()->Locale, c.expected.Locale);
        } else {
            ASSERT_EQ(warnings.size(), 1u);
            EXPECT_NE(warnings[0].find("unreadable app data"), std::string::npos);
        }
    }
}

// The second argument fails as a whole: it neither clears the stored data nor replaces part of it.
TEST_F(PlatformServiceTest, AnUnreadableSendAppDataKeepsTheEarlierData) {
    auto* service = Make<PlatformServiceAndroid>();
    service->ReceiveClientAppData(R"({"clientVersion":"1","baseUrl":"https://a"})");
    service->ReceiveClientAppData("[1]");
    EXPECT_EQ(service->GetVersion(), "1");
    EXPECT_EQ(service->GetBaseUrl(), "https://a");
}

TEST_F(PlatformServiceTest, EnvironmentSelectionDefaultsToProductionAndSaysSoOncePerSendAppData) {
    struct Case {
        const char* json;
        Environment expected;
        bool logged;
    };
    // Names match in full and without regard to case: "Develop" and "PRODUCTION" are accepted,
    // "Dev" and "1" are not. What does not match, the empty and the missing name included, falls
    // back to Production, and the fallback is logged.
    const Case cases[] = {
        {R"({"environment":"Develop"})", Environment::Develop, false},
        {R"({"environment":"staging"})", Environment::Staging, false},
        {R"({"environment":"PRODUCTION"})", Environment::Production, false},
        {R"({"environment":""})", Environment::Production, true},
        {R"({"environment":"Dev"})", Environment::Production, true},
        {R"({"environment":"1"})", Environment::Production, true},
        {R"({})", Environment::Production, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        auto* service = Make<PlatformServiceAndroid>();
        warnings.clear();
        service->ReceiveClientAppData(c.json);
        // Asked three times, because the fallback must be logged once per received data and not
        // once per query.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(service->GetEnvironment(), c.expected);
        std::vector<std::string> environmentLines;
        // Other warnings may be present, so the lines are filtered before they are counted.
        for (const std::string& w : warnings)
            if (w.find("environment") != std::string::npos) environmentLines.push_back(w);
        EXPECT_EQ(environmentLines.size(), c.logged ? 1u : 0u);
        if (c.logged) {
            EXPECT_NE(environmentLines[0].find("using Production"), std::string::npos);
        }
    }
}

// A new version is compared with the one saved in the preferences. The first call finds none and
// stores 1.0 without an event, the repeat is equal, and 1.1 differs from 1.0 and raises the single
// event.
TEST_F(PlatformServiceTest, ClientVersionChangeIsRaisedOnlyWhenAnEarlierVersionDiffers) {
    auto* service = Make<PlatformServiceAndroid>();
    int updates = 0;
    service->OnUpdateClientVersion += [&] { ++updates; };
    service->ReceiveClientAppData(R"({"clientVersion":"1.0"})");
    EXPECT_EQ(updates, 0);
    service->ReceiveClientAppData(R"({"clientVersion":"1.0"})");
    EXPECT_EQ(updates, 0);
    service->ReceiveClientAppData(R"({"clientVersion":"1.1"})");
    EXPECT_EQ(updates, 1);
    // The saved value must have moved on to 1.1, or receiving 1.1 again would count as another
    // update.
    EXPECT_EQ(engine.GetPrefs().GetString(PlatformService::_clientVersionPreferencesKey), "1.1");
}

// The OnLoadDone handler notes how many deliveries the legacy manager has had at that moment.
// "done with 1" on the first load therefore proves that the delivery came before the event; the
// reverse order would give "done with 0".
TEST_F(PlatformServiceTest, LoadDoneHandsTheLegacyManagerItsDataBeforeOnLoadDone) {
    auto* legacy = object->AddComponent<LegacyReceiver>();
    ILegacyDataManager::SetCurrent(legacy);
    auto* service = Make<PlatformServiceAndroid>();
    std::vector<std::string> order;
    service->OnReceiveClientAppData += [&](const ClientAppData&) { order.push_back("data"); };
    service->OnLoadDone += [&] {
        order.push_back("done with " + std::to_string(legacy->received.size()));
    };
    service->ReceiveClientAppData(R"({"baseUrl":"  https://api.test/v4/ ","environment":"Staging"})");
    service->ReceiveClientAppData(R"({"baseUrl":"https://api.test/v4","environment":"nonsense"})");
    EXPECT_EQ(order, (std::vector<std::string>{"data", "done with 1", "data", "done with 2"}));
    ASSERT_EQ(legacy->received.size(), 2u);
    // The legacy manager gets the base URL with the outer spaces removed but the trailing slash
    // kept, unlike GetBaseUrl, which drops it. The build type is 1 for Staging and 2 for the
    // unknown name, which falls back to Production.
    EXPECT_EQ(legacy->received[0], (std::pair<std::string, int>{"https://api.test/v4/", 1}));
    EXPECT_EQ(legacy->received[1], (std::pair<std::string, int>{"https://api.test/v4", 2}));
}

// The legacy manager is optional: with none set, OnLoadDone still comes.
TEST_F(PlatformServiceTest, LoadDoneWithoutALegacyManagerStillFinishes) {
    auto* service = Make<PlatformServiceAndroid>();
    int loadDone = 0;
    service->OnLoadDone += [&] { ++loadDone; };
    service->ReceiveClientAppData("{}");
    EXPECT_EQ(loadDone, 1);
}

// Load goes out as type 7 with Message "0", the analytics event as type 6, and Ready as type 7
// with "2". The texts are compared character by character, so key order and the absence of spaces
// are part of what the host is promised.
TEST_F(PlatformServiceTest, AndroidHandsCompactMessagesToTheHostAfterTheLogLine) {
    auto* service = Make<PlatformServiceAndroid>();
    service->Load();
    SpawnedGamePayload spawned;
    spawned.gameId = "g1";
    service->SendPayloadAnalytic(spawned);
    service->Ready();
    EXPECT_EQ(sent, (std::vector<std::string>{
                        R"({"SwiftMessageType":7,"Payload":{"Message":"0"}})",
                        R"({"SwiftMessageType":6,"Payload":{"eventName":"spawnedGame","properties":{"gameId":"g1"}}})",
                        R"({"SwiftMessageType":7,"Payload":{"Message":"2"}})"}));
    // Three messages give three log lines, so nothing else may be logged on the way. A line holds
    // a fixed prefix, the payload's full type name, a line break and the same JSON that was sent.
    ASSERT_EQ(logs.size(), 3u);
    EXPECT_EQ(logs[0], "PlatformService:SendToPlatform " + engine::FullTypeName(typeid(PayloadMessageEngineLoad)) +
                           "\n" + sent[0]);
}

TEST_F(PlatformServiceTest, TheLogsCopyOfAMessageHidesThePlayersName) {
    auto* service = Make<PlatformServiceAndroid>();
    service->ReceiveUsername("ann");
    // Analytics carry the user name as a value; only a value that is the name is hidden.
    for (const char* value : {"ann", "annex"}) {
        SpawnedGamePayload spawned;
        spawned.gameId = value;
        service->SendPayloadAnalytic(spawned);
    }
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_NE(sent[0].find(R"("gameId":"ann")"), std::string::npos) << "the host gets the message whole";
    ASSERT_EQ(logs.size(), 2u);
    // The whole line is searched and not just the gameId value, so the name may not turn up
    // elsewhere in it either.
    EXPECT_EQ(logs[0].find("ann"), std::string::npos) << logs[0];
    EXPECT_NE(logs[0].find(R"("gameId":"[hidden]")"), std::string::npos) << logs[0];
    // Replacing the name wherever its letters occur would also damage "annex"; comparing whole
    // values leaves it alone.
    EXPECT_NE(logs[1].find(R"("gameId":"annex")"), std::string::npos) << logs[1];
}

TEST_F(PlatformServiceTest, AndroidCallsTheHostCallbackObjectsMessageMethod) {
    struct Recorder : AndroidJavaObject {
        std::vector<std::pair<std::string, std::string>> calls;
        bool Call(const std::string& method, const std::string& argument) override {
            calls.emplace_back(method, argument);
            return true;
        }
    };
    auto recorder = std::make_shared<Recorder>();
    int instances = 0;
    // Makes getInstance return the recorder, so the test sees the method name as well as the
    // message text.
    AndroidJavaClass::Register("com.application.zarvo.RenderCallback", "getInstance", [&] {
        ++instances;
        return recorder;
    });
    auto* service = Make<PlatformServiceAndroid>();
    service->Load();
    service->Ready();
    // Two messages are sent but the object is fetched once, so the service keeps it after the
    // first use.
    EXPECT_EQ(instances, 1);
    ASSERT_EQ(recorder->calls.size(), 2u);
    EXPECT_EQ(recorder->calls[0].first, "onGameLayerMessage");
    EXPECT_EQ(recorder->calls[1].second, R"({"SwiftMessageType":7,"Payload":{"Message":"2"}})");
    // The recorder took the place of the receiver that fills sent.
    EXPECT_TRUE(sent.empty());
}

TEST_F(PlatformServiceTest, AndroidWithoutTheHostClassDropsMessagesWithAnError) {
    // A null factory makes the host object unavailable, which the null result below confirms.
    AndroidJavaClass::Register("com.application.zarvo.RenderCallback", "getInstance", nullptr);
    auto* service = Make<PlatformServiceAndroid>();
    EXPECT_EQ(service->AndroidRenderCallbackObject(), nullptr);
    service->Ready();
    EXPECT_TRUE(sent.empty());
    // The total covers both the direct lookup above and the message that Ready could not deliver.
    EXPECT_EQ(errors.size(), 2u);
}

// The text is the same as the one Android sends for Ready, so the host can read both variants
// alike.
TEST_F(PlatformServiceTest, IOSHandsMessagesToTheHostToo) {
    auto* service = Make<PlatformServiceIOS>();
    service->Ready();
    EXPECT_EQ(sent, (std::vector<std::string>{R"({"SwiftMessageType":7,"Payload":{"Message":"2"}})"}));
}

TEST_F(PlatformServiceTest, EditorWritesIndentedAndAnswersRecordsAndImpulsePurchases) {
    // The bridge is looked up under this object name, so it has to exist before the first record
    // message is sent.
    auto* bridge = engine::SceneObject::Create("NativeEventManager")->AddComponent<BridgeRecorder>();
    auto* service = Make<PlatformServiceEditor>();
    std::vector<bool> purchases;
    service->OnReceiveImpulsePurchase += [&](bool ok) { purchases.push_back(ok); };

    // The record message is answered through the bridge with ShowMapsView. Of the two UI messages,
    // "3" gets no answer and "4" gets a successful purchase. The answers come within the call,
    // with no frame in between.
    service->SendPayloadMessage(PayloadMessageRecord{});
    PayloadMessageUI profile;
    profile.Message = "3";
    service->SendPayloadMessage(profile);
    PayloadMessageUI purchase;
    purchase.Message = "4";
    service->SendPayloadMessage(purchase);

    // In the editor the log is the output: nothing reaches the host list, and the JSON is indented
    // by two spaces where the device variants send it compact.
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(bridge->calls, (std::vector<std::string>{"ShowMapsView"}));
    EXPECT_EQ(purchases, (std::vector<bool>{true}));
    ASSERT_EQ(logs.size(), 3u);
    EXPECT_NE(logs[0].find("\n{\n  \"SwiftMessageType\": 1,"), std::string::npos) << logs[0];
}

TEST_F(PlatformServiceTest, EditorWithoutABridgeLogsThatItIsMissing) {
    auto* service = Make<PlatformServiceEditor>();
    // The missing bridge costs the answer, not the call: one error is logged and the method
    // returns.
    service->SendPayloadMessage(PayloadMessageRecord{});
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("NativeEventManager is missing"), std::string::npos);
}

TEST_F(PlatformServiceTest, EditorLoadAnswersWithItsOwnAppDataAndAudioFocus) {
    auto* manager = object->AddComponent<core::FakeAppDataManager>();
    manager->editorBaseUrl = "https://editor.test/v4/";
    // Here 1 means Staging, the same number the legacy manager receives for it.
    manager->editorEnvironment = 1;
    core::FakeAppController controller;
    controller.appDataManager = manager;
    // Added by hand and not through Make, because the controller has to be set before Setup runs.
    auto* service = object->AddComponent<PlatformServiceEditor>();
    service->SetAppController(&controller);
    service->Setup();
    std::vector<std::string> events;
    service->OnReceiveClientAppData += [&](const ClientAppData& d) {
        events.push_back(d.ClientVersion + " " + d.Locale + " " + d.BaseUrl + " " + d.Environment);
    };
    service->OnLoadDone += [&] { events.push_back("done"); };
    service->OnReceiveAudioFocus += [&](bool focus) { events.push_back(focus ? "focus" : "no focus"); };
    service->Load();
    // Listeners can rely on the order: the data comes before OnLoadDone, and audio focus is last.
    // The trailing slash of the manager's base URL is dropped here as well.
    EXPECT_EQ(events, (std::vector<std::string>{"4.3.1 en-US https://editor.test/v4 Staging", "done", "focus"}));
    EXPECT_EQ(service->GetEnvironment(), Environment::Staging);
}

TEST_F(PlatformServiceTest, EachVariantNamesItsPlatform) {
    EXPECT_EQ(Make<PlatformService>()->GetPlatform(), "none");
    EXPECT_EQ(Make<PlatformServiceAndroid>()->GetPlatform(), "android");
    EXPECT_EQ(Make<PlatformServiceIOS>()->GetPlatform(), "ios");
    // The editor names itself ios, so code that branches on the platform name takes the iOS path
    // there.
    EXPECT_EQ(Make<PlatformServiceEditor>()->GetPlatform(), "ios");
    EXPECT_EQ(SelectedPlatformVariant(), PlatformVariant::Android);
    // AddPlatformService follows the selection in force when it is called. dynamic_cast gives null
    // for a component of an unrelated type, so the check proves which variant was added.
    EXPECT_NE(dynamic_cast<PlatformServiceAndroid*>(AddPlatformService(*object)), nullptr);
    SelectPlatformVariant(PlatformVariant::Editor);
    EXPECT_NE(dynamic_cast<PlatformServiceEditor*>(AddPlatformService(*object)), nullptr);
}

TEST_F(PlatformServiceTest, PermissionsFollowTheDeviceOnAndroidAndIOS) {
    struct Case {
        DevicePermissionAnswer userAnswer;
        Permission expected;
    };
    const Case cases[] = {
        {DevicePermissionAnswer::Denied, Permission::Denied},
        {DevicePermissionAnswer::Granted, Permission::Granted},
        {DevicePermissionAnswer::ShouldAsk, Permission::ShouldAsk},
    };
    for (const Case& c : cases) {
        // A request applies the answer at once, so the checks below need no frame. On iOS just the
        // camera is tested here, because its location permission follows the location service.
        Device::SetRequestAnswer(Device::CameraPermission, c.userAnswer);
        Device::SetRequestAnswer(Device::LocationPermission, c.userAnswer);
        auto* android = Make<PlatformServiceAndroid>();
        android->RequestCameraPermission();
        android->RequestLocationPermission();
        EXPECT_EQ(android->CheckCameraPermission(), c.expected);
        EXPECT_EQ(android->CheckLocationPermission(), c.expected);
        auto* ios = Make<PlatformServiceIOS>();
        ios->RequestCameraPermission();
        EXPECT_EQ(ios->CheckCameraPermission(), c.expected);
    }
    // Changed in the system settings later: the next check sees it.
    Device::SetPermission(Device::CameraPermission, DevicePermissionAnswer::Granted);
    EXPECT_EQ(Make<PlatformServiceAndroid>()->CheckCameraPermission(), Permission::Granted);
    // Three cases with one Android and one iOS camera request make 6. The check just above adds
    // nothing, since checking does not ask.
    EXPECT_EQ(Device::PermissionRequestCount(Device::CameraPermission), 6);
}

TEST_F(PlatformServiceTest, BaseKeepsItsStatesAndTheEditorGrantsBoth) {
    auto* base = Make<PlatformService>();
    base->RequestCameraPermission();
    // The base class reports a state of its own, so even after a request the camera stays
    // Disabled.
    EXPECT_EQ(base->CheckCameraPermission(), Permission::Disabled);
    EXPECT_EQ(base->CheckLocationPermission(), Permission::Disabled);
    // The device now says Denied, so a Granted from the editor cannot have come from it.
    Device::SetPermission(Device::CameraPermission, DevicePermissionAnswer::Denied);
    auto* editor = Make<PlatformServiceEditor>();
    editor->RequestCameraPermission();
    EXPECT_EQ(editor->CheckCameraPermission(), Permission::Granted);
    EXPECT_EQ(editor->CheckLocationPermission(), Permission::Granted);
    editor->OpenPermissionSettings();
    EXPECT_EQ(Device::OpenAppSettingsCount(), 1);
}

// On iOS the check has side effects: it starts a stopped service and restarts a failed one. The
// result follows the state it finds: stopped or initializing gives Enabled, running gives Granted,
// failed gives Denied.
TEST_F(PlatformServiceTest, IOSLocationPermissionFollowsTheLocationService) {
    auto* ios = Make<PlatformServiceIOS>();
    ios->RequestLocationPermission();
    EXPECT_EQ(ios->CheckLocationPermission(), Permission::Enabled);  // stopped: started now
    EXPECT_EQ(ios->GetStatusLocationService(), engine::LocationServiceStatus::Initializing);
    EXPECT_EQ(ios->CheckLocationPermission(), Permission::Enabled);
    engine.Step(2);
    EXPECT_EQ(ios->CheckLocationPermission(), Permission::Granted);

    engine::InputInjector::SetLocationStartOutcome(true);
    // The service is running at this point, so it is stopped first; the injected failure takes
    // effect at the next start.
    ios->StopLocationService();
    ios->StartLocationService();
    engine.Step(2);
    // Read before the check, because CheckLocationPermission restarts the failed service and the
    // status is then Initializing.
    ASSERT_EQ(ios->GetStatusLocationService(), engine::LocationServiceStatus::Failed);
    EXPECT_EQ(ios->CheckLocationPermission(), Permission::Denied);
    EXPECT_EQ(ios->GetStatusLocationService(), engine::LocationServiceStatus::Initializing);  // restarted

    engine::InputInjector::SetLocationEnabledByUser(false);
    ios->RequestLocationPermission();
    // The service was initializing, which gave Enabled earlier; location switched off by the user
    // overrides that.
    EXPECT_EQ(ios->CheckLocationPermission(), Permission::Denied);
}

TEST_F(PlatformServiceTest, LatLngIsNoneBeforeTheServiceRunsOnDevicesAndZeroInTheEditor) {
    auto* android = Make<PlatformServiceAndroid>();
    EXPECT_FALSE(android->GetLatLng().has_value());
    // A float holds both numbers exactly, so no rounding enters the comparison below.
    engine::InputInjector::SetLocation({52.5f, 13.25f});
    android->StartLocationService();
    engine.Step(2);
    ASSERT_TRUE(android->GetLatLng().has_value());
    EXPECT_FLOAT_EQ(static_cast<float>(android->GetLastKnownLatLng()->Lat), 52.5f);

    auto* editor = Make<PlatformServiceEditor>();
    // The editor returns zeros as a position where devices return none, so has_value does not tell
    // its callers whether the service runs. Its last known position stays empty although the
    // Android service has one.
    std::optional<core::LatLng> idle = editor->GetLatLng();
    ASSERT_TRUE(idle.has_value());
    EXPECT_EQ(idle->Lat, 0);
    EXPECT_FALSE(editor->GetLastKnownLatLng().has_value());
}

// No handler is attached: the service itself pauses the listener and sets its volume, and
// regaining focus undoes both.
TEST_F(PlatformServiceTest, AudioFocusPausesAndMutesEvenWithoutSubscribers) {
    auto* service = Make<PlatformServiceAndroid>();
    service->ReceiveAudioFocus(false);
    EXPECT_TRUE(engine::AudioListener::Pause());
    EXPECT_EQ(engine::AudioListener::Volume(), 0.0f);
    service->ReceiveAudioFocus(true);
    EXPECT_FALSE(engine::AudioListener::Pause());
    EXPECT_EQ(engine::AudioListener::Volume(), 1.0f);
}

TEST_F(PlatformServiceTest, EveryHostEntryPointRaisesItsOwnEvent) {
    auto* s = Make<PlatformServiceAndroid>();
    std::vector<std::string> seen;
    // The helpers build handlers that write "name:value" into seen. The list is captured by
    // reference but name by value, because name is a parameter that is gone when the helper
    // returns.
    auto text = [&](const char* name) {
        return engine::Handler<void(const std::string&)>(
            [&seen, name](const std::string& v) { seen.push_back(std::string(name) + ":" + v); });
    };
    auto flag = [&](const char* name) {
        return engine::Handler<void(bool)>(
            [&seen, name](bool v) { seen.push_back(std::string(name) + ":" + (v ? "true" : "false")); });
    };
    auto none = [&](const char* name) {
        return engine::Handler<void()>([&seen, name] { seen.push_back(name); });
    };
    s->OnReceiveUsername += text("user");
    s->OnReceiveLanguage += text("language");
    s->OnReceiveAuthToken += text("token");
    s->OnReceiveBundleId += text("bundle");
    s->OnReceivePlayerState += none("state");
    s->OnReceiveImpulsePurchase += flag("purchase");
    s->OnReceivePlayerCoins += text("coins");
    s->OnReceiveSpawn += text("spawn");
    s->OnReceiveGoToHomepage += none("home");
    s->OnReceiveInterruptGame += none("interrupt");
    s->OnReceiveCleanupScene += text("cleanup");
    s->OnReceiveLoadingGameFinished += text("finished");
    s->OnReceiveLoadingGameCompleteDismissed += none("dismissed");
    s->OnMobileClickBack += none("mobile back");
    // Attached to show that it stays silent: ReceiveGoBack raises OnMobileClickBack and not
    // OnClickBack, which belongs to the back key. Hence 15 handlers but 14 entries.
    s->OnClickBack += none("back");
    // Values pass through as text: "5", "{}" and "true" arrive as they were given, without being
    // parsed.
    s->ReceiveUsername("u");
    s->ReceiveLanguage("de");
    s->ReceiveAuthToken("t");
    s->ReceiveBundleId("b");
    s->ReceivePlayerState();
    s->ReceiveImpulsePurchase(false);
    s->ReceivePlayerCoins("5");
    s->ReceiveSpawn("{}");
    s->ReceiveGoToHomepage();
    s->ReceiveInterruptGame();
    s->ReceiveCleanupScene("true");
    s->ReceiveLoadingGameFinished("next");
    s->ReceiveLoadingGameCompleteDismissed();
    s->ReceiveGoBack();
    EXPECT_EQ(seen, (std::vector<std::string>{"user:u", "language:de", "token:t", "bundle:b", "state",
                                              "purchase:false", "coins:5", "spawn:{}", "home", "interrupt",
                                              "cleanup:true", "finished:next", "dismissed", "mobile back"}));
}

TEST_F(PlatformServiceTest, TheBackKeyReachesAndroidAndTheEditorButNotIOS) {
    int android = 0, editor = 0, ios = 0;
    Make<PlatformServiceAndroid>()->OnClickBack += [&] { ++android; };
    Make<PlatformServiceEditor>()->OnClickBack += [&] { ++editor; };
    Make<PlatformServiceIOS>()->OnClickBack += [&] { ++ios; };
    engine::InputInjector::BackButton();
    // Several frames are stepped to show that one press counts once and not once per frame.
    engine.Step(3);
    EXPECT_EQ(android, 1);
    EXPECT_EQ(editor, 1);
    EXPECT_EQ(ios, 0);
}

TEST_F(PlatformServiceTest, TapsCountOnlyWithinHalfASecond) {
    struct Case {
        double heldSeconds;
        bool reported;
    };
    for (const Case& c : {Case{0.3, true}, Case{0.6, false}}) {
        SCOPED_TRACE(c.heldSeconds);
        // The injected touches are cleared and a new service is made, so the first case's press
        // cannot affect the second.
        engine::InputInjector::Reset();
        auto* s = Make<PlatformServiceAndroid>();
        std::vector<engine::Vector2> taps;
        auto record = [&](engine::Vector2 p) { taps.push_back(p); };
        engine::InputInjector::TouchDown(0, {100, 200});
        engine.Step();
        engine::InputInjector::TouchDown(1, {300, 200});
        engine.Step();
        // The first call sees the second finger down, and the call after it has lifted decides. A
        // hold of 0.3 s is within the half second and is reported; 0.6 s is not.
        s->RightClick(record);
        engine.StepSeconds(c.heldSeconds);
        engine::InputInjector::TouchUp(1);
        engine.Step();
        s->RightClick(record);
        ASSERT_EQ(taps.size(), c.reported ? 1u : 0u);
        if (c.reported) {
            // The reported point belongs to the first finger, which stays down, not to (300, 200)
            // where the second one tapped.
            EXPECT_EQ(taps[0], engine::Vector2(100, 200));
        }
        engine::InputInjector::TouchUp(0);
        engine.Step();
    }
}

TEST_F(PlatformServiceTest, DragIsComputedOncePerFrameAndSharedByItsCallers) {
    auto* s = Make<PlatformServiceAndroid>();
    std::vector<engine::Vector2> deltas;
    auto record = [&](engine::Vector2 d) { deltas.push_back(d); };
    engine::InputInjector::TouchDown(0, {540, 960});
    engine.Step();
    s->ScreenDragDelta(record);  // began: nothing to report yet
    engine::InputInjector::TouchMove(0, {432, 960});
    engine.Step();
    // Two callers in one frame must get the same value. Measured from the previous call instead,
    // the second would see no movement.
    s->ScreenDragDelta(record);
    s->ScreenDragDelta(record);
    engine.Step();  // held still
    s->ScreenDragDelta(record);
    ASSERT_EQ(deltas.size(), 2u);
    // The finger goes from x = 540 to 432, which is -108 pixels, and the result is +0.1: the sign
    // is turned round and 1080 pixels make one unit. The frames where the touch began or held
    // still report nothing, so four calls give two entries.
    EXPECT_EQ(deltas[0], engine::Vector2(0.1f, 0));
    EXPECT_EQ(deltas[1], deltas[0]);
}

TEST_F(PlatformServiceTest, TwoFingerPinchAndRotation) {
    auto* s = Make<PlatformServiceAndroid>();
    engine::InputInjector::TouchDown(0, {100, 500});
    engine::InputInjector::TouchDown(1, {300, 500});
    engine.Step();
    // The line between the fingers turns from (200, 0) to (0, 200). Its length stays 200, so the
    // pinch is 0, while its direction changes by 90 degrees. Neither method was called when the
    // fingers landed, so neither needs an earlier call as a starting point.
    engine::InputInjector::TouchMove(1, {100, 700});
    engine.Step();
    std::vector<float> pinch, rotate;
    s->ScreenPinchDelta([&](float v) { pinch.push_back(v); });
    s->ScreenRotateDelta([&](float v) { rotate.push_back(v); });
    // A pinch of 0 is still reported, unlike a drag without movement.
    ASSERT_EQ(pinch.size(), 1u);
    ASSERT_EQ(rotate.size(), 1u);
    EXPECT_NEAR(pinch[0], 0.0f, 1e-3f);  // 200 px apart before and after
    EXPECT_NEAR(rotate[0], 90.0f, 1e-3f);
    engine::InputInjector::TouchUp(1);
    engine.Step(2);
    s->ScreenPinchDelta([&](float v) { pinch.push_back(v); });
    EXPECT_EQ(pinch.size(), 1u);  // one finger: stops unreported
}
