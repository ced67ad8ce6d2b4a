/*
 * Runs the app's start-up end to end inside the test process, with the test playing the host and a
 * loopback backend serving files from a per-test folder. A test loads "Main", PlayHost waits for
 * the engine-load message and delivers the app data, and StepUntil runs frames until Ready sees
 * the ready message. The fixture's receiver records what the app sends, and the tests compare
 * those records, the scene state and the backend's request log. Whatever must shape the start,
 * such as a missing data file or a console probe, has to be in place before PlayHost is called.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "backend/legacy/DatabaseManagerConfig.h"
#include "backend/offline/OfflineManager.h"
#include "backend/payloads/PayloadAppData.h"
#include "backend/payloads/PayloadRead.h"
#include "core/app/AppController.h"
#include "core/app/AppDataManager.h"
#include "core/app/DebugConsoleStartup.h"
#include "core/ISceneStatesController.h"
#include "core/app/MainScene.h"
#include "core/ui/prompts/PromptManagerUI.h"
#include "core/ui/prompts/PromptNoConnectionUI.h"
#include "core/ui/tests/UiTestSupport.h"
#include "engine/core/Engine.h"
#include "engine/core/HostChannel.h"
#include "engine/core/SceneManager.h"
#include "engine/debugconsole/DebugConsole.h"
#include "engine/services/FileUtil.h"
#include "host/localization/dictionary/LocDictionary.h"
#include "tools/BackendRoutes.h"
#include "tools/TestBackend.h"

namespace fs = std::filesystem;

namespace {

using Message = std::pair<int, std::string>;  // type, "Message" field

// A test's name as one folder name (a parameterised test's name holds a '/').
std::string FolderName(std::string name) {
    // A '/' left in the name would make the path one level deeper: "Case/Develop" has to become
    // "Case_Develop" to stay a single folder.
    std::replace(name.begin(), name.end(), '/', '_');
    return name;
}

// "Main" against the loopback backend, with the host played by the test: the backend's answers
// come from a copy of the standing data folder, so a test can take a file away.
struct AppStartup : ::testing::Test {
    // The test's name is part of the folder's name, so tests that run at the same time in separate
    // processes do not delete or rename each other's files.
    fs::path dataFolder = fs::temp_directory_path() /
                          ("app-startup-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                           FolderName(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Declared before the engine and therefore destroyed after it: the server outlives the client
    // code that talks to it.
    tools::TestBackend backend;
    engine::Engine e{coreuitest::Options()};
    // What the host received, in order of arrival and never cleared. A message without a type is
    // kept as -1, one without a text "Message" field as an empty string.
    std::vector<Message> messages;
    // Type 9 messages as ("Message", "Value").
    std::vector<std::pair<std::string, std::string>> uiMessages;
    // Set by StepUntil and never reset, so a prompt that came and went between two waits still
    // counts. Frames run directly with Step or StepSeconds are not sampled.
    bool promptEverShown = false;

    // The folder is removed first because an aborted run may have left one behind, and copied
    // before the routes are given its path. The receiver is set before a test can load the scene,
    // so the first start-up messages are recorded too.
    AppStartup() {
        fs::remove_all(dataFolder);
        fs::copy(tools::DefaultBackendDataFolder(), dataFolder, fs::copy_options::recursive);
        tools::AddBackendRoutes(backend, dataFolder.string());
        e.Host().SetReceiver([this](const std::string& json) {
            // With exceptions turned off, malformed text gives a discarded value, which is not an
            // object and is dropped by the next check instead of throwing inside the engine's
            // callback.
            auto j = nlohmann::json::parse(json, nullptr, false);
            if (!j.is_object()) return;
            std::string message;
            // Indexing a missing "Payload" yields null rather than an error, so the type check has
            // to come before the look inside.
            if (j["Payload"].is_object() && j["Payload"]["Message"].is_string()) message = j["Payload"]["Message"];
            messages.emplace_back(j.value("SwiftMessageType", -1), message);
            if (j.value("SwiftMessageType", -1) == 9 && j["Payload"].is_object())
                uiMessages.emplace_back(message, j["Payload"].value("Value", ""));
        });
        // Only registers the scene; each test loads it, which leaves room to change the data
        // folder or install a probe first.
        core::RegisterMainScene();
    }
    ~AppStartup() override { fs::remove_all(dataFolder); }

    core::AppController* App() { return core::AppController::Instance(); }
    // Null until the app, its prompt manager and the prompt exist, so it can be polled from the
    // first frame on.
    core::IPromptUI* Prompt() {
        auto* prompts = App() ? App()->GetUIPromptManager() : nullptr;
        return prompts ? prompts->GetPrompt("NoConnection") : nullptr;
    }
    // Stays true once the message has arrived. To notice a repeat, a test has to count instead.
    bool Has(const Message& m) const { return std::find(messages.begin(), messages.end(), m) != messages.end(); }

    template <class Pred>
    bool StepUntil(Pred done, int maxSteps = 4000) {
        // The condition is checked before each step, so one that already holds costs no frame. The
        // sleep lets real time pass for the loopback answers: 4000 steps give them at least four
        // seconds, where bare frames could use up the limit much sooner.
        for (int i = 0; i < maxSteps; ++i) {
            if (done()) return true;
            e.Step();
            if (core::IPromptUI* p = Prompt(); p && p->IsVisible()) promptEverShown = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // The last step may have fulfilled the condition after the loop's final check.
        return done();
    }

    // Answers the engine-load message as a host does.
    void PlayHost(const std::string& locale = "es-MX", const std::string& environment = "Develop") {
        // The host answers only after the engine has announced itself. A failed assertion leaves
        // just this helper, so the calling test carries on to its own next wait.
        ASSERT_TRUE(StepUntil([&] { return Has({7, "0"}); }));
        nlohmann::json data = {{"clientVersion", "1.0.0"},
                               {"baseUrl", backend.BaseUrl()},
                               {"environment", environment},
                               {"locale", locale}};
        // The base URL in this data is what points the app at the loopback server.
        ASSERT_TRUE(e.Host().Deliver("NativeEventManager", "SendAppData", data.dump()));
    }
    bool Ready() { return Has({7, "2"}); }
    // Counts by path prefix: rfind from position 0 matches only at the start, so the version that
    // follows the prefix does not matter.
    size_t AppDataRequests() const {
        size_t n = 0;
        for (const auto& r : backend.Requests())
            if (r.path.rfind("/client-versions/", 0) == 0) ++n;
        return n;
    }
    // Empty while there is no app, no state machine or no entered state, so waits can compare it
    // without null checks.
    std::string CurrentState() {
        auto* machine = App() ? App()->GetSceneStateController() : nullptr;
        return machine && machine->CurrentKey() ? *machine->CurrentKey() : "";
    }
};

// Only types 7 and 8 are compared, so other messages may come in between. The exact list also
// shows that none of the three was sent twice. The locale "es-MX" selects the language "es".
TEST_F(AppStartup, OnlineStartReachesTheGameSelectorAndTellsTheHostInOrder) {
    e.Scenes().LoadScene("Main");
    PlayHost("es-MX");
    ASSERT_TRUE(StepUntil([&] { return Ready(); }));

    EXPECT_EQ(CurrentState(), "GameSelector");
    EXPECT_EQ(host::LocDictionary::CurrentLanguage(), "es");
    EXPECT_EQ(App()->AppDataLoadCount(), 1);
    EXPECT_NE(App()->GetAppDataManager()->GetPayloadAppData(), nullptr);
    EXPECT_FALSE(promptEverShown);
    std::vector<Message> startup;
    for (const Message& m : messages)
        if (m.first == 8 || m.first == 7) startup.push_back(m);
    EXPECT_EQ(startup, (std::vector<Message>{{8, "False"}, {7, "0"}, {7, "2"}}));
    // The request went to the host's backend, not to a cache.
    EXPECT_EQ(AppDataRequests(), 1u);
}

TEST_F(AppStartup, CachedAppDataOfflineReachesTheGameSelectorWithoutThePrompt) {
    {
        // An earlier run kept the app data.
        backend::PayloadAppData appData;
        // The cache is filled from the same file the backend would serve, so the content is valid
        // app data either way.
        ASSERT_TRUE(backend::ReadPayload(engine::File::ReadAllText(dataFolder / "app-data.json").value_or(""), appData));
        backend::OfflineManager earlier;
        earlier.WhenEnabled();
        earlier.SaveAppData(&appData);
        // This manager is driven by hand and gone before "Main" loads; the one switched offline
        // below belongs to the new run.
        earlier.WhenDisabled();
    }
    e.Scenes().LoadScene("Main");
    // Has to precede PlayHost, whose delivery lets the app-data step begin.
    backend::OfflineManager::Instance()->SetHasInternetConnection(false);
    PlayHost();
    ASSERT_TRUE(StepUntil([&] { return Ready(); }));

    EXPECT_EQ(CurrentState(), "GameSelector");
    EXPECT_FALSE(promptEverShown);
    EXPECT_NE(App()->GetAppDataManager()->GetPayloadAppData(), nullptr);
    // The server was running and could have answered, so zero requests show that the data came
    // from the cache.
    EXPECT_EQ(AppDataRequests(), 0u);
}

TEST_F(AppStartup, FailedAppDataLoadShowsThePromptAndLoadsAgainWhenItEnds) {
    // The server stays up and only the file is missing: this is a failed load while online, unlike
    // the offline start above.
    fs::rename(dataFolder / "app-data.json", dataFolder / "app-data.json.kept");
    e.Scenes().LoadScene("Main");
    PlayHost();
    ASSERT_TRUE(StepUntil([&] { return Prompt() && Prompt()->IsVisible(); }));
    // The count includes failed attempts: one here, two after the retry.
    EXPECT_EQ(App()->AppDataLoadCount(), 1);
    // The prompt waits for the player: nothing goes further meanwhile.
    e.StepSeconds(2);
    EXPECT_FALSE(Ready());
    EXPECT_EQ(App()->AppDataLoadCount(), 1);

    // The file must be back before EventOk, because ending the prompt starts the next load.
    fs::rename(dataFolder / "app-data.json.kept", dataFolder / "app-data.json");
    auto* prompt = dynamic_cast<core::PromptNoConnectionUI*>(Prompt());
    ASSERT_NE(prompt, nullptr);
    prompt->EventOk();
    ASSERT_TRUE(StepUntil([&] { return Ready(); }));
    EXPECT_EQ(App()->AppDataLoadCount(), 2);
    EXPECT_EQ(CurrentState(), "GameSelector");
    // Only the app-data step ran again.
    EXPECT_EQ(std::count(messages.begin(), messages.end(), Message{7, "0"}), 1);
    EXPECT_EQ(std::count(messages.begin(), messages.end(), Message{8, "False"}), 1);
}

TEST_F(AppStartup, TheReadyMessageGoesOutEachTimeTheGameSelectorEntersAndWhenItIsLeftAtOnce) {
    e.Scenes().LoadScene("Main");
    PlayHost();
    ASSERT_TRUE(StepUntil([&] { return Ready(); }));
    // Ready would stay true from the first message on, so repeats are seen by counting: one from
    // start-up, two after the return to the selector, three after the immediate exit.
    auto readies = [&] { return std::count(messages.begin(), messages.end(), Message{7, "2"}); };
    auto* machine = App()->GetSceneStateController();

    machine->GoTo("AvatarGame", false, false);
    ASSERT_TRUE(StepUntil([&] { return CurrentState() == "AvatarGame"; }));
    // Extra time for a stray ready message to show up before the count is checked.
    e.StepSeconds(3);
    EXPECT_EQ(readies(), 1);
    machine->GoTo("GameSelector", false, false);
    ASSERT_TRUE(StepUntil([&] { return readies() == 2; }));
    EXPECT_EQ(CurrentState(), "GameSelector");
    e.StepSeconds(3);
    // Leaving the selector with an immediate exit tells the host it is ready too.
    machine->GoTo("AvatarGame", true, false);
    EXPECT_TRUE(StepUntil([&] { return readies() == 3; }));
}

TEST_F(AppStartup, HostCallbacksReachTheAppDataManagerAndTheDictionary) {
    e.Scenes().LoadScene("Main");
    PlayHost();
    ASSERT_TRUE(StepUntil([&] { return Ready(); }));
    auto* data = App()->GetAppDataManager();
    // Sends as the host would, then runs two frames before the caller looks at the result.
    auto send = [&](const char* method, const std::string& argument) {
        EXPECT_TRUE(e.Host().Deliver("NativeEventManager", method, argument)) << method;
        e.Step(2);
    };
    send("SetAudioFocus", "true");
    EXPECT_TRUE(data->GetAudioToggle());
    send("SetAudioFocus", "false");
    EXPECT_FALSE(data->GetAudioToggle());
    send("SetLogin", R"({"userName":"ana","authToken":"tok-1"})");
    EXPECT_EQ(data->UserName(), "ana");
    EXPECT_EQ(data->GetAuthToken(), "tok-1");

    auto* dictionary = App()->locDictionary.Get();
    ASSERT_NE(dictionary, nullptr);
    // Switched both ways, so a dictionary that merely kept its initial value would fail one of the
    // two checks.
    backend::OfflineManager::Instance()->SetHasInternetConnection(false);
    EXPECT_FALSE(dictionary->IsInternetConnected());
    backend::OfflineManager::Instance()->SetHasInternetConnection(true);
    EXPECT_TRUE(dictionary->IsInternetConnected());
}

TEST_F(AppStartup, EditorAccountSignIn) {
    e.Scenes().LoadScene("Main");
    PlayHost();
    ASSERT_TRUE(StepUntil([&] { return Ready(); }));
    auto* data = dynamic_cast<core::AppDataManager*>(App()->GetAppDataManager());
    ASSERT_NE(data, nullptr);
    auto login = std::make_shared<backend::DatabaseManagerConfigLogin>();
    // The configuration shares this object, so the later edits to it take effect without being
    // assigned again.
    data->GetLegacyDatabaseManager()->GetDatabaseManagerConfig()->_login = login;
    auto logins = [&] { return backend.Requests("POST", "/login").size(); };

    // No user name: a guest, nothing sent.
    App()->LoginEditorAccount();
    e.Step(5);
    EXPECT_EQ(logins(), 0u);
    EXPECT_EQ(data->GetAuthToken(), "");

    // An override token signs in locally.
    login->Username = "tester";
    login->CustomAuthToken = "tok-override";
    App()->LoginEditorAccount();
    // Checked without running a frame: the override token is taken within the call itself.
    EXPECT_EQ(data->GetAuthToken(), "tok-override");
    EXPECT_EQ(data->UserName(), "tester");
    EXPECT_EQ(logins(), 0u);

    // Otherwise the login request, whose token and user name are taken.
    login->CustomAuthToken.clear();
    login->Password = "pw";
    App()->LoginEditorAccount();
    // The token of the previous step is still held until the answer arrives, so the wait is for a
    // change, not for a non-empty token.
    ASSERT_TRUE(StepUntil([&] { return data->GetAuthToken() != "tok-override"; }));
    EXPECT_EQ(logins(), 1u);
    // The expected values come from the file the backend answers with, so editing that data does
    // not break the test.
    auto answer = nlohmann::json::parse(engine::File::ReadAllText(dataFolder / "login.json").value_or("{}"));
    EXPECT_EQ(data->GetAuthToken(), answer["token"].get<std::string>());
    EXPECT_EQ(data->UserName(), answer["user"]["username"].get<std::string>());
    auto body = nlohmann::json::parse(backend.Requests("POST", "/login").at(0).body);
    EXPECT_EQ(body["username"], "tester");
}

// The console's start-up step as the embedding app sets it, played by the test: it counts its
// runs and the clean-ups of the visibility handler it was handed.
struct DebugConsoleStartupProbe {
    // Shared pointers, because the installed function keeps its own copies and may outlive the
    // probe.
    std::shared_ptr<int> startups = std::make_shared<int>(0);
    std::shared_ptr<int> cleanups = std::make_shared<int>(0);
    std::shared_ptr<core::DebugConsoleVisibilityHandler> handler = std::make_shared<core::DebugConsoleVisibilityHandler>();

    // Call it before the app starts. The handler stays empty until the start-up step has run.
    void Install() {
        core::SetDebugConsoleStartup([startups = startups, cleanups = cleanups,
                                      handler = handler](const core::DebugConsoleVisibilityHandler& onVisibilityChanged) {
            ++*startups;
            *handler = onVisibilityChanged;
            return std::function<void()>([cleanups] { ++*cleanups; });
        });
    }
};

struct AppStartupEnvironment : AppStartup, ::testing::WithParamInterface<std::pair<const char*, bool>> {};

TEST_P(AppStartupEnvironment, TheDebugConsoleStartsOnlyOutsideProduction) {
    auto [environment, started] = GetParam();
    DebugConsoleStartupProbe probe;
    probe.Install();
    e.Scenes().LoadScene("Main");
    PlayHost("en-US", environment);
    ASSERT_TRUE(StepUntil([&] { return Ready(); }));
    // The probe shows whether the app ran the step, and the next check that no console was created
    // by another way.
    EXPECT_EQ(*probe.startups, started ? 1 : 0);
    EXPECT_EQ(engine::debugconsole::DebugConsole::Instance() != nullptr, started);
}

// An environment the platform service does not know counts as Production.
INSTANTIATE_TEST_SUITE_P(Environments, AppStartupEnvironment,
                         ::testing::Values(std::pair{"Develop", true}, std::pair{"Staging", true},
                                           std::pair{"Production", false}, std::pair{"Sandbox", false}),
                         [](const auto& info) { return std::string(info.param.first); });

TEST_F(AppStartup, TheConsolesVisibilityReachesTheHostOnlyWhileTheGameSelectorShows) {
    DebugConsoleStartupProbe probe;
    probe.Install();
    e.Scenes().LoadScene("Main");
    PlayHost();
    ASSERT_TRUE(StepUntil([&] { return Ready(); }));
    // Calling an empty handler would throw, so the test stops here if the step never ran.
    ASSERT_TRUE(*probe.handler);
    // The console's code "8", by value.
    auto console = [&] {
        std::vector<std::string> values;
        for (const auto& [code, value] : uiMessages)
            if (code == "8") values.push_back(value);
        return values;
    };
    EXPECT_TRUE(console().empty());

    (*probe.handler)(true);
    (*probe.handler)(false);
    EXPECT_EQ(console(), (std::vector<std::string>{"True", "False"}));

    App()->GetSceneStateController()->GoTo("AvatarGame", false, false);
    ASSERT_TRUE(StepUntil([&] { return CurrentState() == "AvatarGame"; }));
    (*probe.handler)(true);
    (*probe.handler)(false);
    // Still the two values from the selector: the two calls made in "AvatarGame" added nothing.
    EXPECT_EQ(console().size(), 2u);

    // The clean-up takes the handler off the console's pages once.
    EXPECT_EQ(*probe.cleanups, 0);
    // Destroys the app within the call, so the clean-up count can be read without another frame.
    engine::DestroyImmediate(App()->GetSceneObject());
    EXPECT_EQ(*probe.cleanups, 1);
}

}  // namespace
